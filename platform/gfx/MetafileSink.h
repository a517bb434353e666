#pragma once
// What a metafile format needs from a recording: graphic objects created,
// selected and deleted in numbered slots, device-context state and drawing
// records. writeRecording walks a recording and calls a sink in the order a
// metafile player must see; the EMF and WMF writers are sinks.

#include "platform/gfx/Recording.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <span>

namespace plat
{

// Text aligned on its baseline, and the raster operation that copies a bitmap.
inline constexpr std::uint16_t kMetafileAlignBaseline = 24;
inline constexpr std::uint32_t kMetafileSourceCopy = 0x00CC0020;

// A colour as metafile records hold it: red in the low byte, then green and blue.
inline std::uint32_t MetafileColorRef(QRgb color)
{
    return std::uint32_t(qRed(color)) | std::uint32_t(qGreen(color)) << 8 | std::uint32_t(qBlue(color)) << 16;
}

// A rectangle by its edges, as recordings and metafiles keep them.
struct Edges {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class MetafileSink
{
public:
    virtual ~MetafileSink() = default;

    virtual void saveDc() = 0;
    virtual void restoreDc() = 0;
    // Slots count from 0, the lowest free slot first, as Windows metafiles number them.
    virtual void createPen(int slot, const Pen &pen) = 0;
    virtual void createBrush(int slot, const Brush &brush) = 0;
    virtual void createFont(int slot, const RecordedFont &font) = 0;
    virtual void selectObject(int slot) = 0;
    virtual void deleteObject(int slot) = 0;
    virtual void setTextColor(QRgb color) = 0;
    virtual void setBackground(bool opaque, QRgb color) = 0;
    virtual void intersectClip(const Edges &clip) = 0;

    virtual void line(QPoint from, QPoint to) = 0;
    virtual void rectangle(const Edges &edges) = 0;
    virtual void roundRect(const Edges &edges, QSize corner) = 0;
    virtual void ellipse(const Edges &edges) = 0;
    virtual void polygon(std::span<const QPoint> points) = 0;
    // `origin` is the left end of the baseline.
    virtual void text(QPoint origin, std::span<const char16_t> characters,
                      std::span<const std::int32_t> advances) = 0;
    // An opaque picture stretched into the edges.
    virtual void image(const Edges &edges, const QImage &picture) = 0;
};

// Calls `sink` for every operation of `recording` between a saveDc and a restoreDc.
// A nested recording becomes a picture of its own size.
void writeRecording(const Recording &recording, MetafileSink &sink);

} // namespace plat
