#include "platform/gfx/RecordingPlayer.h"

#include "platform/gfx/QtFont.h"

#include <QGlyphRun>
#include <QRawFont>
#include <algorithm>
#include <optional>
#include <utility>

namespace plat
{

namespace
{

Qt::PenStyle qtPenStyle(PenStyle style)
{
    switch (style) {
    case PenStyle::Dash:
        return Qt::DashLine;
    case PenStyle::Dot:
        return Qt::DotLine;
    case PenStyle::DashDot:
        return Qt::DashDotLine;
    case PenStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case PenStyle::Clear:
        return Qt::NoPen;
    case PenStyle::Solid:
    case PenStyle::InsideFrame:
        break;
    }
    return Qt::SolidLine;
}

Qt::BrushStyle qtBrushStyle(BrushStyle style)
{
    switch (style) {
    case BrushStyle::Clear:
        return Qt::NoBrush;
    case BrushStyle::Horizontal:
        return Qt::HorPattern;
    case BrushStyle::Vertical:
        return Qt::VerPattern;
    case BrushStyle::FDiagonal:
        return Qt::FDiagPattern;
    case BrushStyle::BDiagonal:
        return Qt::BDiagPattern;
    case BrushStyle::Cross:
        return Qt::CrossPattern;
    case BrushStyle::DiagCross:
        return Qt::DiagCrossPattern;
    case BrushStyle::Solid:
        break;
    }
    return Qt::SolidPattern;
}

class Player
{
public:
    Player(QPainter &painter, const QRectF &target, const Recording &recording)
        : m_painter(painter), m_recording(recording), m_originX(target.left()), m_originY(target.top()),
          m_scaleX(target.width() / recording.width()), m_scaleY(target.height() / recording.height()),
          m_fonts(recording.fonts().size())
    {
    }

    void play()
    {
        // Only what a replay changes is put back, not the whole state by save() and
        // restore(): a painter may replay a thousand small recordings in one paint.
        // Pen and brush reach the painter only when a shape needs them.
        const QPainter::RenderHints hints = m_painter.renderHints();
        const QPainter::RenderHints wanted = (hints & ~QPainter::Antialiasing) | QPainter::TextAntialiasing;
        if (wanted != hints)
            setRenderHints(wanted);
        for (const RecordedOp &op : m_recording.operations())
            playOp(op);
        if (m_baseClipTaken)
            restoreClip();
        if (m_savedPen)
            m_painter.setPen(*m_savedPen);
        if (m_savedBrush)
            m_painter.setBrush(*m_savedBrush);
        if (wanted != hints)
            setRenderHints(hints);
        if (m_savedBackground) {
            m_painter.setBackgroundMode(m_savedBackground->first);
            m_painter.setBackground(m_savedBackground->second);
        }
    }

private:
    double x(double logical) const { return m_originX + logical * m_scaleX; }
    double y(double logical) const { return m_originY + logical * m_scaleY; }
    QPointF point(double lx, double ly) const { return {x(lx), y(ly)}; }
    QRectF rect(const RecordedOp &op) const
    {
        return QRectF(point(op.a, op.b), point(op.c, op.d)).normalized();
    }

    void playOp(const RecordedOp &op)
    {
        switch (op.kind) {
        case OpKind::SetPen:
            setPen(m_recording.pens()[op.ref]);
            break;
        case OpKind::SetBrush: {
            const Brush &brush = m_recording.brushes()[op.ref];
            m_brush = QBrush(QColor::fromRgb(brush.color), qtBrushStyle(brush.style));
            m_brushApplied = false;
            break;
        }
        case OpKind::SetFont:
            m_font = op.ref;
            break;
        case OpKind::SetBackground:
            if (!m_savedBackground)
                m_savedBackground.emplace(m_painter.backgroundMode(), m_painter.background());
            m_painter.setBackgroundMode(op.flag ? Qt::OpaqueMode : Qt::TransparentMode);
            m_painter.setBackground(QColor::fromRgb(op.ref));
            break;
        case OpKind::SetClip:
            setClip(rect(op));
            break;
        case OpKind::ClearClip:
            keepBaseClip();
            restoreClip();
            break;
        case OpKind::Line:
            applyPen();
            m_painter.drawLine(point(op.a, op.b), point(op.c, op.d));
            break;
        case OpKind::Rectangle:
            applyPenAndBrush();
            m_painter.drawRect(rect(op));
            break;
        case OpKind::RoundRect: {
            const QPoint corner = m_recording.points()[op.ref];
            applyPenAndBrush();
            m_painter.drawRoundedRect(rect(op), corner.x() * m_scaleX / 2, corner.y() * m_scaleY / 2);
            break;
        }
        case OpKind::Ellipse:
            applyPenAndBrush();
            m_painter.drawEllipse(rect(op));
            break;
        case OpKind::Polygon:
            drawPolygon(op);
            break;
        case OpKind::Text:
            drawText(op);
            break;
        case OpKind::Image:
            m_painter.drawImage(rect(op), m_recording.images()[op.ref]);
            break;
        case OpKind::Nested: {
            const Recording &nested = *m_recording.recordings()[op.ref];
            if (nested.width() > 0 && nested.height() > 0)
                Player(m_painter, rect(op), nested).play();
            break;
        }
        }
    }

