/*
 * Checks what the designer draws by reading single pixels and recorded drawing operations. The
 * fixture builds a sheet of five bands and puts elements on the body band. Most tests grab the
 * band into an image, which makes it paint at once; the moved-element test reads the screen
 * instead, because there the repaint requests themselves are on trial. Pen widths, corner sizes
 * and the need for clipping are checked on recordings made by RecordElement without a sheet.
 */
#include "FakeOwner.h"
#include "report/designer/ElementRecording.h"
#include "report/designer/TOddil.h"
#include "report/designer/TPapir.h"
#include "report/designer/TSesPrvek.h"
#include "report/engine/template/TSiReportElement.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kSilver = qRgb(192, 192, 192);

// Rebuilds the colour from its three channels with full alpha, so it equals the qRgb constants
// whatever alpha the image format returns.
QRgb pixel(const QImage &image, int x, int y)
{
    return qRgb(qRed(image.pixel(x, y)), qGreen(image.pixel(x, y)), qBlue(image.pixel(x, y)));
}

class Painting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The bands must exist before the page width is set and the body band is looked up.
        for (int i = 0; i < 5; ++i)
            paper.CreateBand(i);
        paper.SetPageWidth(726);
        body = paper.GetBand(TOddil::kBody);
    }
    TSesPrvek *addElement(int kind, int x, int y, int w, int h)
    {
        auto *made = new TSesPrvek(owner);
        // The element data has to be attached first, as the lines below write through Element().
        // Position and size are set before the paper receives the element.
        made->SetElement(&owner.newElement());
        made->Element()->Kind = kind;
        made->Element()->X = x;
        made->Element()->Y = y;
        made->Element()->Width = w;
        made->Element()->Height = h;
        paper.AddElement(body, made);
        return made;
    }
    // The element as its band shows it.
    QImage shown(const TSesPrvek *e) const { return body->grab(e->PixelRect()).toImage(); }

    // Declared before the paper, which is built on it, so that it also outlives the paper.
    FakeOwner owner;
    TPapir paper{owner};
    TOddil *body = nullptr;
};

} // namespace

TEST_F(Painting, EachSelectionStateHasItsMarks)
{
    TSesPrvek *e = addElement(0, 10, 10, 50, 20);
    const struct {
        bool focused, selected;
        QRgb corner, insideCorner, middleGrip, centre;
    } cases[] = {
        {false, false, kSilver, kWhite, kWhite, kWhite}, // outline only
        {true, false, kGrey, kGrey, kGrey, kWhite},      // eight filled grips
        {false, true, kGrey, kWhite, kWhite, kWhite},    // four hollow corners
        {true, true, kGrey, kGrey, kWhite, kWhite},      // four filled corners
    };
    // The element is 50 by 20 pixels, so (0, 0) and (49, 19) are opposite corners, (2, 2) and (47,
    // 17) lie inside their grips, and (24, 2) is in the middle of the top edge, where only a
    // focused element that is not selected has a grip.
    for (const auto &c : cases) {
        e->Focused = c.focused;
        e->Selected = c.selected;
        const QImage image = shown(e);
        ASSERT_EQ(image.size(), QSize(50, 20));
        EXPECT_EQ(pixel(image, 0, 0), c.corner) << c.focused << c.selected;
        EXPECT_EQ(pixel(image, 49, 19), c.corner) << c.focused << c.selected;
        EXPECT_EQ(pixel(image, 2, 2), c.insideCorner) << c.focused << c.selected;
        EXPECT_EQ(pixel(image, 47, 17), c.insideCorner) << c.focused << c.selected;
        EXPECT_EQ(pixel(image, 24, 2), c.middleGrip) << c.focused << c.selected;
        EXPECT_EQ(pixel(image, 25, 10), c.centre) << c.focused << c.selected;
    }
    e->Selected = true;
    e->Focused = false;
    const QImage hollow = shown(e);
    // A corner grip covers pixels 0 to 4 each way: (4, 4) is its far border and (5, 5) is already
    // outside it.
    EXPECT_EQ(pixel(hollow, 4, 4), kGrey);
    EXPECT_EQ(pixel(hollow, 5, 5), kWhite);
}

