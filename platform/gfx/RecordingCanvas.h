#pragma once
// A canvas that records what is drawn on it into a Recording. Pen, brush, font
// and background are set freely; each drawing call first announces the change
// (changing(), which a derived canvas may extend) and then records only the
// tools that differ from those recorded last.

#include "platform/gfx/DrawingTools.h"
#include "platform/gfx/FontMetrics.h"
#include "platform/gfx/Recording.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringView>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace plat
{

// Where the point given to textOut lies on the text.
enum class TextAlign { LeftBaseline, CentreBaseline, TopLeft };
enum class BackgroundMode { Transparent, Opaque };

class RecordingCanvas
{
public:
    // Whether drawing may let pending window events run (a long picture): yes for a page
    // or a printout, never inside a widget's paint event.
    enum class EventProcessing { Allowed, Never };

    explicit RecordingCanvas(Recording &recording, EventProcessing events = EventProcessing::Allowed);
    virtual ~RecordingCanvas() = default;
    RecordingCanvas(const RecordingCanvas &) = delete;
    RecordingCanvas &operator=(const RecordingCanvas &) = delete;

    Pen &pen() { return m_tools.pen; }
    Brush &brush() { return m_tools.brush; }
    Font &font() { return m_tools.font; }
    const Font &font() const { return m_tools.font; }
    void setTextAlign(TextAlign align) { m_align = align; }
    TextAlign textAlign() const { return m_align; }
    void setBackgroundMode(BackgroundMode mode) { m_backgroundMode = mode; }
    void setBackgroundColor(QRgb color) { m_backgroundColor = color; }
    bool allowsEventProcessing() const { return m_events == EventProcessing::Allowed; }

    // Keeps font, pen and brush; restore() brings back the last kept set.
    void save();
    void restore();

    void moveTo(int x, int y);
    void lineTo(int x, int y);
    QPoint penPosition() const { return m_position; }
    void rectangle(const QRect &rect);
    // A rectangle with corners rounded by an ellipse of cornerWidth x cornerHeight.
    void roundRect(const QRect &rect, int cornerWidth, int cornerHeight);
    void ellipse(const QRect &rect);
    // Filled with the brush, outlined with the pen.
    void polygon(std::span<const QPoint> points);
    // Text at the point the alignment names; without advances the font's own widths.
    void textOut(int x, int y, QStringView text);
    // One advance per character: the distance to the next character's origin.
    void textOut(int x, int y, QStringView text, std::span<const int> advances);
    void setClipRect(const QRect &rect);
    void clearClip();
    void stretchDraw(const QRect &rect, const QImage &image);
    void stretchDraw(const QRect &rect, std::shared_ptr<const Recording> recording);

    // The current font's metrics, as text drawn now will have them.
    FontMetrics fontMetrics();

protected:
    // Called before every drawing operation and before measuring.
    virtual void changing() {}

private:
    struct Tools {
        Pen pen;
        Brush brush;
        Font font;
    };

    void prepare(bool usesFont);
    RecordedFont recordedFont() const;
    void appendRect(OpKind kind, const QRect &rect, std::uint32_t ref = 0);

    Recording &m_recording;
    EventProcessing m_events;
    Tools m_tools;
    std::vector<Tools> m_saved;
    TextAlign m_align = TextAlign::LeftBaseline;
    BackgroundMode m_backgroundMode = BackgroundMode::Opaque;
    QRgb m_backgroundColor = qRgb(255, 255, 255);
    QPoint m_position;
    // What the recording holds last; nothing at the start.
    std::optional<Pen> m_recordedPen;
    std::optional<Brush> m_recordedBrush;
    std::optional<RecordedFont> m_recordedFont;
    std::optional<std::pair<BackgroundMode, QRgb>> m_recordedBackground;
    std::vector<std::int32_t> m_advanceBuffer;
};

} // namespace plat
