/*
 * Replays a Recording's operations through a QPainter, scaling its logical units onto a target
 * rectangle. A Frame holds that mapping together with the pen, brush, font and background the
 * recording has chosen so far, and playOp() works through the operations in order. Choosing a tool
 * only updates the frame; the painter is changed when a shape or text is drawn. Nested recordings
 * take the same path with a frame of their own. The painter, the flags telling whether its pen and
 * brush are current, and the font and glyph buffers are shared by all frames, so those flags are
 * cleared at both ends of a frame.
 */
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

// InsideFrame has no Qt counterpart here and is drawn as a plain solid line, as is a value outside
// the enumeration.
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

// Clear leaves the inside of a shape unpainted; a value outside the enumeration falls through to a
// solid fill.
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

} // namespace

// The painter-wide part of a replay: what it changed in the painter and what it
// keeps between recordings (fonts, glyph buffers). One recording is played at a
// time through `Frame`, its mapping onto the target.
class RecordingReplayer::Player
{
public:
    // The caller's hints and background are copied before anything is changed, because the
    // destructor compares the painter with these copies.
    explicit Player(QPainter &painter)
        : m_painter(painter), m_hints(painter.renderHints()), m_backgroundMode(painter.backgroundMode()),
          m_background(painter.background())
    {
        // Only the two antialiasing hints are touched: shapes are drawn without it, text with it.
        // The caller's other hints stay in force.
        const QPainter::RenderHints wanted = (m_hints & ~QPainter::Antialiasing) | QPainter::TextAntialiasing;
        if (wanted != m_hints)
            setRenderHints(wanted);
    }

    // Pen and brush are put back only if a replay replaced them, the rest only where it differs
    // now. The clip is not handled here, since playFrame() gives it back after each recording.
    ~Player()
    {
        if (m_savedPen)
            m_painter.setPen(*m_savedPen);
        if (m_savedBrush)
            m_painter.setBrush(*m_savedBrush);
        if (m_painter.backgroundMode() != m_backgroundMode)
            m_painter.setBackgroundMode(m_backgroundMode);
        if (m_painter.background() != m_background)
            m_painter.setBackground(m_background);
        if (m_painter.renderHints() != m_hints)
            setRenderHints(m_hints);
    }

    Player(const Player &) = delete;
    Player &operator=(const Player &) = delete;

    void play(const QRectF &target, const Recording &recording)
    {
        // Each recording starts from a black hairline, a white brush and the painter's
        // background; they reach the painter only when a shape needs them.
        Frame frame(recording, target);
        playFrame(frame);
    }

private:
    // One recording mapped onto its target.
    struct Frame {
        // The recording's width and height must not be zero, as they are divisors; both callers
        // check this first. A recording 200 wide on a target 100 wide starting at 10 gets scaleX
        // 0.5, so logical x 40 lands on 10 + 40 * 0.5 = 30.
        Frame(const Recording &played, const QRectF &target)
            : recording(played), originX(target.left()), originY(target.top()),
              scaleX(target.width() / played.width()), scaleY(target.height() / played.height())
        {
        }

        // Not owned: the recording must outlive the frame, and the pen and brush pointers below
        // point into its tables.
        const Recording &recording;
        double originX;
        double originY;
        double scaleX;
        double scaleY;
        // No font chosen yet. The index check in drawText() then skips the text.
        std::uint32_t font = UINT32_MAX;
        // The recording's pen and brush, null for the starting ones.
        const Pen *pen = nullptr;
        const Brush *brush = nullptr;
        // Empty until the recording sets one or an outer recording hands its own down; while
        // empty, the caller's background applies.
        std::optional<std::pair<Qt::BGMode, QColor>> background;
        // The clip the painter had before the recording first changed it.
        bool baseClipTaken = false;
        // Means something only once baseClipTaken is set.
        bool baseClipOn = false;
        QRegion baseClip;

        double x(double logical) const { return originX + logical * scaleX; }
        double y(double logical) const { return originY + logical * scaleY; }
        QPointF point(double lx, double ly) const { return {x(lx), y(ly)}; }
        // Edges recorded in reverse order are swapped, so the result has no negative width or
        // height.
        QRectF rect(const RecordedOp &op) const
        {
            return QRectF(point(op.a, op.b), point(op.c, op.d)).normalized();
        }
    };

    // A clip set by this recording ends with it, so it reaches neither the next recording nor the
    // one this is nested in.
    void playFrame(Frame &frame)
    {
        // Whatever the painter holds now was set for another recording or by the caller.
        m_penApplied = m_brushApplied = false;
        for (const RecordedOp &op : frame.recording.operations())
            playOp(frame, op);
        if (frame.baseClipTaken)
            restoreClip(frame);
        // When this frame was nested, the painter now holds its pen and brush, and the outer
        // recording must apply its own again before its next shape.
        m_penApplied = m_brushApplied = false;
    }

