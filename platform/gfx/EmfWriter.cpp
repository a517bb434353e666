/*
 * Turns a recording into an enhanced metafile held in memory. writeEmf() plays the recording into
 * a sink that appends one or two records per call to a single byte buffer, keeping count of
 * records and object handles on the way. The header comes first in the file but depends on those
 * totals, so its room is set aside at the start and filled by finish(), after the end record. A
 * sink therefore serves for one recording and one finish().
 */
#include "platform/gfx/EmfWriter.h"

#include "platform/gfx/MetafileBytes.h"
#include "platform/gfx/MetafileSink.h"

#include <algorithm>
#include <cmath>

namespace plat
{

namespace
{

enum EmrType : std::uint32_t {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_EOF = 14,
    EMR_SETBKMODE = 18,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_MOVETOEX = 27,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_LINETO = 54,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
};

// The fixed header of 88 bytes plus its two extensions, 12 bytes for pixel format and OpenGL and 8
// for the size in micrometres. writeHeader() must write exactly this many bytes.
constexpr std::uint32_t kHeaderSize = 108;
// Records are written strictly one after another: begin(), the fields in the order the format lays
// down, end(). They cannot be nested, since m_start remembers only one open record.
class EmfSink : public MetafileSink
{
public:
    explicit EmfSink(const Recording &recording, int unitsPerInch)
    {
        m_out.data().reserve(4096);
        m_out.data().resize(kHeaderSize); // written last, when the counts are known
        m_width = recording.width();
        m_height = recording.height();
        m_unitsPerInch = unitsPerInch;
        // Set once for the whole picture, so the origin given to text() lies on the baseline.
        begin(EMR_SETTEXTALIGN);
        m_out.u32(kMetafileAlignBaseline);
        end();
    }

    QByteArray finish()
    {
        begin(EMR_EOF);
        m_out.u32(0);  // no palette
        m_out.u32(16); // where it would be
        // Type and size take 8 bytes and these three fields 12, which makes 20.
        m_out.u32(20); // this record's size, for reading backwards
        end();
        writeHeader();
        return m_out.data();
    }

