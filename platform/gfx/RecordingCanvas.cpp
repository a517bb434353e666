/*
 * Turns canvas calls into operations of a recording. A drawing call first goes through prepare,
 * which compares the current tools with those last recorded and appends only what changed, and
 * then adds its own operation. Saving and restoring touch only the canvas's tools and record
 * nothing; the next drawing call picks up the difference. Text is laid out here, so the recording
 * holds a baseline origin and whole-unit advances whatever the alignment was.
 */
#include "platform/gfx/RecordingCanvas.h"

#include <cmath>
#include <numbers>

namespace plat
{

RecordingCanvas::RecordingCanvas(Recording &recording, EventProcessing events)
    : m_recording(recording), m_events(events)
{
}

// Keeps m_tools alone: the pen position, the text alignment and the background are separate
// members and stay as they are across a restore.
void RecordingCanvas::save()
{
    m_saved.push_back(m_tools);
}

void RecordingCanvas::restore()
{
    // A restore without a matching save leaves the tools unchanged.
    if (m_saved.empty())
        return;
    m_tools = std::move(m_saved.back());
    m_saved.pop_back();
}

RecordedFont RecordingCanvas::recordedFont() const
{
    const Font &f = m_tools.font;
    return RecordedFont{f.name, f.height(), f.style, f.charset, f.fixedPitch, f.escapement, f.color};
}

// Has to run before the drawing operation is appended, because a replay applies operations in
// order. The font is compared only for text, so a font that no text uses is never recorded.
void RecordingCanvas::prepare(bool usesFont)
{
    changing();
    if (m_recordedPen != m_tools.pen) {
        m_recording.append({OpKind::SetPen, 0, 0, 0, 0, 0, m_recording.addPen(m_tools.pen)});
        m_recordedPen = m_tools.pen;
    }
    if (m_recordedBrush != m_tools.brush) {
        m_recording.append({OpKind::SetBrush, 0, 0, 0, 0, 0, m_recording.addBrush(m_tools.brush)});
        m_recordedBrush = m_tools.brush;
    }
    const std::pair background{m_backgroundMode, m_backgroundColor};
    if (m_recordedBackground != background) {
        m_recording.append({OpKind::SetBackground, std::uint8_t(m_backgroundMode == BackgroundMode::Opaque),
                            0, 0, 0, 0, m_backgroundColor});
        m_recordedBackground = background;
    }
    if (usesFont) {
        RecordedFont font = recordedFont();
        if (m_recordedFont != font) {
            m_recording.append({OpKind::SetFont, 0, 0, 0, 0, 0, m_recording.addFont(font)});
            m_recordedFont = std::move(font);
        }
    }
}

// The far edges come from the width and height because QRect::right() is one less: a rectangle at
// 10 with a width of 5 is recorded as 10 to 15.
void RecordingCanvas::appendRect(OpKind kind, const QRect &rect, std::uint32_t ref)
{
    m_recording.append(
        {kind, 0, rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height(), ref});
}

void RecordingCanvas::moveTo(int x, int y)
{
    m_position = QPoint(x, y);
}

// Starts at the current position and leaves it at the end point, so successive calls draw a
// connected path.
void RecordingCanvas::lineTo(int x, int y)
{
    prepare(false);
    m_recording.append({OpKind::Line, 0, m_position.x(), m_position.y(), x, y, 0});
    m_position = QPoint(x, y);
}

void RecordingCanvas::rectangle(const QRect &rect)
{
    prepare(false);
    appendRect(OpKind::Rectangle, rect);
}

void RecordingCanvas::roundRect(const QRect &rect, int cornerWidth, int cornerHeight)
{
    prepare(false);
    const QPoint corner(cornerWidth, cornerHeight);
    appendRect(OpKind::RoundRect, rect, m_recording.addPoints(&corner, 1));
}

void RecordingCanvas::ellipse(const QRect &rect)
{
    prepare(false);
    appendRect(OpKind::Ellipse, rect);
}

void RecordingCanvas::polygon(std::span<const QPoint> points)
{
    // Returns before prepare, so an empty polygon does not record tool changes either.
    if (points.empty())
        return;
    prepare(false);
    m_recording.append({OpKind::Polygon, 0, std::int32_t(points.size()), 0, 0, 0,
                        m_recording.addPoints(points.data(), points.size())});
}

void RecordingCanvas::textOut(int x, int y, QStringView text)
{
    changing();
    const FontMetrics metrics(m_tools.font);
    std::vector<int> advances(std::size_t(text.size()));
    // Rounded at each character's end, so the run's length is the exact sum.
    double end = 0;
    int placed = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Three characters of 2.4 units end at 2.4, 4.8 and 7.2, rounded to 2, 5 and 7, which
        // gives advances of 2, 3 and 2. Rounding each width by itself would make the run 6 units
        // long.
        end += metrics.exactCharWidth(text[i].unicode());
        const int next = int(std::nearbyint(end));
        advances[std::size_t(i)] = next - placed;
        placed = next;
    }
    textOut(x, y, text, advances);
}

