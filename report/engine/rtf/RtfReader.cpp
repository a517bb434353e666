/*
 * Turns plain or RTF text into a stream of characters for a sink and keeps the canvas font in step
 * with the formatting. RTF is read character by character in a mode for normal text, hex digits or
 * binary data. Control words are looked up in the table and hand on a character, change the
 * character or paragraph state, or switch the destination; groups save that state on a stack and
 * bring it back when they close. The sink stops the reading by returning false. Malformed input
 * also ends it, but then the sink still gets the closing null.
 */
#include "report/engine/rtf/RtfReader.h"

#include "platform/text/NumberText.h"
#include "platform/text/cp1250.h"
#include "report/engine/rtf/RtfControlWords.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace
{

// Further letters are read but dropped. Such a word finds nothing in the table, whose names are
// all shorter.
constexpr int kMaxNameLetters = 20;
constexpr int kMaxParameterDigits = 30;
// Sizes beyond this many points are drawn at it; a glyph that large is off any page anyway.
constexpr double kMaxFontPoints = 1e6;

bool isLetter(char16_t ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

bool isDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

// A font size in points from a scaled size, at least one point.
int pointSize(double scaledSize)
{
    return int(std::clamp(std::trunc(scaledSize), 1.0, kMaxFontPoints));
}

// Brings a parameter into 32 bits by stopping at the limits.
std::int32_t saturate(std::int64_t value)
{
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// Replaces the canvas font at once, so callers save the canvas beforehand. The resolution comes
// from the canvas, not from the element's font.
RtfReader::RtfReader(plat::RecordingCanvas &canvas, const plat::Font &elementFont, double fontScale,
                     int alignment)
    : m_canvas(canvas), m_elementFont(elementFont), m_fontScale(fontScale)
{
    m_para.Alignment = alignment;
    plat::Font font = elementFont;
    font.pixelsPerInch = canvas.font().pixelsPerInch;
    font.size = pointSize(double(elementFont.size) * fontScale);
    m_canvas.font() = font;
}

void RtfReader::read(QStringView text, bool isRtf, RtfSink &sink)
{
    m_sink = &sink;
    m_stopped = false;
    // Sinks take their metrics here, so this must come before the first character.
    sink.fontChanged();
    // The text ends at its first null character, as it always has.
    const qsizetype end = text.indexOf(QChar(0));
    if (end >= 0)
        text = text.first(end);
    if (isRtf) {
        readRtf(text);
    } else {
        // If the sink stops a plain text, it gets no closing null either.
        for (QChar ch : text)
            if (!sink.character(ch.unicode()))
                return;
    }
    // A fault in the text ends the reading; what was read so far is laid out or drawn in full.
    if (!m_stopped)
        sink.character(0);
}

// Text in a skipped group is dropped but reported as success, so the reading goes on to the
// group's end.
bool RtfReader::handOn(char16_t ch)
{
    if (m_dest == Destination::Skip)
        return true;
    if (!m_sink->character(ch))
        m_stopped = true;
    return !m_stopped;
}

void RtfReader::readRtf(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && !m_stopped) {
        const char16_t ch = text[i++].unicode();
        // Tested before anything else, so that braces, backslashes and line breaks inside binary
        // data count as data.
        if (m_mode == Input::Binary) {
            // After \bin3 the third character switches back to normal and is still handed on.
            if (--m_binaryLeft <= 0)
                m_mode = Input::Normal;
            handOn(ch);
            continue;
        }
        // Line breaks in the RTF source carry no text and may even stand between two hex digits.
        if (ch == u'\n' || ch == u'\r')
            continue;
        if (m_mode == Input::Hex) {
            const int digit = plat::hexDigit(ch);
            // Anything but a hex digit after \' is a fault and ends the reading.
            if (digit < 0)
                return;
            // For \'e9 the value goes from 14 to 14 * 16 + 9 = 233, which code page 1250 maps to
            // é.
            m_hexValue = m_hexValue * 16 + digit;
            if (++m_hexDigits == 2) {
                m_mode = Input::Normal;
                handOn(plat::cp1250ToUnicode(static_cast<unsigned char>(m_hexValue)));
            }
            continue;
        }
        bool goOn = true;
        switch (ch) {
        case u'{':
            goOn = openGroup();
            break;
        case u'}':
            goOn = closeGroup();
            break;
        case u'\\':
            goOn = controlWord(text, i);
            break;
        default:
            goOn = plainCharacter(ch);
        }
        if (!goOn)
            return;
    }
}

// On entry i stands just behind the backslash, on return behind the whole word. A backslash at the
// very end of the text is a fault.
bool RtfReader::controlWord(QStringView text, qsizetype &i)
{
    const qsizetype n = text.size();
    if (i >= n)
        return false;
    std::string name;
    // A symbol word is a single character: it takes no parameter, and a blank after it is text.
    if (!isLetter(text[i].unicode())) {
        const char16_t symbol = text[i++].unicode();
        // A symbol outside ASCII names no word.
        if (symbol < 0x80)
            name.push_back(char(symbol));
        return apply(name, false, 0);
    }
    for (; i < n && isLetter(text[i].unicode()); ++i)
        if (name.size() < kMaxNameLetters)
            name.push_back(char(text[i].unicode()));
    bool negative = false;
    if (i < n && text[i] == u'-') {
        negative = true;
        if (++i >= n)
            return false;
    }
    bool hasParameter = false;
    std::int64_t value = 0;
    // The cap at each step keeps the sum far from overflow however many digits follow. 99999999999
    // stops at 4294967296, and saturate then makes it 2147483647.
    for (int digits = 0; i < n && isDigit(text[i].unicode()); ++i, ++digits) {
        hasParameter = true;
        if (digits < kMaxParameterDigits)
            value = std::min<std::int64_t>(value * 10 + (text[i].unicode() - u'0'), std::int64_t(1) << 32);
    }
    // One blank ends the word and belongs to it; a second one would be text.
    if (i < n && text[i] == u' ')
        ++i;
    return apply(name, hasParameter, saturate(negative ? -value : value));
}

bool RtfReader::apply(std::string_view name, bool hasParameter, std::int32_t parameter)
{
    const RtfControlWord *word = findRtfControlWord(name);
    // The flag is taken and cleared at once, so \* concerns only the next word.
    const bool skipIfUnknown = m_skipIfUnknown;
    m_skipIfUnknown = false;
    if (!word) {
        // The skipping lasts until closeGroup brings back the destination of the enclosing group.
        if (skipIfUnknown)
            m_dest = Destination::Skip;
        return true;
    }
    const std::int32_t value = word->AlwaysDefault || !hasParameter ? word->DefaultParameter : parameter;
    const bool skipping = m_dest == Destination::Skip;
    switch (word->Kind) {
    case RtfKind::Character:
        return handOn(char16_t(value));
    case RtfKind::Property:
        // The waiting characters belong to the old font and must be drawn before the change
        // reaches the canvas.
        m_sink->flushRun();
        applyProperty(word->Action, value);
        return true;
    case RtfKind::Destination:
        if (!skipping)
            applyDestination(word->Action, value);
        return true;
    case RtfKind::Special:
        // Obeyed even in a skipped group, because a brace within the data would otherwise upset
        // the nesting.
        if (word->Action == RtfAction::Binary) {
            // A negative length counts as none.
            m_binaryLeft = std::max(value, 0);
            m_mode = m_binaryLeft > 0 ? Input::Binary : Input::Normal;
        } else if (!skipping && word->Action == RtfAction::Hex) {
            m_mode = Input::Hex;
            m_hexDigits = 0;
            m_hexValue = 0;
        } else if (!skipping && word->Action == RtfAction::SkipIfUnknown) {
            m_skipIfUnknown = true;
        }
        return true;
    }
    return true;
}

// Cases that end in break go on to set the canvas font; those that end in return leave it as it
// stands.
void RtfReader::applyProperty(RtfAction action, std::int32_t value)
{
    switch (action) {
    case RtfAction::Bold:
        m_char.Bold = value > 0;
        break;
    case RtfAction::Italic:
        m_char.Italic = value > 0;
        break;
    case RtfAction::Underline:
        m_char.Underline = value > 0;
        break;
    case RtfAction::UnderlineNone:
        m_char.Underline = false;
        break;
    case RtfAction::Font:
        // Inside the font table \f chooses the entry to be filled, elsewhere the font to write
        // with.
        if (inFontTable())
            m_fonts.Select(value);
        else
            m_char.FontNumber = value;
        break;
    case RtfAction::FontCharset:
        if (inFontTable())
            m_fonts.SetCharset(std::uint8_t(std::clamp(value, 0, 255)));
        break;
    case RtfAction::FontSize:
        m_char.HalfPoints = value;
        break;
    case RtfAction::Colour:
        // Looked up at once, so a colour table read later does not change text already coloured.
        m_char.Color = m_colors.At(value);
        break;
    case RtfAction::Plain:
        m_char.Bold = m_char.Underline = m_char.Italic = false;
        m_char.Color.reset();
        return;
    case RtfAction::Pard:
        m_para.LeftIndent = m_para.RightIndent = m_para.FirstIndent = m_para.ListIndent = 0;
        m_listText = false;
        m_listPosition = 0;
        m_para.Alignment = taLeft;
        // Paragraph defaults also put the pen back to the start of the line.
        X = 0;
        return;
    case RtfAction::LeftIndent:
        m_para.LeftIndent = value;
        return;
    case RtfAction::RightIndent:
        m_para.RightIndent = value;
        return;
    case RtfAction::FirstIndent:
        m_para.FirstIndent = value;
        return;
    case RtfAction::ListIndent:
        // A bare \pnindent arrives as 0 too and so gives 200 twips.
        m_para.ListIndent = value == 0 ? 200 : value;
        return;
    case RtfAction::DefaultTab:
        // The next tab stop divides by it.
        m_defaultTab = value > 0 ? value : 720;
        return;
    case RtfAction::Alignment:
        m_para.Alignment = value;
        return;
    default:
        return;
    }
    setCanvasFont();
}

void RtfReader::applyDestination(RtfAction action, std::int32_t value)
{
    switch (action) {
    case RtfAction::ColourTable:
        m_inColorTable = true;
        // A new table replaces the old one, with numbering from the start.
        m_colors.Clear();
        m_red = m_green = m_blue = 0;
        break;
    case RtfAction::Red:
        m_red = value;
        break;
    case RtfAction::Green:
        m_green = value;
        break;
    case RtfAction::Blue:
        m_blue = value;
        break;
    case RtfAction::FontTable:
        m_fonts.Clear();
        // The table's own group counts as 1. Each nested font group raises the depth and its end
        // lowers it, so the table is over when its own brace closes.
        m_fontTableDepth = 1;
        break;
    case RtfAction::ListText:
        m_listText = true;
        // Remembers the pen in twips, so that plainCharacter can put it back and the list text
        // takes no room from the text behind it.
        m_listPosition = X * 15 / 72;
        break;
    default:
        // Skipped words and any other action drop the text of the group.
        m_dest = Destination::Skip;
    }
}

bool RtfReader::openGroup()
{
    // Nesting beyond the limit ends the reading.
    if (int(m_groups.size()) >= kMaxGroups)
        return false;
    m_groups.push_back(GroupRecord{m_char, m_para, m_dest, m_mode, m_binaryLeft});
    // A new group starts unstyled in font 0 at 24 half points, which is 12 points, while the
    // colour and the paragraph values carry over.
    m_char.Bold = m_char.Underline = m_char.Italic = false;
    m_char.FontNumber = 0;
    m_char.HalfPoints = 24;
    m_mode = Input::Normal;
    if (inFontTable())
        ++m_fontTableDepth;
    return true;
}

bool RtfReader::closeGroup()
{
    // A closing brace without an open group ends the reading.
    if (m_groups.empty())
        return false;
    const GroupRecord &record = m_groups.back();
    // Unlike the other paragraph values, the list indent outlives the group that set it.
    const std::int32_t listIndent = m_para.ListIndent;
    m_char = record.Char;
    m_para = record.Para;
    m_para.ListIndent = listIndent;
    m_dest = record.Dest;
    m_mode = record.Mode;
    m_binaryLeft = record.BinaryLeft;
    // Only now, since record refers to the entry being removed.
    m_groups.pop_back();
    // Any closing brace ends the colour table; it keeps no depth as the font table does.
    m_inColorTable = false;
    if (inFontTable())
        --m_fontTableDepth;
    return true;
}

bool RtfReader::plainCharacter(char16_t ch)
{
    // The first character written plainly ends the list text and returns the pen to where that
    // began: 200 twips give 960 units. A bullet written as \'b7 or a \tab goes straight to handOn,
    // so it still counts as list text.
    if (m_listText) {
        m_listText = false;
        X = m_listPosition * 72 / 15;
        setCanvasFont();
    }
    // The semicolon completes an entry. Components are limited to a byte, so \red300 counts as
    // 255.
    if (m_inColorTable && ch == u';') {
        const auto component = [](int value) { return std::clamp(value, 0, 255); };
        m_colors.Append(qRgb(component(m_red), component(m_green), component(m_blue)));
        return true;
    }
    if (!inFontTable())
        return handOn(ch);
    // The font names stand at the third group level: {\rtf1{\fonttbl{\f0 Name;}}}.
    if (m_groups.size() == 3 && ch != u';')
        m_fonts.AppendChar(QChar(ch));
    return true;
}

void RtfReader::setCanvasFont()
{
    // Words inside the tables describe entries and must not change the font of the text.
    if (inFontTable() || m_inColorTable)
        return;
    // Built afresh from the element's font each time, so nothing of the previous font lingers.
    plat::Font font = m_elementFont;
    font.pixelsPerInch = m_canvas.font().pixelsPerInch;
    const QString name = m_fonts.NameOf(m_char.FontNumber);
    // A nameless entry (the engine's own export writes none) leaves the element's font.
    if (!name.isEmpty())
        font.name = name;
    font.charset = m_fonts.CharsetOf(m_char.FontNumber);
    font.style = (m_char.Bold ? plat::fsBold : 0) | (m_char.Italic ? plat::fsItalic : 0) |
                 (m_char.Underline ? plat::fsUnderline : 0);
    // 24 half points at scale 72 give 1728 / 2 = 864, that is 12 points enlarged 72 times. An odd
    // 25 at scale 1 gives 12.5 and is cut to 12.
    font.size = pointSize(std::trunc(double(m_char.HalfPoints) * m_fontScale) / 2.0);
    // Text without a colour of its own is black, whatever the element's font says.
    font.color = m_char.Color.value_or(qRgb(0, 0, 0));
    m_canvas.font() = font;
    // Comes after the canvas has the new font, because the sinks read their metrics from it.
    m_sink->fontChanged();
}