    // op.ref is an index into the table that belongs to the kind of operation, except for
    // SetBackground, where it is the colour itself.
    void playOp(Frame &frame, const RecordedOp &op)
    {
        switch (op.kind) {
        case OpKind::SetPen:
            // Clearing the flag is enough to have the pen set before the next shape. Several
            // changes in a row thus cost one setPen().
            frame.pen = &frame.recording.pens()[op.ref];
            m_penApplied = false;
            break;
        case OpKind::SetBrush:
            frame.brush = &frame.recording.brushes()[op.ref];
            m_brushApplied = false;
            break;
        case OpKind::SetFont:
            frame.font = op.ref;
            break;
        case OpKind::SetBackground:
            frame.background.emplace(op.flag ? Qt::OpaqueMode : Qt::TransparentMode, QColor::fromRgb(op.ref));
            break;
        case OpKind::SetClip:
            setClip(frame, frame.rect(op));
            break;
        case OpKind::ClearClip:
            // The base clip must be taken first, even if the recording has set none: otherwise
            // restoreClip() would find baseClipOn false and switch off the caller's clipping.
            keepBaseClip(frame);
            restoreClip(frame);
            break;
        case OpKind::Line:
            applyPen(frame);
            m_painter.drawLine(frame.point(op.a, op.b), frame.point(op.c, op.d));
            break;
        case OpKind::Rectangle:
            applyPenAndBrush(frame);
            m_painter.drawRect(frame.rect(op));
            break;
        case OpKind::RoundRect: {
            const QPoint corner = frame.recording.points()[op.ref];
            applyPenAndBrush(frame);
            // The recorded corner is the full width and height of the ellipse, while Qt wants
            // radii. A corner 10 wide at scaleX 2 gives a radius of 10 * 2 / 2 = 10.
            m_painter.drawRoundedRect(frame.rect(op), corner.x() * frame.scaleX / 2,
                                      corner.y() * frame.scaleY / 2);
            break;
        }
        case OpKind::Ellipse:
            applyPenAndBrush(frame);
            m_painter.drawEllipse(frame.rect(op));
            break;
        case OpKind::Polygon:
            drawPolygon(frame, op);
            break;
        case OpKind::Text:
            drawText(frame, op);
            break;
        case OpKind::Image:
            m_painter.drawImage(frame.rect(op), frame.recording.images()[op.ref]);
            break;
        case OpKind::Nested:
            playNested(frame, op);
            break;
        }
    }

    // A nested recording starts afresh, in the outer one's background.
    void playNested(const Frame &outer, const RecordedOp &op)
    {
        const Recording &nested = *outer.recording.recordings()[op.ref];
        const QRectF target = outer.rect(op);
        // Keeps a zero size out of the divisions in Frame. An empty target has nothing to show.
        if (nested.width() <= 0 || nested.height() <= 0 || target.isEmpty())
            return;
        Frame frame(nested, target);
        // Copied, so a background set inside the nested recording does not reach the outer one.
        // The outer clip still holds, because the painter carries it and the nested frame takes it
        // as its base clip.
        frame.background = outer.background;
        playFrame(frame);
    }

    QPen qtPen(const Frame &frame) const
    {
        // Width 0 is Qt's cosmetic pen, one pixel wide whatever the painter's transformation.
        if (!frame.pen)
            return QPen(Qt::black, 0);
        const Pen &pen = *frame.pen;
        // The width follows the horizontal scale alone. A dashed pen of width 1 stays a dashed
        // hairline at scaleX 1, but at scaleX 2 it is 2 wide, over the 1.5 limit, and becomes
        // solid.
        const double width = pen.width * frame.scaleX;
        Qt::PenStyle style = qtPenStyle(pen.style);
        // As Windows devices draw it: a broken line is only drawn one pixel wide.
        if (width > 1.5 && style != Qt::NoPen)
            style = Qt::SolidLine;
        return QPen(QColor::fromRgb(pen.color), width > 1.5 ? width : 0.0, style, Qt::RoundCap,
                    Qt::RoundJoin);
    }

    static QBrush qtBrush(const Frame &frame)
    {
        if (!frame.brush)
            return QBrush(Qt::white);
        return QBrush(QColor::fromRgb(frame.brush->color), qtBrushStyle(frame.brush->style));
    }

    // Must run before each setPen() of a replay. Only the first call keeps anything, so what is
    // kept is the caller's pen and not one from a recording.
    void savePen()
    {
        if (!m_savedPen)
            m_savedPen = m_painter.pen();
    }

