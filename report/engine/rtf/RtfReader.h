#pragma once
// Reads a text for one layout or drawing pass: plain text character by
// character, RTF through its control words, groups and tables. The reader keeps
// the character and paragraph state, sets the canvas font from it and hands
// every character that is to be laid out or drawn to the pass's sink. Each pass
// has a reader of its own that starts from a fresh state, so an unbalanced text
// cannot change how a later text reads.

#include "platform/gfx/DrawingTools.h"
#include "platform/gfx/RecordingCanvas.h"
#include "report/engine/rtf/RtfControlWords.h"
#include "report/engine/rtf/TListColor.h"
#include "report/engine/rtf/TListFontu.h"

#include <QStringView>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

enum TextAlignment : int { taLeft = 0, taRight = 1, taCentre = 2, taJustified = 3 };

// The character handler of a pass.
class RtfSink
{
public:
    virtual ~RtfSink() = default;
    // A character to lay out or draw; 0 is the end mark. False ends the pass.
    virtual bool character(char16_t ch) = 0;
    // A property word is about to change the state: draw what is pending.
    virtual void flushRun() {}
    // The canvas font was set anew.
    virtual void fontChanged() {}
};

struct RtfCharState {
    bool Bold = false;
    bool Underline = false;
    bool Italic = false;
    std::int32_t FontNumber = 0;
    std::int32_t HalfPoints = 0;
    std::optional<QRgb> Color;
};

struct RtfParaState {
    // Twips.
    std::int32_t LeftIndent = 0;
    std::int32_t RightIndent = 0;
    std::int32_t FirstIndent = 0;
    std::int32_t ListIndent = 0;
    int Alignment = taLeft;
};

class RtfReader
{
public:
    // More open groups than this end the pass as if memory ran out.
    static constexpr int kMaxGroups = 1000;

    // Sets the canvas font to the element's font at `fontScale` times its size.
    RtfReader(plat::RecordingCanvas &canvas, const plat::Font &elementFont, double fontScale, int alignment);

    // Reads the text to its end or to the first fault, then hands on the end mark.
    void read(QStringView text, bool isRtf, RtfSink &sink);

    const RtfCharState &charState() const { return m_char; }
    const RtfParaState &paraState() const { return m_para; }
    bool listText() const { return m_listText; }
    std::int32_t defaultTab() const { return m_defaultTab; }
    // The layout's x position on the current line: the reader moves it for
    // "pard" and list text, the layout pass for everything else.
    std::int64_t X = 0;

private:
    enum class Destination { Normal, Skip };
    enum class Input { Normal, Binary, Hex };
    struct GroupRecord {
        RtfCharState Char;
        RtfParaState Para;
        Destination Dest;
        Input Mode;
        std::int64_t BinaryLeft;
    };
    void readRtf(QStringView text);
    // At i the character after the backslash; i moves past the word.
    bool controlWord(QStringView text, qsizetype &i);
    bool apply(std::string_view name, bool hasParameter, std::int32_t parameter);
    void applyProperty(RtfAction action, std::int32_t value);
    void applyDestination(RtfAction action, std::int32_t value);
    bool openGroup();
    bool closeGroup();
    // Step 8 of reading: a character that is neither a brace nor a backslash.
    bool plainCharacter(char16_t ch);
    bool handOn(char16_t ch);
    void setCanvasFont();
    bool inFontTable() const { return m_fontTableDepth > 0; }

    plat::RecordingCanvas &m_canvas;
    plat::Font m_elementFont;
    double m_fontScale;
    RtfSink *m_sink = nullptr;
    bool m_stopped = false; // the sink ended the pass

    RtfCharState m_char;
    RtfParaState m_para;
    Destination m_dest = Destination::Normal;
    Input m_mode = Input::Normal;
    std::int64_t m_binaryLeft = 0;
    int m_hexDigits = 0;
    int m_hexValue = 0;
    bool m_skipIfUnknown = false;
    std::vector<GroupRecord> m_groups;
    TListFontu m_fonts;
    TListColor m_colors;
    bool m_inColorTable = false;
    int m_red = 0, m_green = 0, m_blue = 0;
    int m_fontTableDepth = 0;
    bool m_listText = false;
    std::int64_t m_listPosition = 0; // twips
    std::int32_t m_defaultTab = 720;
};
