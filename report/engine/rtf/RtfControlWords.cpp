/*
 * Holds the reader's vocabulary as one constant array and finds an entry by name. The small
 * builders fill in the fields that the rows of a kind share. Lookup goes through a second array of
 * pointers sorted by name, so the rows can stay grouped by meaning while the search is binary. The
 * pointers handed out lead into the constant array and stay valid for the whole run.
 */
#include "report/engine/rtf/RtfControlWords.h"

#include <algorithm>
#include <array>

namespace
{

using K = RtfKind;
using A = RtfAction;

// The character travels as the default parameter with the override flag set, so \par5 still gives
// a line break and not character 5.
constexpr RtfControlWord character(std::string_view name, char16_t ch)
{
    return {name, K::Character, A::Character, ch, true};
}
// The default is the value of a word written without a number: \b gives 1 and switches bold on,
// \b0 gives 0 and switches it off. With always set a written number is ignored, so \qc7 still
// gives alignment 2.
constexpr RtfControlWord property(std::string_view name, RtfAction action, int defaultParameter = 0,
                                  bool always = false)
{
    return {name, K::Property, action, defaultParameter, always};
}
constexpr RtfControlWord destination(std::string_view name, RtfAction action)
{
    return {name, K::Destination, action, 0, false};
}
constexpr RtfControlWord skip(std::string_view name)
{
    return destination(name, A::SkipGroup);
}

// Rows may stand in any order, but a name must occur once, as the lookup returns a single entry. A
// NoEffect row is not the same as no row: after \* an unlisted word makes the reader skip the
// group, a listed one does not.
constexpr std::array kWords{
    character("par", u'\n'),
    character("\n", u'\n'),
    character("\r", u'\n'),
    character("row", u'\n'),
    character("tab", u'\t'),
    character("cell", u'\t'),
    // Both typographic quotes print as an apostrophe.
    character("ldblquote", u'\''),
    character("rdblquote", u'\''),
    character("{", u'{'),
    character("}", u'}'),
    character("\\", u'\\'),
    character("~", u' '),

    property("b", A::Bold, 1),
    property("i", A::Italic, 1),
    property("ul", A::Underline, 1),
    property("ulnone", A::UnderlineNone),
    property("f", A::Font),
    property("fcharset", A::FontCharset),
    property("fs", A::FontSize, 12),
    property("cf", A::Colour),
    property("plain", A::Plain),
    property("pard", A::Pard),
    property("li", A::LeftIndent),
    property("ri", A::RightIndent),
    property("fi", A::FirstIndent),
    property("pnindent", A::ListIndent),
    property("deftab", A::DefaultTab, 512),
    property("ql", A::Alignment, 0, true),
    property("qr", A::Alignment, 1, true),
    property("qc", A::Alignment, 2, true),
    property("qj", A::Alignment, 3, true),
    property("cols", A::NoEffect, 1),
    property("sbknone", A::NoEffect, 0, true),
    property("sbkcol", A::NoEffect, 0, true),
    property("sbkeven", A::NoEffect, 0, true),
    property("sbkodd", A::NoEffect, 0, true),
    property("sbkpage", A::NoEffect, 0, true),
    property("pgnx", A::NoEffect),
    property("pgny", A::NoEffect),
    property("pgndec", A::NoEffect, 0, true),
    property("pgnucrm", A::NoEffect, 0, true),
    property("pgnlcrm", A::NoEffect, 0, true),
    property("pgnucltr", A::NoEffect, 0, true),
    property("pgnlcltr", A::NoEffect, 0, true),
    property("paperw", A::NoEffect, 12240),
    property("paperh", A::NoEffect, 15480),
    property("margl", A::NoEffect, 1800),
    property("margr", A::NoEffect, 1800),
    property("margt", A::NoEffect, 1440),
    property("margb", A::NoEffect, 1440),
    property("pgnstart", A::NoEffect, 1),
    property("facingp", A::NoEffect, 1, true),
    property("landscape", A::NoEffect, 1, true),

    destination("colortbl", A::ColourTable),
    destination("red", A::Red),
    destination("green", A::Green),
    destination("blue", A::Blue),
    destination("fonttbl", A::FontTable),
    destination("pntext", A::ListText),
    skip("author"),
    skip("buptim"),
    skip("comment"),
    skip("creatim"),
    skip("doccomm"),
    skip("footer"),
    skip("footerf"),
    skip("footerl"),
    skip("footerr"),
    skip("footnote"),
    skip("ftncn"),
    skip("ftnsep"),
    skip("ftnsepc"),
    skip("header"),
    skip("headerf"),
    skip("headerl"),
    skip("headerr"),
    skip("info"),
    skip("keywords"),
    skip("operator"),
    skip("pict"),
    skip("printim"),
    skip("private1"),
    skip("revtim"),
    skip("rxe"),
    skip("stylesheet"),
    skip("subject"),
    skip("tc"),
    skip("title"),
    skip("txe"),
    skip("xe"),
    // Font families: stored templates spell the unknown family "fnill".
    skip("fnill"),
    skip("froman"),
    skip("fswiss"),
    skip("fmodern"),
    skip("fscript"),
    skip("fdecor"),
    skip("ftech"),

    RtfControlWord{"bin", K::Special, A::Binary, 0, false},
    RtfControlWord{"'", K::Special, A::Hex, 0, false},
    RtfControlWord{"*", K::Special, A::SkipIfUnknown, 0, false},
};

// The names in order, for a binary search.
const std::array<const RtfControlWord *, kWords.size()> &sortedWords()
{
    // Built on the first call and shared by later ones; the language makes this initialisation
    // safe across threads.
    static const auto sorted = [] {
        std::array<const RtfControlWord *, kWords.size()> words{};
        for (std::size_t i = 0; i < kWords.size(); ++i)
            words[i] = &kWords[i];
        std::sort(words.begin(), words.end(), [](auto *a, auto *b) { return a->Name < b->Name; });
        return words;
    }();
    return sorted;
}

} // namespace

// Gives the rows in the order written above, not in name order.
std::span<const RtfControlWord> rtfControlWords()
{
    return kWords;
}

const RtfControlWord *findRtfControlWord(std::string_view name)
{
    const auto &words = sortedWords();
    // The search finds the first name not less than the wanted one, which need not be equal:
    // "bold" lands on "buptim", so the names are compared before returning. An empty name, which
    // the reader passes for a non-ASCII symbol, lands on the first entry and also gives null.
    const auto found =
        std::lower_bound(words.begin(), words.end(), name,
                         [](const RtfControlWord *word, std::string_view n) { return word->Name < n; });
    return found != words.end() && (*found)->Name == name ? *found : nullptr;
}