// What the shown sheet has on screen after the window system's repaints: a moved
// element repaints the area it left and the area it took, and nothing else is asked.
TEST_F(Painting, AMovedElementLeavesNoTraceOnTheShownSheet)
{
    TSesPrvek *e = addElement(TSiReportElement::kRectangle, 10, 10, 40, 20);
    e->Element()->BrushColor = qRgb(0, 0, 255);
    paper.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&paper));
    // Reads the pixels really on screen. A grab of the band would paint it afresh and hide a
    // missing repaint request. Pending events are processed first so that requested repaints
    // happen, and the point is mapped to the paper because that is the window captured.
    const auto onScreen = [this](QPoint bandPoint) {
        QApplication::processEvents();
        const QPoint at = body->mapTo(&paper, bandPoint);
        return pixel(paper.screen()->grabWindow(paper.winId()).toImage(), at.x(), at.y());
    };
    // The element covers x 10 to 50. Moved by 100 it covers 110 to 150, so (30, 20) must turn
    // white and (130, 20) blue.
    EXPECT_EQ(onScreen({30, 20}), qRgb(0, 0, 255));
    e->MoveBy(100, 0);
    EXPECT_EQ(onScreen({30, 20}), kWhite);
    EXPECT_EQ(onScreen({130, 20}), qRgb(0, 0, 255));
    e->Focused = true;
    e->Update();
    EXPECT_EQ(onScreen({110, 10}), kGrey); // the filled top-left grip
}

TEST_F(Painting, BandPaintsItsElementsBackToFront)
{
    TSesPrvek *back = addElement(TSiReportElement::kRectangle, 10, 10, 40, 20);
    TSesPrvek *front = addElement(TSiReportElement::kRectangle, 30, 15, 40, 20);
    back->Element()->BrushColor = qRgb(255, 0, 0);
    front->Element()->BrushColor = qRgb(0, 0, 255);
    // Takes in only the 43 rows of the sheet, without the strip below it.
    const QRect area(0, 0, 100, 43);
    // The rectangles overlap from x 30 to 50 and y 15 to 30. (40, 20) lies in that overlap and
    // shows which is on top, while (60, 30) belongs only to the second one and stays blue in
    // either order.
    EXPECT_EQ(pixel(body->grab(area).toImage(), 40, 20), qRgb(0, 0, 255));
    paper.ReorderElement(front, false);
    const QImage image = body->grab(area).toImage();
    EXPECT_EQ(pixel(image, 40, 20), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(image, 60, 30), qRgb(0, 0, 255));
}

TEST_F(Painting, BandShowsGridStripColumnsAndCaption)
{
    body->SetGrid(true, false, 8, 8);
    QImage image = body->grab().toImage();
    ASSERT_EQ(image.size(), QSize(725, 59));
    int dots = 0;
    for (int y = 0; y < 43; ++y)
        for (int x = 0; x < image.width(); ++x)
            dots += pixel(image, x, y) == qRgb(255, 0, 0);
    // The dots start one step in, not at the edge: x from 8 to 720 gives 90 columns and y from 8
    // to 40 gives 5 rows, so 90 * 5 = 450.
    EXPECT_EQ(dots, 450);
    EXPECT_EQ(pixel(image, 8, 8), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(image, 720, 40), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(image, 9, 8), kWhite);

    // The strip takes the 16 rows below the sheet, 43 to 58. It is sampled at x = 600, well clear
    // of the caption on the left.
    const struct {
        int y;
        QRgb color;
    } strip[] = {{43, kBlack}, {44, kWhite}, {50, kSilver}, {57, kGrey}, {58, kBlack}};
    for (const auto &line : strip)
        EXPECT_EQ(pixel(image, 600, line.y), line.color) << line.y;
    int captionPixels = 0;
    // Letter edges may be blended, so the caption is found by counting mostly red pixels and not
    // by an exact colour.
    for (int y = 45; y < 57; ++y)
        for (int x = 5; x < 100; ++x)
            captionPixels += qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 100;
    EXPECT_GT(captionPixels, 20); // "Tělo sestavy" in red

    body->SetGrid(false, false, 8, 8);
    body->ColumnCount = 3;
    // Each column is 248 - 20 = 228 wide, so the first gap runs from x 228 to 247 and the second
    // column starts at 248, where the strip has its divider.
    body->ColumnGap = 20; // pitch (726 + 20) div 3 = 248
    image = body->grab().toImage();
    EXPECT_EQ(pixel(image, 100, 0), kWhite);
    EXPECT_EQ(pixel(image, 230, 0), kSilver); // the gap: white and silver
    EXPECT_EQ(pixel(image, 231, 0), kWhite);
    EXPECT_EQ(pixel(image, 250, 0), kSilver); // further columns: grey and silver
    EXPECT_EQ(pixel(image, 251, 0), kGrey);
    EXPECT_EQ(pixel(image, 722, 1), kGrey);
    // By the pattern an odd x + y would be grey here, as at (722, 1), so white shows that the
    // column shading has ended.
    EXPECT_EQ(pixel(image, 724, 1), kWhite);  // the last two pixels stay light
    EXPECT_EQ(pixel(image, 248, 50), kBlack); // the divider in the strip
    EXPECT_EQ(pixel(image, 247, 50), kGrey);
    EXPECT_EQ(pixel(image, 249, 50), kWhite);
}

