#pragma once
// The control words the RTF reader knows: a fixed table looked up by exact,
// case-sensitive name. Words not in it are ignored by the reader.

#include <span>
#include <string_view>

enum class RtfKind { Character, Property, Destination, Special };

enum class RtfAction {
    // Character: the parameter is the character handed on.
    Character,
    // Property
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Font,
    FontCharset,
    FontSize,
    Colour,
    Plain,
    Pard,
    LeftIndent,
    RightIndent,
    FirstIndent,
    ListIndent,
    DefaultTab,
    Alignment, // the parameter is the alignment
    NoEffect,
    // Destination
    ColourTable,
    Red,
    Green,
    Blue,
    FontTable,
    ListText,
    SkipGroup,
    // Special
    Binary,
    Hex,
    SkipIfUnknown,
};

struct RtfControlWord {
    std::string_view Name;
    RtfKind Kind;
    RtfAction Action;
    int DefaultParameter;
    bool AlwaysDefault; // the default applies whatever parameter the word carries
};

std::span<const RtfControlWord> rtfControlWords();
// Null for a word not in the table.
const RtfControlWord *findRtfControlWord(std::string_view name);
