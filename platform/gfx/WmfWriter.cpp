/*
 * Turns a Recording into the bytes of a placeable Windows metafile. writePlaceableWmf() passes a
 * WmfSink to writeRecording(), and the sink's drawing methods append records to one buffer.
 * Coordinates in the file are 16 bits wide, so a divisor chosen at construction scales down the
 * lengths and positions of the drawing. finish() comes last: it closes the record list and puts
 * the two headers in front, since their object count, total size and largest record are known only
 * then.
 */
#include "platform/gfx/WmfWriter.h"

#include "platform/gfx/MetafileBytes.h"
#include "platform/gfx/MetafileSink.h"
#include "platform/text/cp1250.h"

#include <algorithm>
#include <cmath>

namespace plat
{

namespace
{

// These numbers go into the file as they stand, so they are fixed by the format and cannot be
// renumbered.
enum WmfFunction : std::uint16_t {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_SETBKMODE = 0x0102,
    META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DELETEOBJECT = 0x01F0,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_ROUNDRECT = 0x061C,
    META_EXTTEXTOUT = 0x0A32,
    META_STRETCHDIB = 0x0F43,
};

// The largest signed 16-bit value, the limit for a coordinate in the file.
constexpr int kLargest = 32767;
// The length of the standard header that finish() writes: six 16-bit and two 32-bit fields, less
// one 16-bit field counted twice nowhere, come to nine words.
constexpr int kMetaHeaderWords = 9;

// A record is opened with begin(), filled and closed with end(). Records cannot be nested, as only
// one start position is remembered. Parameters are mostly written last to first compared with the
// matching Windows drawing call.
class WmfSink : public MetafileSink
{
public:
    // The units per inch shrink with the coordinates, so the picture keeps its physical size:
    // 60000 units at 1440 per inch get divisor 2 and are written as 30000 at 720. The window and
    // alignment records go first because the drawing records after them depend on them.
    WmfSink(const Recording &recording, int unitsPerInch)
        : m_divisor(wmfCoordinateDivisor(recording.width(), recording.height(), unitsPerInch)),
          m_unitsPerInch(unitsPerInch / m_divisor), m_width(scaled(recording.width())),
          m_height(scaled(recording.height()))
    {
        begin(META_SETWINDOWORG);
        m_out.i16(0);
        m_out.i16(0);
        end();
        begin(META_SETWINDOWEXT);
        m_out.i16(std::int16_t(m_height));
        m_out.i16(std::int16_t(m_width));
        end();
        begin(META_SETTEXTALIGN);
        m_out.u16(kMetafileAlignBaseline);
        end();
    }

    // To be called once, after all drawing, since it adds the end record to the buffer.
    QByteArray finish()
    {
        begin(META_EOF);
        end();

        LittleEndianBytes file;
        // The placeable header: ten words followed by their checksum. Its bounding box runs from
        // 0, 0 to the scaled width and height.
        file.u32(0x9AC6CDD7);
        file.u16(0);
        file.i16(0);
        file.i16(0);
        file.i16(std::int16_t(m_width));
        file.i16(std::int16_t(m_height));
        file.u16(std::uint16_t(m_unitsPerInch));
        file.u32(0);
        std::uint16_t checksum = 0;
        // The checksum is the exclusive or of the ten words written so far, so it must be taken
        // before anything more is appended. Words are put together low byte first; the casts to
        // unsigned keep a byte above 127 from spreading its sign into the high byte.
        for (int i = 0; i < 10; ++i)
            checksum ^=
                std::uint16_t(std::uint8_t(file.data()[2 * i]) | std::uint8_t(file.data()[2 * i + 1]) << 8);
        file.u16(checksum);

        file.u16(1); // in memory
        file.u16(kMetaHeaderWords);
        file.u16(0x0300);
        // Counted in words and without the placeable header: 200 bytes of records give 9 + 100 =
        // 109. The division is exact because end() pads records to whole words.
        file.u32(std::uint32_t(kMetaHeaderWords + m_out.size() / 2));
        file.u16(std::uint16_t(m_objects));
        file.u32(m_largestRecord);
        file.u16(0);
        file.append(m_out.data());
        return file.data();
    }