TEST_F(Painting, BackgroundLiesAtItsPlaceOnThePageScaledByTheZoom)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The band starts 30 units down the page: the offset moves the page's picture up.
    body->SetBackground(&picture, QRect(100, 40, 60, 20), QPoint(0, -30));
    paper.SetZoom(2.0f);
    // On the page the picture covers x 100 to 160 and y 40 to 60. The offset brings y to 10 to 30,
    // and the zoom of 2 makes it x 200 to 320 and y 20 to 60. The first two points lie inside, the
    // others just left of it, above it and right of it.
    const QImage image = body->grab().toImage();
    EXPECT_EQ(pixel(image, 210, 30), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(image, 318, 48), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(image, 198, 30), kWhite);
    EXPECT_EQ(pixel(image, 210, 18), kWhite);
    EXPECT_EQ(pixel(image, 322, 30), kWhite);
}

TEST_F(Painting, DetailShowsAsHatching)
{
    TSesPrvek *e = addElement(TSiReportElement::kDetail, 0, 0, 60, 30);
    const QImage image = shown(e);
    int black = 0, white = 0;
    // Leaves out a border of three pixels, so the outline of the element does not count as
    // hatching.
    for (int y = 3; y < 27; ++y)
        for (int x = 3; x < 57; ++x) {
            black += pixel(image, x, y) == kBlack;
            white += pixel(image, x, y) == kWhite;
        }
    EXPECT_GT(black, 100);
    EXPECT_GT(white, black); // a hatch, not a fill
}

TEST_F(Painting, PensAndCornersFollowTheZoom)
{
    TSesPrvek *frame = addElement(TSiReportElement::kRectangle, 0, 0, 100, 50);
    frame->Element()->PenWidth = 3;
    paper.SetZoom(2.0f);
    ASSERT_EQ(frame->PixelRect().size(), QSize(200, 100));
    const QImage image = shown(frame);
    // Just inside the silver outline of an unselected element.
    for (QPoint onBorder : {QPoint(1, 50), QPoint(198, 50), QPoint(100, 1), QPoint(100, 98)})
        EXPECT_EQ(pixel(image, onBorder.x(), onBorder.y()), kBlack) << onBorder.x() << ',' << onBorder.y();
    // The pen is 5 pixels wide at this zoom, so the seventh pixel from either side, x = 6 or 193
    // of 200, is already past the border.
    EXPECT_EQ(pixel(image, 6, 50), kWhite);
    EXPECT_EQ(pixel(image, 193, 50), kWhite);

    // All the pen widths here fit 1 + (penWidth - 1) * zoom: width 3 at zoom 2 gives 5, width 2 at
    // zoom 3 gives 4, and width 1 stays 1 at any zoom. A corner of -1 marks shapes without rounded
    // corners.
    const struct {
        int kind, penWidth, height;
        float zoom;
        int pen, corner;
    } cases[] = {{TSiReportElement::kRectangle, 3, 50, 2.0f, 5, -1},
                 {TSiReportElement::kLine, 2, 50, 3.0f, 4, -1},
                 {TSiReportElement::kRectangle, 1, 50, 0.5f, 1, -1},
                 {TSiReportElement::kRoundRectangle, 1, 300, 2.0f, 1, 80},
                 {TSiReportElement::kRoundRectangle, 3, 50, 2.0f, 5, 48},
                 {TSiReportElement::kRoundRectangle, 1, 50, 0.5f, 1, 12}};
    for (const auto &c : cases) {
        TSiReportElement e(nullptr);
        e.Kind = c.kind;
        e.Width = 100;
        e.Height = c.height;
        e.PenWidth = c.penWidth;
        e.Options = 15;
        const auto recording = RecordElement(e, c.zoom);
        ASSERT_NE(recording, nullptr);
        ASSERT_FALSE(recording->pens().empty());
        EXPECT_EQ(recording->pens().back().width, c.pen) << c.kind << " at " << c.zoom;
        for (const plat::RecordedOp &op : recording->operations()) {
            // op.ref is the index of the corner size in points(). In the rows with -1, any
            // RoundRect operation would fail the comparison.
            if (op.kind == plat::OpKind::RoundRect) {
                EXPECT_EQ(recording->points()[op.ref].x(), c.corner) << c.zoom;
            }
        }
    }
}