    void setPen(const Pen &pen)
    {
        const double width = pen.width * m_scaleX;
        Qt::PenStyle style = qtPenStyle(pen.style);
        // As Windows devices draw it: a broken line is only drawn one pixel wide.
        if (width > 1.5 && style != Qt::NoPen)
            style = Qt::SolidLine;
        m_pen =
            QPen(QColor::fromRgb(pen.color), width > 1.5 ? width : 0.0, style, Qt::RoundCap, Qt::RoundJoin);
        m_penApplied = false;
    }

    void applyPen()
    {
        if (m_penApplied)
            return;
        if (!m_savedPen)
            m_savedPen = m_painter.pen();
        m_painter.setPen(m_pen);
        m_penApplied = true;
    }

    void applyPenAndBrush()
    {
        applyPen();
        if (m_brushApplied)
            return;
        if (!m_savedBrush)
            m_savedBrush = m_painter.brush();
        m_painter.setBrush(m_brush);
        m_brushApplied = true;
    }

    void setRenderHints(QPainter::RenderHints hints)
    {
        m_painter.setRenderHints(hints, true);
        m_painter.setRenderHints(~hints, false);
    }

    // The clip the replay found, taken before the recording first changes it.
    void keepBaseClip()
    {
        if (m_baseClipTaken)
            return;
        m_baseClipTaken = true;
        m_baseClipOn = m_painter.hasClipping();
        if (m_baseClipOn)
            m_baseClip = m_painter.clipRegion();
    }

    void restoreClip()
    {
        if (m_baseClipOn)
            m_painter.setClipRegion(m_baseClip);
        else
            m_painter.setClipping(false);
    }

    void setClip(const QRectF &clip)
    {
        keepBaseClip();
        restoreClip();
        m_painter.setClipRect(clip, m_baseClipOn ? Qt::IntersectClip : Qt::ReplaceClip);
    }

    void drawPolygon(const RecordedOp &op)
    {
        m_polygon.resize(op.a);
        const QPoint *points = m_recording.points().data() + op.ref;
        for (int i = 0; i < op.a; ++i)
            m_polygon[i] = point(points[i].x(), points[i].y());
        applyPenAndBrush();
        m_painter.drawPolygon(m_polygon);
    }

    const QRawFont &rawFontAt(std::uint32_t index)
    {
        std::optional<QRawFont> &cached = m_fonts[index];
        if (!cached) {
            const RecordedFont &font = m_recording.fonts()[index];
            cached = rawFont(font.name, font.style, font.fixedPitch, font.height * m_scaleY);
        }
        return *cached;
    }

    void drawText(const RecordedOp &op)
    {
        if (m_font >= m_fonts.size())
            return;
        const RecordedFont &font = m_recording.fonts()[m_font];
        const QRawFont &raw = rawFontAt(m_font);
        const auto count = std::size_t(op.c);
        const auto *characters = reinterpret_cast<const QChar *>(m_recording.characters().data() + op.ref);
        const std::int32_t *advances = m_recording.advances().data() + op.ref;

        m_glyphs.resize(qsizetype(count));
        int glyphCount = int(count);
        raw.glyphIndexesForChars(characters, int(count), m_glyphs.data(), &glyphCount);
        m_glyphs.resize(glyphCount);
        m_positions.resize(glyphCount);
        std::int64_t along = 0;
        for (int i = 0; i < glyphCount; ++i) {
            m_positions[i] = QPointF(along * m_scaleX, 0);
            along += advances[i];
        }

        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(m_glyphs);
        run.setPositions(m_positions);
        run.setUnderline(font.style & fsUnderline);
        run.setStrikeOut(font.style & fsStrikeOut);

        const QPointF origin = point(op.a, op.b);
        const bool turned = font.escapement % 3600 != 0;
        if (turned) {
            m_painter.save();
            m_painter.translate(origin);
            m_painter.rotate(-font.escapement / 10.0);
        }
        const QPointF at = turned ? QPointF() : origin;
        if (op.flag)
            m_painter.fillRect(
                QRectF(at.x(), at.y() - raw.ascent(), along * m_scaleX, raw.ascent() + raw.descent()),
                m_painter.background());
        // A run is drawn in the font's colour: the recording's pen is set again before
        // the next shape.
        if (!m_savedPen)
            m_savedPen = m_painter.pen();
        m_painter.setPen(QColor::fromRgb(font.color));
        m_penApplied = false;
        m_painter.drawGlyphRun(at, run);
        if (turned)
            m_painter.restore();
    }

    QPainter &m_painter;
    const Recording &m_recording;
    double m_originX;
    double m_originY;
    double m_scaleX;
    double m_scaleY;
    std::vector<std::optional<QRawFont>> m_fonts;
    std::uint32_t m_font = UINT32_MAX;
    // The pen and brush the recording draws with, black hairline and white until it
    // sets its own, and whether the painter holds them.
    QPen m_pen{Qt::black, 0};
    bool m_penApplied = false;
    QBrush m_brush{Qt::white};
    bool m_brushApplied = false;
    // The painter's state before the replay first changed it.
    std::optional<QPen> m_savedPen;
    std::optional<QBrush> m_savedBrush;
    std::optional<std::pair<Qt::BGMode, QBrush>> m_savedBackground;
    bool m_baseClipTaken = false;
    bool m_baseClipOn = false;
    QRegion m_baseClip;
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
    QPolygonF m_polygon;
};

} // namespace

void playRecording(QPainter &painter, const QRectF &target, const Recording &recording)
{
    if (recording.width() <= 0 || recording.height() <= 0 || target.isEmpty())
        return;
    Player(painter, target, recording).play();
}

} // namespace plat