    void saveDc() override
    {
        begin(META_SAVEDC);
        end();
    }
    void restoreDc() override
    {
        begin(META_RESTOREDC);
        // A negative number counts back from the current state, so -1 is the state saved last.
        m_out.i16(-1);
        end();
    }
    void createPen(int slot, const Pen &pen) override
    {
        used(slot);
        begin(META_CREATEPENINDIRECT);
        // The numeric value of the style is written directly, so the values of PenStyle are part
        // of the file format.
        m_out.u16(std::uint16_t(pen.style));
        // A pen that draws at all stays at least one unit wide.
        m_out.i16(std::int16_t(pen.width > 0 ? std::max(1, scaled(pen.width)) : 0));
        // The file stores the pen width as a point, of which only the x counts.
        m_out.i16(0);
        m_out.u32(MetafileColorRef(pen.color));
        end();
    }
    void createBrush(int slot, const Brush &brush) override
    {
        used(slot);
        begin(META_CREATEBRUSHINDIRECT);
        const auto style = std::uint16_t(brush.style);
        // Styles 0 and 1 are written as they are. From 2 on they are hatches, written as style 2
        // with the hatch number apart: 5 becomes style 2 with hatch 3.
        m_out.u16(style < 2 ? style : 2);
        m_out.u32(MetafileColorRef(brush.color));
        m_out.u16(style < 2 ? 0 : style - 2);
        end();
    }
    void createFont(int slot, const RecordedFont &font) override
    {
        used(slot);
        begin(META_CREATEFONTINDIRECT);
        // A negative height asks for the height of the characters without internal leading. It is
        // kept at 1 or more because 0 would select a default size.
        m_out.i16(std::int16_t(-std::max(1, scaled(font.height))));
        m_out.i16(0);
        // Written twice, for the line of text and for the single characters, so that both turn
        // together.
        m_out.i16(std::int16_t(font.escapement));
        m_out.i16(std::int16_t(font.escapement));
        m_out.i16(font.style & fsBold ? 700 : 400);
        m_out.u8(font.style & fsItalic ? 1 : 0);
        m_out.u8(font.style & fsUnderline ? 1 : 0);
        m_out.u8(font.style & fsStrikeOut ? 1 : 0);
        m_out.u8(std::uint8_t(font.charset));
        m_out.u8(0);
        m_out.u8(0);
        m_out.u8(0);
        m_out.u8(font.fixedPitch ? 1 : 0);
        // The name field is 32 bytes long; cutting the name to 31 leaves room for at least one
        // closing zero.
        QByteArray name = toCp1250(font.name).left(31);
        name.resize(32, '\0');
        m_out.append(name);
        end();
    }
    void selectObject(int slot) override { slotRecord(META_SELECTOBJECT, slot); }
    void deleteObject(int slot) override { slotRecord(META_DELETEOBJECT, slot); }
    void setTextColor(QRgb color) override
    {
        begin(META_SETTEXTCOLOR);
        m_out.u32(MetafileColorRef(color));
        end();
    }
    void setBackground(bool opaque, QRgb color) override
    {
        begin(META_SETBKMODE);
        m_out.u16(opaque ? 2 : 1);
        end();
        begin(META_SETBKCOLOR);
        m_out.u32(MetafileColorRef(color));
        end();
    }
    void intersectClip(const Edges &clip) override { edgesRecord(META_INTERSECTCLIPRECT, clip); }
    // The line record holds only an end point, so the start is set by a separate move record
    // before it.
    void line(QPoint from, QPoint to) override
    {
        begin(META_MOVETO);
        writePoint(from, true);
        end();
        begin(META_LINETO);
        writePoint(to, true);
        end();
    }
    void rectangle(const Edges &edges) override { edgesRecord(META_RECTANGLE, edges); }
    void ellipse(const Edges &edges) override { edgesRecord(META_ELLIPSE, edges); }
    // The corner's height and width come before the edges, which keeps the whole parameter list in
    // reverse order.
    void roundRect(const Edges &edges, QSize corner) override
    {
        begin(META_ROUNDRECT);
        m_out.i16(coordinate(corner.height()));
        m_out.i16(coordinate(corner.width()));
        writeEdgesReversed(edges);
        end();
    }
    void polygon(std::span<const QPoint> points) override
    {
        begin(META_POLYGON);
        m_out.i16(std::int16_t(points.size()));
        for (const QPoint &p : points)
            writePoint(p, false);
        end();
    }
    void text(QPoint origin, std::span<const char16_t> characters,
              std::span<const std::int32_t> advances) override
    {
        // The record pairs its advances with bytes, so the conversion has to give one byte per
        // character.
        const QByteArray bytes = toCp1250(
            QStringView(reinterpret_cast<const QChar *>(characters.data()), qsizetype(characters.size())));
        begin(META_EXTTEXTOUT);
        writePoint(origin, true);
        m_out.i16(std::int16_t(bytes.size()));
        m_out.u16(0); // no options, so no rectangle
        m_out.append(bytes);
        // Text of odd length gets a filler byte, because the advances must start on a word
        // boundary.
        m_out.padTo(2);
        // Each advance rounded at its end, so that the run keeps its length.
        std::int64_t along = 0;
        int placed = 0;
        for (const std::int32_t a : advances) {
            // With divisor 2, advances 5, 5, 5 end at 2.5, 5 and 7.5, rounded to 2, 5 and 8, and
            // are written as 2, 3, 3. Rounded singly they would be 2, 2, 2 and the run would be
            // two units short.
            along += a;
            const int next = scaled(along);
            m_out.i16(std::int16_t(next - placed));
            placed = next;
        }
        end();
    }
    void image(const Edges &edges, const QImage &picture) override
    {
        begin(META_STRETCHDIB);
        m_out.u32(kMetafileSourceCopy);
        m_out.u16(0); // colours are RGB values
        // The source size is in the image's own pixels and therefore not scaled, unlike the target
        // extent and position further down.
        m_out.i16(std::int16_t(picture.height()));
        m_out.i16(std::int16_t(picture.width()));
        m_out.i16(0);
        m_out.i16(0);
        m_out.i16(coordinate(edges.bottom - edges.top));
        m_out.i16(coordinate(edges.right - edges.left));
        m_out.i16(coordinate(edges.top));
        m_out.i16(coordinate(edges.left));
        m_out.append(deviceIndependentBitmap(picture));
        end();
    }

private:
    // Rounds to the nearest unit; under the default rounding mode a half goes to the even
    // neighbour.
    int scaled(std::int64_t units) const { return int(std::nearbyint(double(units) / m_divisor)); }
    std::int16_t coordinate(int units) const
    {
        // Without the clamp a point far outside would wrap to the other side when cut to 16 bits:
        // 40000 would turn into -25536.
        return std::int16_t(std::clamp(scaled(units), -kLargest, kLargest));
    }