    // The recording's background mode and colour fill the gaps of broken lines and
    // hatches.
    void applyBackground(const Frame &frame)
    {
        // Checked for each shape and not once per recording, because drawText() switches the
        // painter to transparent mode in between.
        const Qt::BGMode mode = frame.background ? frame.background->first : m_backgroundMode;
        if (m_painter.backgroundMode() != mode)
            m_painter.setBackgroundMode(mode);
        if (frame.background ? m_painter.background() != QBrush(frame.background->second)
                             : m_painter.background() != m_background)
            m_painter.setBackground(frame.background ? QBrush(frame.background->second) : m_background);
    }

    // The background comes before the early return: SetBackground does not clear m_penApplied, so
    // a change of background alone would otherwise be missed.
    void applyPen(const Frame &frame)
    {
        applyBackground(frame);
        if (m_penApplied)
            return;
        savePen();
        m_painter.setPen(qtPen(frame));
        m_penApplied = true;
    }

    // The brush has its own flag because text replaces only the pen; a shape after text sets the
    // pen again and keeps the brush.
    void applyPenAndBrush(const Frame &frame)
    {
        applyPen(frame);
        if (m_brushApplied)
            return;
        if (!m_savedBrush)
            m_savedBrush = m_painter.brush();
        m_painter.setBrush(qtBrush(frame));
        m_brushApplied = true;
    }

    // QPainter::setRenderHints() only switches the hints it is given, so one call turns the wanted
    // ones on and a second turns all others off.
    void setRenderHints(QPainter::RenderHints hints)
    {
        m_painter.setRenderHints(hints, true);
        m_painter.setRenderHints(~hints, false);
    }

    // Only the first call in a frame reads the painter. A later one would mistake the recording's
    // own clip for the caller's.
    void keepBaseClip(Frame &frame)
    {
        if (frame.baseClipTaken)
            return;
        frame.baseClipTaken = true;
        frame.baseClipOn = m_painter.hasClipping();
        if (frame.baseClipOn)
            frame.baseClip = m_painter.clipRegion();
    }

    void restoreClip(const Frame &frame)
    {
        if (frame.baseClipOn)
            m_painter.setClipRegion(frame.baseClip);
        else
            m_painter.setClipping(false);
    }

    // Going back to the base clip first makes a new clip replace the recording's previous one
    // instead of shrinking it: 0 to 100 followed by 50 to 200 gives 50 to 200, still within the
    // base clip. Without a base clip there is nothing to intersect with.
    void setClip(Frame &frame, const QRectF &clip)
    {
        keepBaseClip(frame);
        restoreClip(frame);
        m_painter.setClipRect(clip, frame.baseClipOn ? Qt::IntersectClip : Qt::ReplaceClip);
    }

    // op.a is the number of points and op.ref the index of the first one in the recording's shared
    // point table.
    void drawPolygon(const Frame &frame, const RecordedOp &op)
    {
        m_polygon.resize(op.a);
        const QPoint *points = frame.recording.points().data() + op.ref;
        for (int i = 0; i < op.a; ++i)
            m_polygon[i] = frame.point(points[i].x(), points[i].y());
        applyPenAndBrush(frame);
        m_painter.drawPolygon(m_polygon);
    }

    // The raw fonts met so far, by recorded font and height in pixels.
    const QRawFont &rawFontFor(const RecordedFont &font, double pixelSize)
    {
        // The pixel size is compared exactly, so one font replayed at two scales takes two
        // entries.
        for (const KeptFont &kept : m_rawFonts)
            if (kept.pixelSize == pixelSize && kept.font == font)
                return kept.raw;
        // A full list is emptied as a whole. This, like the push_back() below, can invalidate
        // references returned earlier, so a caller may use its reference only until the next call.
        if (m_rawFonts.size() >= kKeptFonts)
            m_rawFonts.clear();
        m_rawFonts.push_back({font, pixelSize, rawFont(font.name, font.style, font.fixedPitch, pixelSize)});
        return m_rawFonts.back().raw;
    }

