// The EMF and placeable WMF writers: byte-exact files of a tiny recording, the
// structure of files of every operation, and the 16-bit limit of WMF coordinates.

#include "MetafileChecks.h"
#include "platform/gfx/EmfWriter.h"
#include "platform/gfx/RecordingCanvas.h"
#include "platform/gfx/WmfWriter.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

// An unset variable or an unreadable file gives an empty array, so the comparison in the test
// fails and prints the bytes that were written.
QByteArray fixture(const char *name)
{
    QFile file(qEnvironmentVariable("POLNAR_FIXTURES") + QStringLiteral("/metafiles/") +
               QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A line, a text run with its advances and a two-pixel bitmap.
plat::Recording tinyRecording()
{
    plat::Recording recording(600, 300);
    plat::RecordingCanvas canvas(recording, plat::RecordingCanvas::EventProcessing::Never);
    canvas.pen() = plat::Pen{plat::PenStyle::Solid, 3, qRgb(255, 0, 0)};
    canvas.moveTo(10, 20);
    canvas.lineTo(300, 20);
    canvas.font().name = QStringLiteral("Arial");
    canvas.font().size = 12;
    canvas.font().pixelsPerInch = 600;
    canvas.setBackgroundMode(plat::BackgroundMode::Transparent);
    // One advance for each of the three letters, so the widths come from here and not from an
    // installed font.
    const int advances[] = {50, 40, 45};
    canvas.textOut(20, 200, u"Kůň", advances);
    // Two different colours show a mistake in either order: swapped channels would turn blue into
    // red, and swapped pixels would put yellow first.
    QImage bitmap(2, 1, QImage::Format_RGB32);
    bitmap.setPixel(0, 0, qRgb(0, 0, 255));
    bitmap.setPixel(1, 0, qRgb(255, 255, 0));
    canvas.stretchDraw(QRect(400, 100, 100, 50), bitmap);
    return recording;
}

// Every kind of operation, a clip and a nested recording.
plat::Recording everyOperation(int width, int height)
{
    plat::Recording recording(width, height);
    plat::RecordingCanvas canvas(recording, plat::RecordingCanvas::EventProcessing::Never);
    canvas.pen() = plat::Pen{plat::PenStyle::Dash, 1, qRgb(0, 0, 128)};
    canvas.brush() = plat::Brush{plat::BrushStyle::Cross, qRgb(0, 128, 0)};
    canvas.rectangle(QRect(10, 10, 200, 100));
    canvas.roundRect(QRect(220, 10, 200, 100), 40, 40);
    canvas.brush().style = plat::BrushStyle::Clear;
    canvas.ellipse(QRect(430, 10, 100, 100));
    const QPoint triangle[] = {{10, 200}, {100, 120}, {190, 200}};
    canvas.polygon(triangle);
    // The clip is set and cleared around the turned text, so the file holds both changes with a
    // drawing between them.
    canvas.setClipRect(QRect(0, 0, 100, 100));
    canvas.font().escapement = 900;
    canvas.textOut(50, 90, u"Turned");
    canvas.clearClip();
    canvas.font().escapement = 0;
    canvas.font().style = plat::fsBold | plat::fsUnderline;
    // Placed from the far edges so that its coordinates grow with the recording: at a width of
    // 36000 it starts at 35800, beyond a signed 16-bit number, and fits only after the writer's
    // division by 2, as 17900.
    canvas.textOut(width - 200, height - 10, u"Far corner");
    auto nested = std::make_shared<plat::Recording>(20, 20);
    {
        plat::RecordingCanvas inner(*nested, plat::RecordingCanvas::EventProcessing::Never);
        inner.rectangle(QRect(2, 2, 16, 16));
    }
    // The 20 x 20 recording is stretched to twice its size, so the writers must scale what is
    // nested and not just move it.
    canvas.stretchDraw(QRect(300, 150, 40, 40), std::shared_ptr<const plat::Recording>(nested));
    return recording;
}

TEST(MetafileWriters, TinyRecordingGivesTheKnownBytes)
{
    const plat::Recording recording = tinyRecording();
    const QByteArray emf = plat::writeEmf(recording, 600);
    const QByteArray wmf = plat::writePlaceableWmf(recording, 600);
    // The structure checks name the broken field, which the long hex comparison below would not.
    EXPECT_TRUE(gfxtest::IsWellFormedEmf(emf, 600, 300));
    EXPECT_TRUE(gfxtest::IsWellFormedWmf(wmf));
    EXPECT_EQ(emf.toHex(' '), fixture("tiny.emf").toHex(' '));
    EXPECT_EQ(wmf.toHex(' '), fixture("tiny.wmf").toHex(' '));
    // The text as Windows-1250 bytes in the WMF and UTF-16 in the EMF.
    EXPECT_TRUE(wmf.contains(QByteArray("K\xf9\xf2", 3)));
    // The length is given because the high byte of K is zero, where a plain C string would end.
    // Each letter is two bytes, low byte first: ň, U+0148, is 48 01.
    EXPECT_TRUE(emf.contains(QByteArray("K\0o\x01\x48\x01", 6)));
}

TEST(MetafileWriters, EveryOperationMakesAWellFormedFile)
{
    // About an A4 page at 600 units per inch: 4956 / 600 = 8.26 and 7014 / 600 = 11.69 inches.
    // Both sides fit 16 bits, so the WMF keeps all 600 units.
    const plat::Recording recording = everyOperation(4956, 7014);
    EXPECT_TRUE(gfxtest::IsWellFormedEmf(plat::writeEmf(recording, 600), 4956, 7014));
    const QByteArray wmf = plat::writePlaceableWmf(recording, 600);
    EXPECT_TRUE(gfxtest::IsWellFormedWmf(wmf));
    EXPECT_EQ(gfxtest::u16At(wmf, 14), 600) << "units per inch";
    EXPECT_EQ(gfxtest::u16At(wmf, 10), 4956) << "bounding box right";
}

TEST(MetafileWriters, WmfTooLargeForSixteenBitsTakesFewerUnitsPerInch)
{
    struct Case {
        int width, height, divisor;
    };
    // The divisor is the smallest whole number that brings the longer side down to 32767. 65534 /
    // 2 is exactly 32767, while 65535 / 2 is just over and needs 3; 240000 / 7 = 34285 is still
    // too large, so 8.
    for (const Case c : {Case{32767, 100, 1}, Case{32768, 100, 2}, Case{100, 36000, 2}, Case{65534, 100, 2},
                         Case{65535, 100, 3}, Case{600 * 400, 100, 8}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(plat::wmfCoordinateDivisor(c.width, c.height, 600), c.divisor);
    }
    // A 60-inch-wide page at 600 units per inch.
    const plat::Recording wide = everyOperation(36000, 6000);
    const QByteArray wmf = plat::writePlaceableWmf(wide, 600);
    EXPECT_TRUE(gfxtest::IsWellFormedWmf(wmf));
    // Units per inch and the bounding box shrink by the same divisor 2, which keeps the printed
    // size: 18000 / 300 is still 60 inches.
    EXPECT_EQ(gfxtest::u16At(wmf, 14), 300) << "units per inch";
    EXPECT_EQ(gfxtest::u16At(wmf, 10), 18000) << "bounding box right";
}

} // namespace