    // Slots count from 0, so the highest slot used plus one is the size of the object table a
    // reader needs: slot 3 means 4 objects.
    void used(int slot) { m_objects = std::max(m_objects, slot + 1); }

    void begin(std::uint16_t function)
    {
        m_start = m_out.size();
        m_out.u32(0); // the size in words, set by end()
        m_out.u16(function);
    }
    // Sizes count whole words including the size and function fields, so a record without
    // parameters has 6 bytes and size 3. The largest one is noted for the header.
    void end()
    {
        m_out.padTo(2);
        const auto words = std::uint32_t((m_out.size() - m_start) / 2);
        m_out.patch32(m_start, words);
        m_largestRecord = std::max(m_largestRecord, words);
    }
    void slotRecord(std::uint16_t function, int slot)
    {
        begin(function);
        m_out.u16(std::uint16_t(slot));
        end();
    }
    // Windows metafiles keep the y before the x.
    void writePoint(QPoint p, bool yFirst)
    {
        if (yFirst) {
            m_out.i16(coordinate(p.y()));
            m_out.i16(coordinate(p.x()));
        } else {
            // Only polygon() asks for this order, as its points are stored x first.
            m_out.i16(coordinate(p.x()));
            m_out.i16(coordinate(p.y()));
        }
    }
    // Bottom, right, top, left: the order of the parameters in the file.
    void writeEdgesReversed(const Edges &e)
    {
        m_out.i16(coordinate(e.bottom));
        m_out.i16(coordinate(e.right));
        m_out.i16(coordinate(e.top));
        m_out.i16(coordinate(e.left));
    }
    void edgesRecord(std::uint16_t function, const Edges &edges)
    {
        begin(function);
        writeEdgesReversed(edges);
        end();
    }

    // The order of these four matters: members are initialised as declared, and the three after
    // the divisor are computed from it.
    int m_divisor;
    int m_unitsPerInch;
    int m_width;
    int m_height;
    LittleEndianBytes m_out;
    // Where the open record begins in m_out; end() writes the size there.
    qsizetype m_start = 0;
    int m_objects = 0;
    std::uint32_t m_largestRecord = 0;
};

} // namespace

// Finds the smallest whole divisor of unitsPerInch that brings the longer side within 16 bits, so
// as little precision as possible is lost and the units per inch stay a whole number.
int wmfCoordinateDivisor(int width, int height, int unitsPerInch)
{
    const int largest = std::max(width, height);
    // The rounded test is needed beside the integer one: 65535 / 2 is 32767 in integers, but
    // 32767.5 rounds to 32768, which no longer fits.
    for (int divisor = 1; divisor < unitsPerInch; ++divisor)
        if (unitsPerInch % divisor == 0 && largest / divisor <= kLargest &&
            std::nearbyint(double(largest) / divisor) <= kLargest)
            return divisor;
    // No smaller divisor was enough, so the file gets one unit per inch, the coarsest scale
    // allowed here.
    return unitsPerInch;
}

QByteArray writePlaceableWmf(const Recording &recording, int unitsPerInch)
{
    WmfSink sink(recording, unitsPerInch);
    writeRecording(recording, sink);
    return sink.finish();
}

} // namespace plat