    void saveDc() override { emptyRecord(EMR_SAVEDC); }
    void restoreDc() override
    {
        begin(EMR_RESTOREDC);
        // A negative number counts back from the current state: -1 returns to the latest saveDc().
        m_out.i32(-1);
        end();
    }
    void createPen(int slot, const Pen &pen) override
    {
        begin(EMR_CREATEPEN);
        m_out.u32(handle(slot));
        m_out.u32(std::uint32_t(pen.style));
        m_out.i32(pen.width);
        // The format stores the width as a point, of which only x counts.
        m_out.i32(0);
        m_out.u32(MetafileColorRef(pen.color));
        end();
    }
    void createBrush(int slot, const Brush &brush) override
    {
        begin(EMR_CREATEBRUSHINDIRECT);
        m_out.u32(handle(slot));
        // Horizontal, number 2, becomes style 2 with hatch 0; DiagCross, number 7, becomes style 2
        // with hatch 5.
        const auto style = std::uint32_t(brush.style);
        // Solid and clear keep their numbers; a hatch is style 2 with the hatch's number.
        m_out.u32(style < 2 ? style : 2);
        m_out.u32(MetafileColorRef(brush.color));
        m_out.u32(style < 2 ? 0 : style - 2);
        end();
    }
    void createFont(int slot, const RecordedFont &font) override
    {
        begin(EMR_EXTCREATEFONTINDIRECTW);
        m_out.u32(handle(slot));
        m_out.i32(-font.height); // a character height, not a cell height
        m_out.i32(0);
        // Escapement turns the line of text and orientation the single characters; equal values
        // keep the characters upright on their line.
        m_out.i32(font.escapement);
        m_out.i32(font.escapement);
        m_out.i32(font.style & fsBold ? 700 : 400);
        m_out.u8(font.style & fsItalic ? 1 : 0);
        m_out.u8(font.style & fsUnderline ? 1 : 0);
        m_out.u8(font.style & fsStrikeOut ? 1 : 0);
        m_out.u8(std::uint8_t(font.charset));
        m_out.u8(0); // output precision
        m_out.u8(0); // clip precision
        m_out.u8(0); // quality
        m_out.u8(font.fixedPitch ? 1 : 0);
        // The name field always fills 32 UTF-16 units. Cutting the name at 31 leaves at least one
        // zero to end it.
        for (int i = 0; i < 32; ++i)
            m_out.u16(i < std::min<qsizetype>(font.name.size(), 31) ? font.name[i].unicode() : 0);
        end();
    }
    void selectObject(int slot) override { handleRecord(EMR_SELECTOBJECT, slot); }
    void deleteObject(int slot) override { handleRecord(EMR_DELETEOBJECT, slot); }
    void setTextColor(QRgb color) override
    {
        begin(EMR_SETTEXTCOLOR);
        m_out.u32(MetafileColorRef(color));
        end();
    }
    void setBackground(bool opaque, QRgb color) override
    {
        begin(EMR_SETBKMODE);
        // Background mode 2 fills the gaps of text, hatches and broken lines with the background
        // colour; 1 leaves them transparent.
        m_out.u32(opaque ? 2 : 1);
        end();
        begin(EMR_SETBKCOLOR);
        m_out.u32(MetafileColorRef(color));
        end();
    }
    void intersectClip(const Edges &clip) override
    {
        begin(EMR_INTERSECTCLIPRECT);
        writeEdges(clip);
        end();
    }
    void line(QPoint from, QPoint to) override
    {
        // A line record holds only its end point and starts at the current position, so the move
        // has to come first.
        begin(EMR_MOVETOEX);
        writePoint(from);
        end();
        begin(EMR_LINETO);
        writePoint(to);
        end();
    }
    void rectangle(const Edges &edges) override { edgesRecord(EMR_RECTANGLE, edges); }
    void ellipse(const Edges &edges) override { edgesRecord(EMR_ELLIPSE, edges); }
    void roundRect(const Edges &edges, QSize corner) override
    {
        begin(EMR_ROUNDRECT);
        writeEdges(edges);
        m_out.i32(corner.width());
        m_out.i32(corner.height());
        end();
    }
    void polygon(std::span<const QPoint> points) override
    {
        begin(EMR_POLYGON);
        // boundsOf() reads the first point unconditionally, so the polygon must have at least one.
        writeEdges(boundsOf(points));
        m_out.u32(std::uint32_t(points.size()));
        for (const QPoint &p : points)
            writePoint(p);
        end();
    }
    void text(QPoint origin, std::span<const char16_t> characters,
              std::span<const std::int32_t> advances) override
    {
        // Both offsets count from the start of the record. The fixed part takes 76 bytes, then
        // come the characters, padded to a multiple of 4, then the advances. Three characters take
        // 6 bytes, padded to 8, so their advances start at 84. A reader expects one advance per
        // character.
        const auto count = std::uint32_t(characters.size());
        const std::uint32_t stringOffset = 76;
        const std::uint32_t advancesOffset = stringOffset + (count * 2 + 3) / 4 * 4;
        begin(EMR_EXTTEXTOUTW);
        writeEdges(Edges{0, 0, -1, -1}); // bounds not computed
        m_out.u32(1);                    // compatible graphics mode
        m_out.f32(0);
        m_out.f32(0);
        writePoint(origin);
        m_out.u32(count);
        m_out.u32(stringOffset);
        m_out.u32(0); // options
        writeEdges(Edges{0, 0, -1, -1});
        m_out.u32(advancesOffset);
        for (const char16_t c : characters)
            m_out.u16(c);
        // Must agree with the rounding in advancesOffset. It does because the header's 108 bytes
        // and the padding in end() start every record at a multiple of 4.
        m_out.padTo(4);
        for (const std::int32_t a : advances)
            m_out.i32(a);
        end();
    }
    void image(const Edges &edges, const QImage &picture) override
    {
        const QByteArray dib = deviceIndependentBitmap(picture);
        // The size of the record before the bitmap. The bitmap's info header follows directly and
        // the pixels come right after that, with no colour table between them.
        const std::uint32_t fixed = 80;
        begin(EMR_STRETCHDIBITS);
        writeEdges(edges);
        m_out.i32(edges.left);
        m_out.i32(edges.top);
        m_out.i32(0);
        m_out.i32(0);
        // The source is the whole picture in its own pixels; the size written after the raster
        // operation is the target's, so the picture is stretched to the edges.
        m_out.i32(picture.width());
        m_out.i32(picture.height());
        m_out.u32(fixed);
        m_out.u32(kBitmapInfoHeaderSize);
        m_out.u32(fixed + kBitmapInfoHeaderSize);
        m_out.u32(std::uint32_t(dib.size() - kBitmapInfoHeaderSize));
        m_out.u32(0); // colours are RGB values
        m_out.u32(kMetafileSourceCopy);
        m_out.i32(edges.right - edges.left);
        m_out.i32(edges.bottom - edges.top);
        m_out.append(dib);
        end();
    }

private:
    void begin(std::uint32_t type)
    {
        m_start = m_out.size();
        m_out.u32(type);
        m_out.u32(0); // the size, set by end()
    }
    void end()
    {
        // Padding comes before the size is patched in, because the stored size includes it.
        m_out.padTo(4);
        m_out.patch32(m_start + 4, std::uint32_t(m_out.size() - m_start));
        ++m_records;
    }
    void emptyRecord(std::uint32_t type)
    {
        begin(type);
        end();
    }
    // Handle 0 is the metafile itself.
    std::uint32_t handle(int slot)
    {
        // The count covers the reserved handle 0 as well: slot 3 gets handle 4 and raises the
        // count to at least 5.
        m_handles = std::max(m_handles, std::uint32_t(slot) + 2);
        return std::uint32_t(slot) + 1;
    }
    void handleRecord(std::uint32_t type, int slot)
    {
        begin(type);
        m_out.u32(handle(slot));
        end();
    }
    void edgesRecord(std::uint32_t type, const Edges &edges)
    {
        begin(type);
        writeEdges(edges);
        end();
    }
    void writePoint(QPoint p)
    {
        m_out.i32(p.x());
        m_out.i32(p.y());
    }
    void writeEdges(const Edges &e)
    {
        m_out.i32(e.left);
        m_out.i32(e.top);
        m_out.i32(e.right);
        m_out.i32(e.bottom);
    }
    static Edges boundsOf(std::span<const QPoint> points)
    {
        Edges b{points[0].x(), points[0].y(), points[0].x(), points[0].y()};
        for (const QPoint &p : points) {
            b.left = std::min(b.left, p.x());
            b.top = std::min(b.top, p.y());
            b.right = std::max(b.right, p.x());
            b.bottom = std::max(b.bottom, p.y());
        }
        return b;
    }

