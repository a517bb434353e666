/*
 * Draws a text by reading it again with the reader that the layout used, this time with a sink
 * that looks up each character's recorded position. Characters on one baseline gather in a run
 * that goes out in one text call, and the run is drawn before a property changes the font, at line
 * ends and when it is full. Line ends are found by counting, so this pass must count characters
 * exactly as the layout did. The box functions lay out the text, find how many lines fit and hand
 * over to the line drawing.
 */
#include "report/engine/rtf/RtfDrawing.h"

#include "report/engine/rtf/RtfLayout.h"
#include "report/engine/rtf/RtfReader.h"
#include "report/engine/rtf/Truncation.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <optional>

namespace
{

// Characters waiting to be drawn with one text call.
class Run
{
public:
    // A longer stretch of text is split into several calls on the same baseline.
    static constexpr int kCapacity = 1024;

    bool empty() const { return m_characters.empty(); }
    bool full() const { return m_characters.size() >= std::size_t(kCapacity); }
    int baseline() const { return m_y; }

    // The first character fixes the baseline of the whole run, so the caller must draw the run
    // before adding one with another y.
    void add(char16_t ch, int x, int y, int width)
    {
        if (m_characters.empty())
            m_y = y;
        m_characters.push_back(ch);
        m_xs.push_back(x);
        m_lastWidth = width;
    }

    // Each advance is the distance to the next character, and the last one uses its own width: x
    // positions 10, 18 and 25 with a last width of 6 give 8, 7 and 6. An empty run draws nothing,
    // so callers may flush freely.
    void draw(plat::RecordingCanvas &canvas)
    {
        if (m_characters.empty())
            return;
        m_advances.clear();
        for (std::size_t i = 1; i < m_xs.size(); ++i)
            m_advances.push_back(m_xs[i] - m_xs[i - 1]);
        m_advances.push_back(m_lastWidth);
        canvas.textOut(m_xs.front(), m_y, QStringView(m_characters.data(), qsizetype(m_characters.size())),
                       m_advances);
        m_characters.clear();
        m_xs.clear();
    }

private:
    std::vector<char16_t> m_characters;
    std::vector<int> m_xs;
    std::vector<int> m_advances;
    int m_y = 0;
    int m_lastWidth = 0;
};

// The character handler of one drawing pass.
class DrawingPass : public RtfSink
{
public:
    DrawingPass(const RtfReader &reader, plat::RecordingCanvas &canvas, const TRect &rect,
                const TRadky &lines, int first, int last, double scaleX, double scaleY)
        : m_reader(reader), m_canvas(canvas), m_rect(rect), m_lines(lines), m_first(first), m_last(last),
          m_scaleX(scaleX), m_scaleY(scaleY)
    {
        if (drawn(0)) {
            m_lineX = std::int64_t(std::trunc(lines.GetLine(0).XOffset * scaleX));
            m_drawnHeight = lines.GetLine(0).Height;
            m_y = std::int64_t(std::trunc(m_drawnHeight * scaleY));
        }
    }

    // The metrics only supply character widths for the end of a run. The reader calls this before
    // the first character, so they are set when character needs them.
    void fontChanged() override { m_metrics.emplace(m_canvas.fontMetrics()); }
    void flushRun() override { m_run.draw(m_canvas); }

    bool character(char16_t ch) override
    {
        switch (ch) {
        case 0:
            m_run.draw(m_canvas);
            return false;
        // The layout counts the break as a character too: "ab" and a break have Count 3, so the
        // count test below does not fire after b and the line advances just once, here.
        case u'\n':
            m_run.draw(m_canvas);
            return nextLine();
        default:
            break;
        }
        if (ch == u'\r') {
            // Counted as the layout counts it, so later characters find their positions.
            m_run.draw(m_canvas);
        } else if (ch != u'\t' && drawn(m_line)) {
            const std::vector<std::int32_t> &positions = m_lines.GetLine(m_line).Positions;
            // A character without a recorded position falls back to the start of the line.
            const std::int64_t position = m_count < std::int32_t(positions.size()) ? positions[m_count] : 0;
            // Line start and position are in 1/72 of a device unit, and the added 72 moves the
            // text right by one whole unit. With a line start of 72, position 720, scale 1 and
            // Left 10, x is 864 / 72 + 10 = 22.
            const int x =
                int((m_lineX + std::int64_t(std::trunc(position * m_scaleX)) + 72) / 72 + m_rect.Left);
            const int y = int(m_y / 72 + m_rect.Top);
            if (!m_run.empty() && (m_run.baseline() != y || m_run.full()))
                m_run.draw(m_canvas);
            m_run.add(ch, x, y, m_metrics->charWidth(ch));
        }
        ++m_count;
        // List text is drawn character by character, because the reader changes the font at its
        // end without a flush.
        if (m_reader.listText())
            m_run.draw(m_canvas);
        // A wrapped line has no break character in the text, so its end shows only in the count.
        if (m_count >= m_lines.GetLine(m_line).Count) {
            m_run.draw(m_canvas);
            return nextLine();
        }
        return true;
    }

private:
    // Lines past the layout's end are never drawn: the layout did not count their characters.
    bool drawn(int line) const { return line >= m_first && line <= m_last && line < m_lines.Count(); }

