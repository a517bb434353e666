/*
 * Handlers are hung on a report and its operations are called directly, without printing anything.
 * Some handlers just record the call; others answer through a reference, such as the print flag or
 * the picture to fill. Paint boxes and picture files add conditions of their own: the size of the
 * drawing decides whether the handler runs, and a picture event takes the place of the template
 * folder.
 */
#include "report/engine/page/TMirelCanvas.h"
#include "report/engine/template/component/TSestava.h"

#include <QDir>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>

namespace
{

TEST(ReportEvents, OperationsFireTheirEvents)
{
    TSestava report;
    QStringList fired;
    // Makes a handler that writes down a fixed word. The word is captured by value, since the
    // parameter is gone when the handler runs, and the list by reference, so that the records
    // arrive in one place.
    const auto note = [&](const char *what) {
        return [&fired, what](TSestava &) { fired << QString::fromUtf8(what); };
    };
    report.OnVypoctiFunkce = note("functions");
    report.BeforePrintPreview = note("before");
    report.AfterPrintPreview = note("after");
    report.OnPreviewCustomEvent = [&](TSestava &, int page) { fired << QStringLiteral("page %1").arg(page); };
    report.OnTiskOddilu = [&](TSestava &, int code, bool &print) {
        fired << QStringLiteral("section %1").arg(code);
        // Just section 2 is refused, so both outcomes of the flag can be seen with one handler.
        print = code != 2;
    };
    report.OnTiskPrvku = [&](TSestavaD &, const TSiReportElement &element, bool &print) {
        fired << QStringLiteral("element %1").arg(element.Kind);
        print = false;
    };
    report.OnPreparePicture = [&](TSestava &, QImage &picture, int width, int height) {
        fired << QStringLiteral("picture %1x%2").arg(width).arg(height);
        picture = QImage(1, 1, QImage::Format_RGB32);
    };

    report.DoVypoctiFunkce();
    report.DoBeforePrintPreview();
    report.DoAfterPrintPreview();
    report.DoPreviewCustomEvent(4);
    bool print = true;
    report.DoTiskOddilu(*report.Sections.Get(3), print);
    EXPECT_TRUE(print);
    report.DoTiskOddilu(*report.Sections.Get(2), print);
    EXPECT_FALSE(print);
    TSiReportElement element(&report);
    element.Kind = TSiReportElement::kText;
    // Set back to true, because the section before it left false here and the check below would
    // pass even if the element handler did nothing.
    print = true;
    report.DoTiskPrvku(element, print);
    EXPECT_FALSE(print);
    QImage picture;
    // The size is what the report asks for. The handler here returns a 1 by 1 picture.
    report.DoPreparePicture(picture, 30, 20);
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(fired, (QStringList{"functions", "before", "after", "page 4", "section 3", "section 2",
                                  "element 1", "picture 30x20"}));

    // Without handlers nothing happens and nothing fails.
    TSestava quiet;
    // Starts as true and has to stay so: a missing handler leaves the flag as the caller set it.
    print = true;
    quiet.DoTiskOddilu(*quiet.Sections.Get(2), print);
    quiet.DoTiskPrvku(element, print);
    EXPECT_TRUE(print);
}

TEST(ReportEvents, PaintBoxDrawsAtItsZoomAndNotWithoutArea)
{
    TSestava report;
    std::vector<std::array<int, 4>> calls;
    report.OnPaintBox = [&](TSestavaD &, int index, int width, int height, TMirelCanvas &canvas) {
        calls.push_back({index, width, height, canvas.Resolution()});
    };
    // A box of 200 by 100 at zoom 3 is drawn as 600 by 300 at resolution 300, into a picture one
    // pixel smaller each way, 599 by 299. A 1 by 1 box at zoom 1 would leave a picture of 0 by 0,
    // so its handler is not called. At zoom 6, 800 by 1000 makes 28.8 million pixels and still
    // passes.
    const struct {
        int width, height, zoom;
        bool drawn;
    } cases[] = {
        {200, 100, 3, true},          {1, 1, 1, false},     {0, 100, 2, false},
        {-5, 100, 2, false},          {800, 1000, 6, true}, // 8 by 10 inches at the finest zoom
        {1000, 1000, 6, false},       // 36 million pixels are too many for one picture a record
        {INT_MAX, INT_MAX, 6, false}, // its size in 64 bits does not fit a picture
    };
    for (const auto &c : cases) {
        calls.clear();
        TSiReportElement box(&report);
        box.LoadFromLine(
            QStringLiteral("T,13,7,0,0,%1,%2,,1,0,0,0,15,%3").arg(c.width).arg(c.height).arg(c.zoom));
        box.DrawPaintBox();
        ASSERT_EQ(calls.size(), c.drawn ? 1u : 0u) << c.width;
        // Stops the test when the picture is missing, since the checks below read through it.
        ASSERT_EQ(bool(box.PaintBoxPicture), c.drawn) << c.width;
        if (c.drawn) {
            EXPECT_EQ(calls[0], (std::array<int, 4>{7, c.width * c.zoom, c.height * c.zoom, 100 * c.zoom}));
            EXPECT_EQ(box.PaintBoxPicture->width(), c.width * c.zoom - 1);
            EXPECT_EQ(box.PaintBoxPicture->height(), c.height * c.zoom - 1);
        }
    }
}

TEST(ReportEvents, PicturesComeFromTheEventsOrTheTemplateFolder)
{
    QTemporaryDir dir;
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath(QStringLiteral("logo.png"))));
    // The upper case extension has to be found too. The folder named like a picture and the text
    // file below must stay out of the list.
    ASSERT_TRUE(red.save(dir.filePath(QStringLiteral("foto.JPG")), "JPG"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("slozka.png")));
    QFile text(dir.filePath(QStringLiteral("popis.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));

    TSestava report;
    report.ReportDirIgnore = false;
    report.SetReportDir(dir.path());
    report.SetReportName(QStringLiteral("a"));
    QStringList items;
    report.GetPictureList(items);
    // Sorted, so that the check does not depend on the order in which the folder is read.
    items.sort();
    EXPECT_EQ(items, (QStringList{QStringLiteral("foto.JPG"), QStringLiteral("logo.png")}));
    QImage picture;
    EXPECT_TRUE(report.LoadPicture(QStringLiteral("logo.png"), picture));
    EXPECT_EQ(picture.size(), QSize(4, 2));
    EXPECT_FALSE(report.LoadPicture(QStringLiteral("chybi.png"), picture));
    // The variable still held the logo from the load before; a failed load empties it.
    EXPECT_TRUE(picture.isNull());

    QStringList asked;
    report.OnNactiObraz = [&](TSestava &, const QString &name, QImage &into) {
        asked << name;
        into = QImage(9, 9, QImage::Format_RGB32);
        // The picture is filled in either way, so it is the return value that decides whether a
        // name is accepted.
        return name == QStringLiteral("b.png");
    };
    report.OnNactiSeznamObrazu = [](TSestava &, QStringList &list) { list << QStringLiteral("z události"); };
    // The list handler appends, so the names from the folder have to go first. With the handler
    // set, the folder's files are not listed.
    items.clear();
    report.GetPictureList(items);
    EXPECT_EQ(items, QStringList{QStringLiteral("z události")});
    TSiReportElement element(&report);
    // The quoted text is a list of candidates tried in turn, each by its plain name and then with
    // the template folder in front. "a.png" fails both ways, "b.png" is accepted at once, and so
    // the event is asked three times.
    element.LoadFromLine(QStringLiteral("T,11,0,0,0,10,10,,1,0,0,0,15,0,\"a.png,b.png\""));
    EXPECT_EQ(element.PictureFile, QStringLiteral("b.png"));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("a.png"), dir.path() + QStringLiteral("/a.png"),
                                  QStringLiteral("b.png")}));
}

} // namespace
