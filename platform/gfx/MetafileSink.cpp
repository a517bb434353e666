/*
 * Replays a recording into a metafile sink, turning indexed tools into objects that live in
 * numbered slots. One pass goes through the operations in order: tool operations create, select
 * and delete objects, while drawing operations look up their data in the recording's tables and go
 * to the sink at once. A clip is held as an extra saved device context, because a sink can only
 * intersect clips and needs a restore to widen one again. The walker therefore remembers the
 * selected objects and colours, and sends them again after it drops a clip.
 */
#include "platform/gfx/MetafileSink.h"

#include "platform/gfx/RecordingPlayer.h"

#include <QPainter>
#include <optional>
#include <vector>

namespace plat
{

namespace
{

// Keeps the objects a metafile has selected: one pen, one brush and one font at a
// time, each created in the lowest free slot and deleted once another replaces it.
class ObjectWalker
{
public:
    ObjectWalker(const Recording &recording, MetafileSink &sink) : m_recording(recording), m_sink(sink) {}

    void walk()
    {
        m_sink.saveDc();
        for (const RecordedOp &op : m_recording.operations())
            play(op);
        if (m_clipped)
            m_sink.restoreDc();
        // An open clip has a saved context of its own, so that one is restored before the outer
        // one. The objects are deleted last, when the restored context no longer has them
        // selected.
        m_sink.restoreDc();
        for (Selected *selected : {&m_pen, &m_brush, &m_font})
            if (selected->slot >= 0)
                m_sink.deleteObject(selected->slot);
    }

private:
    struct Selected {
        // Stays -1 until the first object of this kind is created.
        int slot = -1;
        std::uint32_t ref = 0;
    };

    static Edges edges(const RecordedOp &op) { return Edges{op.a, op.b, op.c, op.d}; }

    int takeSlot()
    {
        for (std::size_t i = 0; i < m_used.size(); ++i)
            if (!m_used[i]) {
                m_used[i] = true;
                return int(i);
            }
        m_used.push_back(true);
        return int(m_used.size() - 1);
    }

    // Creates and selects the new object before deleting the old one, since an object must not be
    // deleted while it is selected. Both hold a slot for that moment: with a pen in slot 0 and a
    // brush in slot 1, a second pen goes to slot 2, then slot 0 is freed and the next object of
    // any kind gets it. Asking for the entry already selected does nothing.
    template <typename Create> void replace(Selected &selected, std::uint32_t ref, Create create)
    {
        if (selected.slot >= 0 && selected.ref == ref)
            return;
        const int slot = takeSlot();
        create(slot);
        m_sink.selectObject(slot);
        if (selected.slot >= 0) {
            m_sink.deleteObject(selected.slot);
            m_used[std::size_t(selected.slot)] = false;
        }
        selected = {slot, ref};
    }

    void setFont(std::uint32_t ref)
    {
        const RecordedFont &font = m_recording.fonts()[ref];
        replace(m_font, ref, [&](int slot) { m_sink.createFont(slot, font); });
        // The text colour is state of the device context, not part of the font object, so it is
        // sent separately and only when it changes. The first font sends it in any case, as
        // m_textColor is still empty.
        if (m_textColor != font.color) {
            m_sink.setTextColor(font.color);
            m_textColor = font.color;
        }
    }

    // A restored device context has the objects and colours it had when it was saved.
    void reselect()
    {
        for (const Selected *selected : {&m_pen, &m_brush, &m_font})
            if (selected->slot >= 0)
                m_sink.selectObject(selected->slot);
        if (m_textColor)
            m_sink.setTextColor(*m_textColor);
        if (m_background)
            m_sink.setBackground(m_background->first, m_background->second);
    }

    // Pairs the restore with the save made in SetClip; without a clip it must not restore, or it
    // would close the context that walk saved.
    void unclip()
    {
        if (!m_clipped)
            return;
        m_sink.restoreDc();
        m_clipped = false;
        reselect();
    }

    void play(const RecordedOp &op)
    {
        switch (op.kind) {
        case OpKind::SetPen:
            replace(m_pen, op.ref, [&](int slot) { m_sink.createPen(slot, m_recording.pens()[op.ref]); });
            break;
        case OpKind::SetBrush:
            replace(m_brush, op.ref,
                    [&](int slot) { m_sink.createBrush(slot, m_recording.brushes()[op.ref]); });
            break;
        case OpKind::SetFont:
            setFont(op.ref);
            break;
        case OpKind::SetBackground:
            // Remembered so that reselect can send it again once a clip is dropped.
            m_background = std::pair(op.flag != 0, QRgb(op.ref));
            m_sink.setBackground(op.flag != 0, op.ref);
            break;
        case OpKind::SetClip:
            // The former clip has to go first: after a clip from 0 to 100, one from 50 to 200
            // would otherwise leave only 50 to 100.
            unclip();
            m_sink.saveDc();
            m_sink.intersectClip(edges(op));
            m_clipped = true;
            break;
        case OpKind::ClearClip:
            unclip();
            break;
        case OpKind::Line:
            m_sink.line(QPoint(op.a, op.b), QPoint(op.c, op.d));
            break;
        case OpKind::Rectangle:
            m_sink.rectangle(edges(op));
            break;
        case OpKind::RoundRect: {
            const QPoint corner = m_recording.points()[op.ref];
            m_sink.roundRect(edges(op), QSize(corner.x(), corner.y()));
            break;
        }
        case OpKind::Ellipse:
            m_sink.ellipse(edges(op));
            break;
        case OpKind::Polygon:
            m_sink.polygon(std::span(m_recording.points().data() + op.ref, std::size_t(op.a)));
            break;
        case OpKind::Text:
            m_sink.text(QPoint(op.a, op.b),
                        std::span(m_recording.characters().data() + op.ref, std::size_t(op.c)),
                        std::span(m_recording.advances().data() + op.ref, std::size_t(op.c)));
            break;
        case OpKind::Image:
            m_sink.image(edges(op), m_recording.images()[op.ref]);
            break;
        case OpKind::Nested:
            m_sink.image(edges(op), rasterised(*m_recording.recordings()[op.ref]));
            break;
        }
    }

    static QImage rasterised(const Recording &nested)
    {
        // At least one pixel each way, because a QImage without width or height is null and cannot
        // be painted on.
        QImage picture(std::max(nested.width(), 1), std::max(nested.height(), 1), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        playRecording(painter, QRectF(picture.rect()), nested);
        return picture;
    }

    const Recording &m_recording;
    MetafileSink &m_sink;
    std::vector<bool> m_used;
    Selected m_pen, m_brush, m_font;
    std::optional<QRgb> m_textColor;
    std::optional<std::pair<bool, QRgb>> m_background;
    bool m_clipped = false;
};

} // namespace

void writeRecording(const Recording &recording, MetafileSink &sink)
{
    ObjectWalker(recording, sink).walk();
}

} // namespace plat
