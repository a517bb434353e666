#pragma once
// The expression evaluator's result codes. There are no message texts: the
// expression builder reports only the position of the failing token.

enum ExprError : int {
    exprOk = 0,
    exprUnknownWord = 1,       // unknown word, unknown # or @ name, & with a name, lone prefix
    exprMisplaced = 2,         // token in the wrong place or a character of no token
    exprStackFull = 3,         // more than 19 pending operators or operands
    exprUnmatchedClose = 4,    // ) without (
    exprUnclosedParen = 5,     // ( not closed at the end of the text
    exprDomain = 6,            // division by zero, domain error, a result that is not finite
    exprBadNumber = 7,         // malformed number literal
    exprTooFewArguments = 10,  // a function closed with fewer arguments than it takes
    exprTooManyArguments = 11, // , outside parentheses or more arguments than the function takes
    exprUnclosedText = 12,     // text literal not closed
    exprUnclosedName = 13,     // bracketed name not closed
};