    void writeHeader()
    {
        LittleEndianBytes header;
        // The header is a record too but does not pass through end(), so it is counted here.
        ++m_records;
        // The frame in 0.01 mm, the reference device's size in its pixels and in mm.
        const auto hundredthsOfMm = [&](int units) {
            // At 600 units per inch a width of 1200 gives 5080; the frame and bounds are
            // inclusive, so 5079 and 1199 are stored as their right edges.
            return int(std::nearbyint(units * 2540.0 / m_unitsPerInch));
        };
        const auto micrometres = [&](int units) {
            return int(std::nearbyint(units * 25400.0 / m_unitsPerInch));
        };
        header.u32(EMR_HEADER);
        header.u32(kHeaderSize);
        header.i32(0);
        header.i32(0);
        header.i32(m_width - 1);
        header.i32(m_height - 1);
        header.i32(0);
        header.i32(0);
        header.i32(hundredthsOfMm(m_width) - 1);
        header.i32(hundredthsOfMm(m_height) - 1);
        header.u32(0x464D4520); // " EMF"
        header.u32(0x00010000);
        // The total is final here: the buffer already includes the header's reserved room and the
        // end record.
        header.u32(std::uint32_t(m_out.size()));
        header.u32(m_records);
        header.u16(std::uint16_t(std::max<std::uint32_t>(m_handles, 1)));
        header.u16(0);
        header.u32(0); // no description
        header.u32(0);
        header.u32(0); // no palette
        header.i32(m_width);
        header.i32(m_height);
        // Whole millimetres are coarse: 1200 units at 600 per inch are 50.8 mm, stored as 51. The
        // micrometres at the end of the header keep 50800.
        header.i32(int(std::nearbyint(m_width * 25.4 / m_unitsPerInch)));
        header.i32(int(std::nearbyint(m_height * 25.4 / m_unitsPerInch)));
        header.u32(0); // no pixel format
        header.u32(0);
        header.u32(0); // no OpenGL
        header.i32(micrometres(m_width));
        header.i32(micrometres(m_height));
        // Overwrites the reserved bytes in place, so the records behind them do not move.
        std::copy(header.data().cbegin(), header.data().cend(), m_out.data().begin());
    }

    LittleEndianBytes m_out;
    // Where the open record begins; end() needs it to find the size field 4 bytes further on.
    qsizetype m_start = 0;
    std::uint32_t m_records = 0;
    std::uint32_t m_handles = 1;
    int m_width = 0;
    int m_height = 0;
    int m_unitsPerInch = 600;
};

} // namespace

// The unit conversions divide by unitsPerInch, so it must not be 0.
QByteArray writeEmf(const Recording &recording, int unitsPerInch)
{
    EmfSink sink(recording, unitsPerInch);
    writeRecording(recording, sink);
    return sink.finish();
}

} // namespace plat