void RecordingCanvas::textOut(int x, int y, QStringView text, std::span<const int> advances)
{
    if (text.isEmpty())
        return;
    prepare(true);
    const auto count = std::size_t(text.size());
    // Characters without an advance get zero and surplus advances are ignored, so the buffer holds
    // exactly the `count` values that addText reads.
    m_advanceBuffer.assign(count, 0);
    std::int64_t width = 0;
    for (std::size_t i = 0; i < count && i < advances.size(); ++i) {
        m_advanceBuffer[i] = advances[i];
        width += advances[i];
    }

    // The recording keeps the left end of the baseline; the alignment moves there
    // along the (possibly turned) baseline.
    double along = 0;
    double down = 0;
    // Centred text moves back by half its width in whole units, so a width of 7 moves it by 3.
    // Top-left text moves down by the ascent to reach the baseline.
    if (m_align == TextAlign::CentreBaseline)
        along = -double(width / 2);
    else if (m_align == TextAlign::TopLeft)
        down = FontMetrics(m_tools.font).ascent();
    double originX = x;
    double originY = y;
    if (along != 0 || down != 0) {
        // The escapement is in tenths of a degree, counter-clockwise, while y grows downwards,
        // hence the signs of the sines. At 900 the text runs upwards: an `along` of -10 adds 10 to
        // y, and a `down` of 8 adds 8 to x.
        const double angle = m_tools.font.escapement / 10.0 * std::numbers::pi / 180.0;
        originX += along * std::cos(angle) + down * std::sin(angle);
        originY += -along * std::sin(angle) + down * std::cos(angle);
    }
    const std::uint32_t first =
        m_recording.addText(reinterpret_cast<const char16_t *>(text.utf16()), m_advanceBuffer.data(), count);
    m_recording.append({OpKind::Text, std::uint8_t(m_backgroundMode == BackgroundMode::Opaque),
                        int(std::nearbyint(originX)), int(std::nearbyint(originY)), std::int32_t(count), 0,
                        first});
}

// A clip uses no tools, so it is recorded at once without prepare. Tools recorded inside a clip
// count as current after it ends, and a replay has to keep them.
void RecordingCanvas::setClipRect(const QRect &rect)
{
    appendRect(OpKind::SetClip, rect);
}

void RecordingCanvas::clearClip()
{
    m_recording.append({OpKind::ClearClip, 0, 0, 0, 0, 0, 0});
}

void RecordingCanvas::stretchDraw(const QRect &rect, const QImage &image)
{
    if (image.isNull())
        return;
    prepare(false);
    appendRect(OpKind::Image, rect, m_recording.addImage(image));
}

// Keeps a shared pointer to the nested recording instead of copying its operations; a null one
// records nothing.
void RecordingCanvas::stretchDraw(const QRect &rect, std::shared_ptr<const Recording> recording)
{
    if (!recording)
        return;
    prepare(false);
    appendRect(OpKind::Nested, rect, m_recording.addRecording(std::move(recording)));
}

FontMetrics RecordingCanvas::fontMetrics()
{
    changing();
    return FontMetrics(m_tools.font);
}

} // namespace plat