    // Draws the characters as one glyph run placed by the recorded advances. Glyph height follows
    // scaleY and the spacing scaleX, so an uneven mapping changes the spacing but does not stretch
    // the glyphs.
    void drawText(const Frame &frame, const RecordedOp &op)
    {
        const Recording &recording = frame.recording;
        // Also catches text that comes before any SetFont.
        if (frame.font >= recording.fonts().size())
            return;
        const RecordedFont &font = recording.fonts()[frame.font];
        const QRawFont &raw = rawFontFor(font, font.height * frame.scaleY);
        const auto count = std::size_t(op.c);
        const auto *characters = reinterpret_cast<const QChar *>(recording.characters().data() + op.ref);
        // Characters and advances are parallel tables, which is why the same op.ref starts both.
        const std::int32_t *advances = recording.advances().data() + op.ref;

        m_glyphs.resize(qsizetype(count));
        int glyphCount = int(count);
        // glyphCount goes in as the room in the buffer and comes back as the number of glyphs;
        // both lists are then cut to it.
        raw.glyphIndexesForChars(characters, int(count), m_glyphs.data(), &glyphCount);
        m_glyphs.resize(glyphCount);
        m_positions.resize(glyphCount);
        std::int64_t along = 0;
        // A glyph is placed before its own advance is added. Advances 6, 5 and 7 at scaleX 2 give
        // positions 0, 12 and 22, and the final sum of 18 makes the background cell 36 wide.
        for (int i = 0; i < glyphCount; ++i) {
            m_positions[i] = QPointF(along * frame.scaleX, 0);
            along += advances[i];
        }

        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(m_glyphs);
        run.setPositions(m_positions);
        run.setUnderline(font.style & fsUnderline);
        run.setStrikeOut(font.style & fsStrikeOut);

        const QPointF origin = frame.point(op.a, op.b);
        // The escapement is in tenths of a degree, counter-clockwise, while a positive QPainter
        // rotation is clockwise, hence the minus below: 900 becomes -90 degrees. Full turns count
        // as unturned.
        const bool turned = font.escapement % 3600 != 0;
        if (turned) {
            m_painter.save();
            m_painter.translate(origin);
            m_painter.rotate(-font.escapement / 10.0);
        }
        // After the translation the text's origin is the painter's zero point.
        const QPointF at = turned ? QPointF() : origin;
        if (op.flag)
            m_painter.fillRect(
                QRectF(at.x(), at.y() - raw.ascent(), along * frame.scaleX, raw.ascent() + raw.descent()),
                frame.background ? QBrush(frame.background->second) : m_background);
        // A run is drawn in the font's colour: the recording's pen is set again before
        // the next shape.
        savePen();
        m_painter.setPen(QColor::fromRgb(font.color));
        // For turned text the restore() below also brings back the former pen. The flag stays
        // cleared, so the next shape sets the pen either way.
        m_penApplied = false;
        // The cell is filled above when the text asks for it. A glyph run drawn in the
        // painter's opaque mode (left by a line or shape before it, opaque as a canvas
        // starts) would ignore the painter's translation: the run is drawn transparent.
        if (m_painter.backgroundMode() != Qt::TransparentMode)
            m_painter.setBackgroundMode(Qt::TransparentMode);
        m_painter.drawGlyphRun(at, run);
        if (turned)
            m_painter.restore();
    }

    // One cached raw font with the recorded font and pixel size it was made for, which together
    // are its key.
    struct KeptFont {
        RecordedFont font;
        double pixelSize;
        QRawFont raw;
    };
    static constexpr std::size_t kKeptFonts = 32;

    // Held by reference and used in the destructor, so the painter must outlive the player.
    QPainter &m_painter;
    // The painter's state before the replay: hints and background are put back when
    // they changed, pen and brush when a replay set them.
    const QPainter::RenderHints m_hints;
    const Qt::BGMode m_backgroundMode;
    const QBrush m_background;
    std::optional<QPen> m_savedPen;
    std::optional<QBrush> m_savedBrush;
    // Whether the painter holds the pen and brush of the recording being played.
    bool m_penApplied = false;
    bool m_brushApplied = false;
    std::vector<KeptFont> m_rawFonts;
    // Scratch buffers, kept to reuse their memory; their contents matter only within one
    // drawText() or drawPolygon() call.
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
    QPolygonF m_polygon;
};

// The painter's render hints change here already, before the first play().
RecordingReplayer::RecordingReplayer(QPainter &painter) : m_player(std::make_unique<Player>(painter)) {}

// Defined here because unique_ptr needs the complete Player to delete it.
RecordingReplayer::~RecordingReplayer() = default;

// An empty recording or target draws nothing; returning here also keeps zero out of the scale
// divisions.
void RecordingReplayer::play(const QRectF &target, const Recording &recording)
{
    if (recording.width() <= 0 || recording.height() <= 0 || target.isEmpty())
        return;
    m_player->play(target, recording);
}

// The temporary replayer is destroyed at the end of the statement, so the painter has its state
// back when this returns.
void playRecording(QPainter &painter, const QRectF &target, const Recording &recording)
{
    RecordingReplayer(painter).play(target, recording);
}

} // namespace plat