    // False past the last line to draw: the rest of the text is not read.
    bool nextLine()
    {
        ++m_line;
        // Both callers draw the run first, since after false the reader sends nothing more, not
        // even the closing null.
        if (m_line >= m_lines.Count() || m_line > m_last)
            return false;
        m_lineX = std::int64_t(std::trunc(m_lines.GetLine(m_line).XOffset * m_scaleX));
        m_count = 0;
        // Lines before m_first are counted but add no height, so the first drawn line stands at
        // the top of the box.
        if (drawn(m_line)) {
            // The heights of the drawn lines so far, this one included, summed as they come.
            m_drawnHeight += m_lines.GetLine(m_line).Height;
            m_y = std::int64_t(std::trunc(double(m_drawnHeight) * m_scaleY));
        }
        return true;
    }

    const RtfReader &m_reader;
    plat::RecordingCanvas &m_canvas;
    TRect m_rect;
    const TRadky &m_lines;
    int m_first;
    int m_last;
    double m_scaleX;
    double m_scaleY;
    std::optional<plat::FontMetrics> m_metrics;
    Run m_run;
    int m_line = 0;
    // Characters read on the current line, which is also the index of the next one's position.
    std::int32_t m_count = 0;
    // In 1/72 of a device unit, as m_y is.
    std::int64_t m_lineX = 0;
    std::int64_t m_drawnHeight = 0; // layout units, lines m_first to m_line
    std::int64_t m_y = 0;
};

} // namespace

void DrawTextLines(plat::RecordingCanvas &Canvas, const TRect &Rect, QStringView Text, int Last, int First,
                   const TRadky &Lines, double /*LineHeight*/, double /*CharWidth*/, double FontScale,
                   double ScaleY, double ScaleX, int Alignment, const plat::Font &Font, bool IsRtf)
{
    if (Lines.Count() == 0)
        return;
    // Must come before the reader is built, because its constructor replaces the canvas font.
    Canvas.save();
    const plat::TextAlign align = Canvas.textAlign();
    Canvas.setTextAlign(plat::TextAlign::LeftBaseline);
    Canvas.setBackgroundMode(plat::BackgroundMode::Transparent);
    RtfReader reader(Canvas, Font, FontScale, Alignment);
    DrawingPass pass(reader, Canvas, Rect, Lines, First, Last, ScaleX, ScaleY);
    reader.read(Text, IsRtf, pass);
    Canvas.setTextAlign(align);
    Canvas.restore();
}

void DrawTextBox(plat::RecordingCanvas &Canvas, const TRect &Rect, QStringView Text, bool Multi,
                 double LineHeight, double CharWidth, double FontScale, double ScaleY, double ScaleX,
                 int Alignment, const plat::Font &Font, bool IsRtf)
{
    TRadky lines;
    // The layout runs in unscaled units, so the measuring font is reduced by ScaleX: equal scales
    // give 72, while FontScale 1 with ScaleX 2 gives 36.
    LayoutTextAtScale(Canvas, Rect, Text, lines, Font, {Multi, LineHeight, CharWidth, Alignment, IsRtf},
                      TruncatedToInt(FontScale * 72 / ScaleX));
    int used = 0;
    int last = 0;
    lines.FitLines(0, Rect.Height(), used, last);
    const TRect device{TruncatedToInt(Rect.Left * ScaleX), TruncatedToInt(Rect.Top * ScaleY),
                       TruncatedToInt(Rect.Right * ScaleX), TruncatedToInt(Rect.Bottom * ScaleY)};
    // last + 1 may lie past the end of the layout; the pass checks each line against the count.
    DrawTextLines(Canvas, device, Text, last + 1, 0, lines, LineHeight, CharWidth, FontScale, ScaleY, ScaleX,
                  Alignment, Font, IsRtf);
}

void DrawMemoBox(plat::RecordingCanvas &Canvas, const TRect &Rect, QStringView Text, double LineHeight,
                 double CharWidth, int Alignment, const plat::Font &Font, bool IsRtf)
{
    TRadky lines;
    LayoutText(Canvas, Rect, Text, lines, Font, {true, LineHeight, CharWidth, Alignment, IsRtf});
    int used = 0;
    int last = 0;
    lines.FitLines(0, Rect.Height(), used, last);
    // At scale 1 the box already is in the units of the canvas, so it is passed on unconverted.
    DrawTextLines(Canvas, Rect, Text, last + 1, 0, lines, LineHeight, CharWidth, 1, 1, 1, Alignment, Font,
                  IsRtf);
}
