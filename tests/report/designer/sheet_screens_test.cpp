/*
 * Paints and handles the design sheet with elements of many kinds, first with sensible values at
 * three zooms and then with extreme ones. DesignSheet builds the bands and places elements through
 * add(), and grab() forces the painting code to run without anyone looking at a screen. The second
 * test mostly passes by surviving: it paints, drags and resizes elements with zero, negative and
 * huge values, then loads equally bad values into the settings dialog.
 */
#include "ElementPoint.h"
#include "FakeOwner.h"
#include "platform/ui/ScriptedPrompter.h"
#include "report/designer/TOddil.h"
#include "report/designer/TPapir.h"
#include "report/designer/TPolSkupE.h"
#include "report/designer/TSesPrvek.h"
#include "report/designer/TSestKonfigDlg.h"
#include "report/engine/template/TSiReportElement.h"
#include "tests/report/engine/template/TestReport.h"
#include "tests/report/engine/ui/UiTestSupport.h"

#include <QFile>
#include <QScrollArea>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>

namespace
{

struct DesignSheet {
    // The five fixed bands must come first so that they get the numbers 0 to 4. The two groups
    // follow with 5 to 8, and fill() uses 5 and 6, the head and foot of the first group.
    DesignSheet()
    {
        for (int i = 0; i < 5; ++i)
            paper.CreateBand(i);
        paper.SetPageWidth(726);
        for (int g = 0; g < 2; ++g) {
            auto group = std::make_unique<TPolSkupE>();
            group->GroupNo = g;
            group->HeaderVisible = group->FooterVisible = true;
            paper.AddGroupBands(*groups.Add(std::move(group)));
        }
    }
    // Kind and geometry are written before the sheet receives the control, so it is placed with
    // its final size at once. The returned reference is the live element, through which callers
    // add the text, pen or picture that its kind needs.
    TSiReportElement &add(int band, int kind, int x, int y, int w, int h)
    {
        auto *control = new TSesPrvek(owner);
        control->SetElement(&owner.newElement(&report));
        TSiReportElement &e = *control->Element();
        e.Kind = kind;
        e.X = x;
        e.Y = y;
        e.Width = w;
        e.Height = h;
        e.Font.name = QStringLiteral("DejaVu Sans");
        paper.AddElement(paper.GetBand(band), control);
        return e;
    }
    // Every kind of element on the bands, the body with a grid.
    void fill()
    {
        add(0, TSiReportElement::kText, 200, 5, 320, 30).Text = QStringLiteral("Nadpis sestavy");
        add(1, TSiReportElement::kFieldLabel, 10, 10, 150, 20);
        add(1, TSiReportElement::kLine, 0, 35, 726, 3).Options = 8;
        TSiReportElement &value = add(2, TSiReportElement::kFieldValue, 10, 5, 150, 20);
        value.Value.Text = QStringLiteral("Hodnota");
        add(2, TSiReportElement::kParameter, 170, 5, 100, 20);
        add(2, TSiReportElement::kSystemValue, 280, 5, 100, 20).SourceIndex = 3;
        add(2, TSiReportElement::kFunctionValue, 390, 5, 100, 20);
        add(3, TSiReportElement::kRectangle, 10, 5, 100, 30).BrushColor = qRgb(192, 192, 192);
        add(3, TSiReportElement::kRoundRectangle, 120, 5, 100, 30).PenWidth = 3;
        add(3, TSiReportElement::kEllipse, 230, 5, 100, 30).Zoom = 6;
        TSiReportElement &picture = add(4, TSiReportElement::kPicture, 10, 2, 40, 38);
        picture.Picture = std::make_unique<QImage>(20, 20, QImage::Format_RGB32);
        picture.Picture->fill(Qt::darkRed);
        TSiReportElement &code = add(4, TSiReportElement::kBarcode, 60, 2, 200, 38);
        code.PenStyle = 14;
        code.PenWidth = 12;
        code.Value.Text = QStringLiteral("400638133393");
        add(4, TSiReportElement::kPaintBox, 270, 2, 60, 38);
        add(5, TSiReportElement::kDetail, 0, 0, 726, 20);
        add(6, TSiReportElement::kText, 10, 2, 200, 20).Text = QStringLiteral("Skupina 2");
        paper.GetBand(2)->SetGrid(true, true, 8, 8);
    }

    FakeOwner owner;
    TestReport report;
    TPapir paper{owner};
    TListSkupinE groups;
};

} // namespace

TEST(DesignSheet, ShowsEveryKindAtEachZoom)
{
    DesignSheet sheet;
    sheet.fill();
    QScrollArea area;
    // setWidget() hands the paper to the scroll area, which would delete it in its destructor. The
    // paper is a member of the sheet, so takeWidget() has to take it back before the area goes out
    // of scope.
    area.setWidget(&sheet.paper);
    area.resize(1500, 1000);
    area.show();
    for (float zoom : {0.5f, 1.0f, 2.0f}) {
        sheet.paper.SetZoom(zoom);
        EXPECT_EQ(sheet.paper.width(), int(726 * zoom));
        // Element 0 is the title, the first one added to band 0. Truncating is good enough for the
        // expected values at these zooms: the only fraction is 5 * 0.5 = 2.5, which also rounds to
        // 2.
        EXPECT_EQ(sheet.paper.GetElement(0)->PixelRect(),
                  QRect(int(200 * zoom), int(5 * zoom), int(320 * zoom), int(30 * zoom)));
        const QImage image = sheet.paper.grab().toImage();
        // Samples every second pixel both ways, a quarter of the picture. The bound is only a
        // floor that a blank sheet would miss; it does not judge how the elements look.
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 100;
        EXPECT_GT(dark, 200) << zoom;
        saveScreenshot(sheet.paper, QStringLiteral("designer-sheet-%1").arg(int(zoom * 100)));
    }
    area.takeWidget();
}

