#pragma once
// Reads the tokens of an expression text: number and text literals, bracketed
// names, #, & and @ references (resolved on the spot) and words. The evaluator,
// the IN operator and SplitValueList share it.

#include "report/engine/expr/TCalcType.h"

#include <QString>
#include <QStringView>

class IdentResolver;

namespace vyrazy
{

bool isDigit(QChar c);
bool isWordLetter(QChar c); // A-Z, a-z
bool isPrefix(QChar c);     // # data field, & parameter, @ report function
bool isOperatorChar(QChar c);

class ExprScanner
{
public:
    ExprScanner(QStringView text, IdentResolver *resolver);

    bool atEnd() const { return m_pos >= m_text.size(); }
    qsizetype pos() const { return m_pos; }
    QChar current() const { return m_text[m_pos]; }
    // The character after the current one, or a null character.
    QChar next() const;
    void advance(qsizetype count = 1) { m_pos += count; }
    // Moves past the next comma; false (and at the end) when there is none.
    bool skipPastComma();
    QString readUpToComma();

    // Each reader starts at the token's first character, moves past what it read and
    // returns an ExprError code; `value` holds what was read even on an error.
    int readNumber(TCalcType &value);
    int readText(TCalcType &value);
    int readBracketedName(TCalcType &value);
    int readReference(TCalcType &value);
    // A run of word letters in upper case.
    QString readWord();

private:
    qsizetype countWhile(bool (*test)(QChar), qsizetype limit);
    int lookUpName(QChar prefix, const QString &name, int &referenceNumber);

    QStringView m_text;
    IdentResolver *m_resolver;
    qsizetype m_pos = 0;
};

} // namespace vyrazy
