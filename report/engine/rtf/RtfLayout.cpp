/*
 * Breaks a text into lines while the reader hands over one character at a time, with the pen
 * position kept in the reader's X. A character's position is recorded on the current line first,
 * and then the pen is compared with the usable width. When it has passed, the line is cut at its
 * last break point and the characters behind that move to a new line. The counts and positions
 * left in the lines are what the drawing pass later steps through. The entry functions differ in
 * the measuring scale and in whether lines that do not fit are removed.
 */
#include "report/engine/rtf/RtfLayout.h"

#include "report/engine/rtf/RtfReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace
{

// Multiplying first keeps the fraction: 10 twips give 48 units, while dividing first would give 0.
std::int64_t twipsToUnits(std::int64_t twips)
{
    return twips * 72 / 15;
}

// The pen runs in 64 bits but lines store 32, so extreme values stop at the limits and do not wrap
// round.
std::int32_t clamp32(std::int64_t value)
{
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

// The character handler of one layout pass, with the pass's own line state.
class LayoutPass : public RtfSink
{
public:
    LayoutPass(RtfReader &reader, plat::RecordingCanvas &canvas, const TRect &rect, TRadky &lines, bool wrap,
               double lineHeight, double charWidth, int alignment, int measuringScale)
        : m_reader(reader), m_canvas(canvas), m_rectWidth(std::int64_t(rect.Width()) * 72), m_lines(lines),
          m_wrap(wrap), m_lineHeight(lineHeight > 0 ? std::int32_t(std::trunc(lineHeight * 72 + 0.5)) : 0),
          m_charWidth(charWidth > 0 ? charWidth * 72 : 0), m_justified(alignment == taJustified)
    {
        m_lines.Clear();
        // The first line exists before any character, so an empty text still has one. Its starting
        // height is at least twice the measuring scale, 144 at a scale of 72.
        m_line = m_lines.AddLine(0, std::max(std::int32_t(2 * measuringScale), m_lineHeight), 0, 0);
    }

    void fontChanged() override { m_metrics.emplace(m_canvas.fontMetrics()); }

    bool character(char16_t ch) override
    {
        switch (ch) {
        // The reader's closing null ends the last paragraph just as a line break would.
        case 0:
            endParagraph();
            return false;
        case u'\n':
            endParagraph();
            // An unwrapped text ends at its first line break.
            if (!m_wrap)
                return false;
            m_line = m_lines.AddLine(0, std::max(12, m_lineHeight), 0, 0);
            m_reader.X = 0;
            m_count = 0;
            m_paragraphFirst = true;
            return true;
        case u'\r':
            // Takes no width but is recorded, so the count stays in step with the text.
            record(m_reader.X);
            return true;
        case u'\t':
            return tab();
        default:
            return visible(ch);
        }
    }

private:
    TRadek &line() { return m_lines.GetLine(m_line); }
    const RtfParaState &para() const { return m_reader.paraState(); }

    // Positions and m_count grow together; breakLine relies on this when it moves the tail of a
    // line.
    void record(std::int64_t position)
    {
        line().Positions.push_back(clamp32(position));
        ++m_count;
    }

    // Remembers the pen and the count as the place where the line can be cut. What is recorded
    // afterwards moves to the next line if the width runs out.
    void markBreakPoint()
    {
        line().Width = clamp32(m_reader.X);
        line().Count = m_count;
    }

    std::int32_t charHeight() const { return m_metrics->textHeight(); }

    // The width left for text on the current line.
    std::int64_t usableWidth() const
    {
        // One canvas unit, 72, is kept free. A box 200 wide with a left indent of 150 twips leaves
        // 14400 - 720 - 72 = 13608.
        std::int64_t width =
            m_rectWidth - twipsToUnits(std::int64_t(para().LeftIndent) + para().RightIndent) - 72;
        // A negative first indent widens the first line.
        if (m_paragraphFirst)
            width -= twipsToUnits(para().FirstIndent);
        return width;
    }

    // Gives the start of the line measured from the left edge of the box. For a box of 14400, a
    // line of 7200 and no indents it is 7128 for right, 3600 for centre and 72 for left.
    std::int64_t alignOffset(std::int64_t width) const
    {
        const RtfParaState &p = para();
        switch (p.Alignment) {
        case taRight:
            return m_rectWidth - width - twipsToUnits(p.RightIndent) - 72;
        case taCentre:
            return (m_rectWidth - width - twipsToUnits(std::int64_t(p.LeftIndent) + p.RightIndent)) / 2 +
                   twipsToUnits(std::int64_t(p.LeftIndent) + p.ListIndent);
        case taJustified:
            return 72;
        default: {
            std::int64_t indent = p.LeftIndent;
            if (m_paragraphFirst)
                indent += std::int64_t(p.FirstIndent) + p.ListIndent;
            return twipsToUnits(indent) + 72;
        }
        }
    }

    void endParagraph()
    {
        // The break itself is recorded, so even an empty paragraph has a count of 1.
        record(m_reader.X);
        markBreakPoint();
        m_lines.GrowHeight(m_line, std::max(charHeight(), m_lineHeight));
        // The offset depends on m_paragraphFirst, so the caller may reset that flag only after
        // this.
        line().XOffset = clamp32(alignOffset(line().Width));
        line().FirstOfParagraph = m_paragraphFirst;
    }

    bool tab()
    {
        const std::int64_t tab = m_reader.defaultTab();
        const std::int64_t left = para().LeftIndent;
        // The stops are worked out in twips. With a default tab of 720 and X at 3000, at is 625
        // and the next default stop is 720; a left indent of 700 lies before it and wins. From
        // exactly 720 the tab goes on to 1440, so it moves the pen even when it stands on a stop.
        const std::int64_t at = m_reader.X * 15 / 72;
        const std::int64_t nextDefault = tab * ((at + tab) / tab);
        const std::int64_t stop = at < left && left < nextDefault ? left : nextDefault;
        m_reader.X = twipsToUnits(stop);
        // A tab is recorded at the stop it reaches, not where it began, and the line may break
        // after it.
        record(m_reader.X);
        markBreakPoint();
        return m_reader.X > usableWidth() ? breakLine() : true;
    }

    bool visible(char16_t ch)
    {
        std::int64_t &x = m_reader.X;
        std::int64_t position;
        if (m_reader.listText()) {
            const std::int32_t indent = para().ListIndent;
            // List text hangs to the left of the pen by the list indent. Without one it hangs by
            // 960 units, which is 200 twips.
            position = x - (indent < 1 ? 960 : twipsToUnits(indent));
            x += m_metrics->charWidth(ch);
        } else if (m_charWidth > 0) {
            position = x;
            // With a fixed pitch the pen goes to a multiple of the pitch whatever the character's
            // width: at pitch 720, x 700 gives 1420 / 720, rounded to 2, so 1440.
            x = std::int64_t(
                std::nearbyint(std::nearbyint((double(x) + m_charWidth) / m_charWidth) * m_charWidth));
        } else {
            position = x;
            x += m_metrics->charWidth(ch);
        }
        record(position);
        m_lines.GrowHeight(m_line, charHeight());
        // Marked after the blank is recorded, so the blank stays at the end of its line. Without
        // wrapping every character is a break point, which keeps Width at the pen.
        if (ch == u' ' || !m_wrap)
            markBreakPoint();
        return x > usableWidth() ? breakLine() : true;
    }

    // The line passed the usable width: it ends at its last break point and the
    // characters after it move to a new line.
    bool breakLine()
    {
        // Nothing to break at: the line keeps all it has, including the character that passed the
        // edge. A line therefore takes at least one character and the layout moves on even in a
        // very narrow box.
        if (line().Count == 0)
            markBreakPoint();
        const std::int32_t width = line().Width;
        // The pen now measures only the tail: X 800 with a line width of 500 leaves 300 on the new
        // line.
        m_reader.X -= width;
        if (m_wrap)
            m_count -= line().Count;
        const bool wasFirst = m_paragraphFirst;
        line().XOffset = clamp32(alignOffset(width));
        line().Wrapped = true;
        line().FirstOfParagraph = wasFirst;
        m_paragraphFirst = false;
        if (!m_wrap) {
            // The character that passed the edge is dropped.
            line().Count = m_count - 1;
            line().Positions.resize(std::max(line().Count, 0));
            return false;
        }
        const int old = m_line;
        m_line = m_lines.AddLine(0, m_lineHeight > 0 ? m_lineHeight : charHeight(), 0, 0);
        // The references are taken after AddLine, since growing the list may move the lines.
        TRadek &previous = m_lines.GetLine(old);
        TRadek &next = m_lines.GetLine(m_line);
        // m_count now holds the length of the tail. With 8 characters and the break point after
        // the fifth, the last 3 move over, and a position of 620 on a line of width 500 becomes
        // 120.
        const auto moved = previous.Positions.end() - m_count;
        for (auto p = moved; p != previous.Positions.end(); ++p)
            next.Positions.push_back(clamp32(std::int64_t(*p) - width));
        previous.Positions.erase(moved, previous.Positions.end());
        // Comes after the tail is gone, so only characters that stay are stretched. The last line
        // of a paragraph ends in endParagraph and keeps its natural width.
        if (m_justified)
            justify(previous, wasFirst);
        return true;
    }

    // Stretches a wrapped line of a justified element over the box's own width.
    void justify(TRadek &wrapped, bool wasFirst) const
    {
        // The factor below divides by the width.
        if (wrapped.Width == 0)
            return;
        const RtfParaState &p = para();
        std::int64_t indent = std::int64_t(p.LeftIndent) + p.ListIndent;
        if (wasFirst)
            indent += p.FirstIndent;
        const std::int64_t a = twipsToUnits(indent) + 72;
        const std::int64_t b = m_rectWidth - twipsToUnits(p.RightIndent);
        // With no indents, a box of 14400 and a line width of 7164 the factor is 14328 / 7164 = 2,
        // so position 100 moves to 200.
        const float factor = float(double(b - a) / wrapped.Width);
        for (std::int32_t &position : wrapped.Positions)
            position = clamp32(std::int64_t(std::trunc(double(position) * double(factor))));
    }

    RtfReader &m_reader;
    plat::RecordingCanvas &m_canvas;
    std::int64_t m_rectWidth;
    TRadky &m_lines;
    bool m_wrap;
    std::int32_t m_lineHeight;
    double m_charWidth;
    // Taken from the element's alignment; a paragraph's own \qj does not stretch its lines.
    bool m_justified;
    std::optional<plat::FontMetrics> m_metrics;
    int m_line = 0;
    std::int32_t m_count = 0;
    // True until the paragraph's first wrap, and again after each line break.
    bool m_paragraphFirst = true;
};

} // namespace

void LayoutTextAtScale(plat::RecordingCanvas &Canvas, const TRect &Rect, QStringView Text, TRadky &Lines,
                       const plat::Font &Font, const TextLayoutStyle &Style, int MeasuringScale)
{
    // The reader's constructor sets the canvas font, so the state is saved before it.
    Canvas.save();
    RtfReader reader(Canvas, Font, MeasuringScale, Style.Alignment);
    LayoutPass pass(reader, Canvas, Rect, Lines, Style.Wrap, Style.LineHeight, Style.CharWidth,
                    Style.Alignment, MeasuringScale);
    reader.read(Text, Style.IsRtf, pass);
    Canvas.restore();
}

void LayoutText(plat::RecordingCanvas &Canvas, const TRect &Rect, QStringView Text, TRadky &Lines,
                const plat::Font &Font, const TextLayoutStyle &Style)
{
    LayoutTextAtScale(Canvas, Rect, Text, Lines, Font, Style, 72);
}

void LayoutTextFit(plat::RecordingCanvas &Canvas, const TRect &Rect, QStringView Text, TRadky &Lines,
                   const plat::Font &Font, const TextLayoutStyle &Style)
{
    LayoutText(Canvas, Rect, Text, Lines, Font, Style);
    int used = 0;
    int last = 0;
    Lines.FitLines(0, Rect.Height(), used, last);
    Lines.DeleteFrom(std::max(last, 0) + 1);
}