TEST(DesignSheet, BadValuesNeitherCrashNorOverflow)
{
    DesignSheet sheet;
    TOddil *body = sheet.paper.GetBand(2);
    const int sizes[] = {0, -40, INT_MAX};
    for (int size : sizes) {
        TSiReportElement &e = sheet.add(2, TSiReportElement::kRoundRectangle, size, size, size, size);
        e.Font.size = -1000;
        e.PenWidth = size;
        // This element is created without a report, so painting it must not rely on one. It goes
        // through the kinds 1 to 15 and is removed and deleted before the next size.
        auto *reportless = new TSesPrvek(sheet.owner);
        reportless->SetElement(&sheet.owner.newElement());
        sheet.paper.AddElement(body, reportless);
        for (int kind = 1; kind <= 15; ++kind) {
            reportless->Element()->Kind = kind;
            reportless->Element()->Width = reportless->Element()->Height = 40;
            // The fields were written directly, so the control has to be told of the change and
            // its rectangle recomputed before the grab asks for that area.
            reportless->ElementChanged();
            reportless->SetZoom(1.0f);
            body->grab(reportless->PixelRect());
        }
        sheet.paper.RemoveElement(reportless);
        delete reportless;
        TSiReportElement &text = sheet.add(2, TSiReportElement::kText, 0, 0, size, size);
        text.Font.size = -1000;
        text.Text = QStringLiteral("Text");
    }
    // From here on the body is as tall as an int allows, so the zoom loop lays out and paints
    // against that limit as well.
    body->BandHeight = INT_MAX;
    for (float zoom : {0.32f, 3.0f}) {
        sheet.paper.SetZoom(zoom);
        for (int i = 0; i < sheet.paper.ElementCount(); ++i) {
            TSesPrvek *control = sheet.paper.GetElement(i);
            EXPECT_LE(control->PixelRect().width(), QWIDGETSIZE_MAX);
            EXPECT_GE(control->PixelRect().width(), 0);
            // Only a corner of 40 by 40 is painted, because a picture of a whole element could be
            // as large as a widget may be in both directions.
            control->Band()->grab(QRect(control->PixelRect().topLeft(), QSize(40, 40)));
            QTest::mousePress(control->Band(), Qt::LeftButton, {}, onElement(control, {2, 2}));
            QTest::mouseMove(control->Band(), onElement(control, {30, 30}));
            QTest::mouseRelease(control->Band(), Qt::LeftButton, {}, onElement(control, {30, 30}));
            // 1e30 is far beyond what an int holds, and converting it unchecked would be
            // undefined. The moved and resized elements stay that way, so the second zoom begins
            // with positions already pushed to the extreme.
            control->MoveBy(1e30f, -1e30f);
            control->SizeBy(-1e30f, 1e30f);
        }
    }
    // A grid drawn by adding the step would never finish with 0 or a negative step, and a column
    // count below 1 invites a bad division; painting and clicking go through both.
    for (float step : {0.0f, -8.0f}) {
        body->SetGrid(true, true, step, step);
        body->ColumnCount = -3;
        body->grab(QRect(0, 0, 200, 60));
        QTest::mouseClick(body, Qt::LeftButton, {}, {30, 30});
    }
    // Back at zoom 1 pixels equal units. The grid still has the step -8 from the loop, replaced by
    // 8, so the click at 33, 17 snaps to 4 * 8 = 32 and 2 * 8 = 16.
    sheet.paper.SetZoom(1.0f);
    sheet.owner.armedTool = 1;
    QTest::mouseClick(body, Qt::LeftButton, {}, {33, 17});
    EXPECT_EQ(sheet.owner.only(Note::Design, 130).back(), designNote(130, 32, 16)); // a step below 1 is 8

    // A colour outside the palette and a huge font in the settings file.
    QTemporaryDir dir;
    TestReport report;
    report.IniFileName = dir.filePath(QStringLiteral("RizaDAD.ini"));
    QFile file(report.IniFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Oddily]\r\nImplBarvaFontu=99\r\nImplVyskaFontu=-1000\r\nImplSirka=2147483647\r\n");
    // Closing flushes the text to disk; otherwise the dialog could read an empty file and show
    // defaults.
    file.close();
    TSestKonfigDlg dialog;
    dialog.LoadSettings(report);
    // An unknown colour number falls back to black, and the size of -1000 comes out as 720. The
    // final grab paints the dialog after the greatest possible element width has been loaded.
    EXPECT_EQ(dialog.SesLabel->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(dialog.SampleFont().size, 720);
    dialog.grab();
}