// Text that keeps clear of its element's edges is replayed without a clip; whatever
// may reach past them is clipped to the element on the band.
TEST_F(Painting, OnlyDrawingsThatMayReachPastTheEdgesAreClipped)
{
    const auto setUp = [](TSiReportElement &e, int kind, int height) {
        e.Kind = kind;
        e.Width = 200;
        e.Height = height;
        e.Options = kind == TSiReportElement::kRectangle ? 15 : 0;
        e.Font.name = QStringLiteral("DejaVu Sans");
        e.Font.size = 10;
        e.Text = QStringLiteral("Přehled");
    };
    // The cases vary one thing at a time from the first: less height, an angle, another kind. Each
    // change alone is enough to call for a clip.
    const struct {
        int kind, height, angle;
        bool inside;
    } cases[] = {{TSiReportElement::kText, 30, 0, true},
                 {TSiReportElement::kText, 8, 0, false}, // the line is taller than the element
                 {TSiReportElement::kText, 30, 900, false},
                 {TSiReportElement::kRectangle, 30, 0, false}};
    for (const auto &c : cases) {
        TSiReportElement e(nullptr);
        setUp(e, c.kind, c.height);
        e.Angle = c.angle;
        const auto recording = RecordElement(e, 1.0f);
        ASSERT_NE(recording, nullptr);
        EXPECT_EQ(DrawsInside(*recording), c.inside) << c.kind << ' ' << c.height << ' ' << c.angle;
    }

    TSesPrvek *low = addElement(TSiReportElement::kText, 10, 5, 200, 8);
    setUp(*low->Element(), TSiReportElement::kText, 8);
    low->Element()->X = 10;
    low->Element()->Y = 5;
    // The same low text now goes through the band. The element covers y 5 to 13, so its dark
    // pixels are counted in rows 6 to 11, and from row 14 to the end of the sheet everything must
    // stay white.
    const QImage image = body->grab(QRect(0, 0, 300, 43)).toImage();
    int inside = 0, below = 0;
    for (int x = 11; x < 209; ++x) {
        for (int y = 6; y < 12; ++y)
            inside += qGray(image.pixel(x, y)) < 128;
        for (int y = 14; y < 43; ++y)
            below += pixel(image, x, y) != kWhite;
    }
    EXPECT_GT(inside, 5);
    EXPECT_EQ(below, 0);
}

TEST_F(Painting, TinyOrHugeElementsShowOnlyTheirMarks)
{
    // Only the width changes; the height of 40 is ordinary, so one unusable dimension is enough
    // for RecordElement to return null instead of a recording. A width of 1 is already too small.
    for (int size : {0, 1, -5, 2000000}) {
        TSiReportElement e(nullptr);
        e.Kind = TSiReportElement::kRectangle;
        e.Width = size;
        e.Height = 40;
        EXPECT_EQ(RecordElement(e, 1.0f), nullptr) << size;
    }
}
