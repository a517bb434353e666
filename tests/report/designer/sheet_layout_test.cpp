/*
 * Checks the geometry of the design sheet without a designer window: how TPapir stacks its bands,
 * scales them and keeps their elements. Sheet supplies five fixed bands numbered 0 to 4, and group
 * bands added later take the numbers from 5 up, so a band's number is not its place in print
 * order. Heights consist of an area that scales with the zoom and a caption strip that does not,
 * and the sheet is one pixel larger than its bands. Moving or removing an element changes the size
 * of its band and sheet, while hiding a band needs an explicit LayoutBands().
 */
#include "FakeOwner.h"
#include "report/designer/TOddil.h"
#include "report/designer/TPapir.h"
#include "report/designer/TPolSkupE.h"
#include "report/designer/TSesPrvek.h"

#include <QWidget>
#include <climits>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// The owner is declared before the paper because the paper is constructed from it and must be
// destroyed first.
struct Sheet {
    Sheet()
    {
        for (int i = 0; i < 5; ++i)
            paper.CreateBand(i);
        paper.SetPageWidth(726);
    }
    // The number is taken before the group joins the list, so the first group is 0. Visibility is
    // set before AddGroupBands() creates the bands, and the list owns the group, so the returned
    // reference is good while the list keeps it.
    TPolSkupE &addGroup(bool visible = true)
    {
        auto group = std::make_unique<TPolSkupE>();
        group->GroupNo = groups.Count();
        group->HeaderVisible = visible;
        group->FooterVisible = visible;
        TPolSkupE &added = *groups.Add(std::move(group));
        paper.AddGroupBands(added);
        return added;
    }
    std::vector<int> tops() const
    {
        // In print order: the fixed bands and the groups' bands as the sheet stacks them.
        std::vector<int> found;
        for (int i = 0; i < paper.BandCount(); ++i)
            found.push_back(paper.GetBand(i)->y());
        return found;
    }

    FakeOwner owner;
    TPapir paper{owner};
    TListSkupinE groups;
};

} // namespace

TEST(SheetLayout, StacksBandsInPrintOrderAndHiddenBandsTakeNoRoom)
{
    Sheet sheet;
    TPolSkupE &first = sheet.addGroup();
    TPolSkupE &second = sheet.addGroup();
    auto top = [&](int index) { return sheet.paper.GetBand(index)->y(); };
    // Report start, page head, head 1, head 2, body, end 2, end 1, report end, page foot.
    EXPECT_EQ(top(0), 0);
    // A fixed band is 59 pixels high and a group band 40. Five and four of them make 295 + 160 =
    // 455, and one more pixel gives the sheet's 456.
    EXPECT_EQ(top(1), 59);
    EXPECT_EQ(first.HeaderBand->y(), 118);
    EXPECT_EQ(second.HeaderBand->y(), 158);
    EXPECT_EQ(top(2), 198);
    EXPECT_EQ(second.FooterBand->y(), 257);
    EXPECT_EQ(first.FooterBand->y(), 297);
    EXPECT_EQ(top(3), 337);
    EXPECT_EQ(top(4), 396);
    EXPECT_EQ(sheet.paper.height(), 456);

    // Hiding alone does not move the other bands, so the layout is run by hand. The sheet then
    // loses exactly the 59 pixels of the page head.
    sheet.paper.GetBand(1)->hide();
    sheet.paper.LayoutBands();
    EXPECT_EQ(sheet.paper.height(), 397);
    EXPECT_EQ(first.HeaderBand->y(), 59);

    // Takes away both bands of the group, 2 * 40 pixels, and clears the group's pointers to them
    // so that nothing reaches a band that is gone.
    sheet.paper.RemoveGroupBands(second);
    EXPECT_EQ(sheet.paper.BandCount(), 7);
    EXPECT_EQ(second.HeaderBand, nullptr);
    EXPECT_EQ(sheet.paper.height(), 397 - 80);
}

TEST(SheetLayout, ZoomScalesSheetBandsAndElements)
{
    Sheet sheet;
    sheet.addGroup(false);
    sheet.paper.SetZoom(2.0f);
    EXPECT_EQ(sheet.paper.width(), 1452);
    for (int i = 0; i < sheet.paper.BandCount(); ++i) {
        EXPECT_EQ(sheet.paper.GetBand(i)->width(), 1451) << i;
        EXPECT_EQ(sheet.paper.GetBand(i)->BandWidth, 726) << i;
    }
    // Only the area above the caption strip grows: 59 is 43 + 16, so at double zoom a band is 2 *
    // 43 + 16 = 102. BandWidth stays in unscaled units while the widget's width follows the zoom.
    EXPECT_EQ(sheet.paper.GetBand(0)->height(), 102);
    EXPECT_EQ(sheet.paper.height(), 5 * 102 + 1);

    auto *element = new TSesPrvek(sheet.owner);
    element->SetElement(&sheet.owner.newElement());
    element->SetElementX(25);
    element->SetElementY(125);
    element->SetElementWidth(363);
    element->SetElementHeight(50);
    sheet.paper.AddElement(sheet.paper.GetBand(2), element);
    // Pixels are rounded to the nearest whole number, with halves going to the even one: at 0.5
    // the left edge 12.5 becomes 12 but the width 181.5 becomes 182, and at 1.5 the left edge 37.5
    // becomes 38. Rounding halves up would miss several of these rows.
    const struct {
        float zoom;
        QRect geometry;
    } cases[] = {{0.32f, QRect(8, 40, 116, 16)},
                 {0.5f, QRect(12, 62, 182, 25)},
                 // 0.83 is a 32-bit factor just below 0.83: 50 units give 41.4999 pixels.
                 {0.83f, QRect(21, 104, 301, 41)},
                 {1.5f, QRect(38, 188, 544, 75)},
                 {3.0f, QRect(75, 375, 1089, 150)}};
    for (const auto &c : cases) {
        sheet.paper.SetZoom(c.zoom);
        EXPECT_EQ(element->PixelRect(), c.geometry) << c.zoom;
    }
}

TEST(SheetLayout, BandsCarryTheirCaptionsAndColours)
{
    Sheet sheet;
    sheet.addGroup();
    sheet.addGroup();
    // Positions follow creation, so a group's end comes right after its start here although the
    // body prints between them. Captions count groups from 1 while the list counts from 0.
    const struct {
        int position;
        const char *caption;
        QColor color;
    } cases[] = {{0, "Začátek sestavy", Qt::blue},  {1, "Hlava stránky", Qt::magenta},
                 {2, "Tělo sestavy", Qt::red},      {3, "Konec sestavy", Qt::blue},
                 {4, "Pata stránky", Qt::magenta},  {5, "Začátek skupiny 1", Qt::black},
                 {6, "Konec skupiny 1", Qt::black}, {7, "Začátek skupiny 2", Qt::black},
                 {8, "Konec skupiny 2", Qt::black}};
    for (const auto &c : cases) {
        const TOddil *band = sheet.paper.GetBand(c.position);
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->Index, c.position);
        EXPECT_EQ(band->Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(band->CaptionColor(), c.color) << c.caption;
    }
    // Numbers just outside the range give null rather than a failure, so callers can probe for a
    // band.
    EXPECT_EQ(sheet.paper.GetBand(9), nullptr);
    EXPECT_EQ(sheet.paper.GetBand(-1), nullptr);
    EXPECT_EQ(sheet.groups.GetGroup(-1), nullptr);
    EXPECT_EQ(sheet.groups.ItemText(1), QStringLiteral("Skupina 2"));
}

TEST(SheetElements, KeepOneListPerBandInStackingOrder)
{
    Sheet sheet;
    TOddil *body = sheet.paper.GetBand(2);
    std::vector<TSesPrvek *> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(new TSesPrvek(sheet.owner));
        made.back()->SetElement(&sheet.owner.newElement());
        sheet.paper.AddElement(body, made.back());
    }
    // A band that does not belong to the sheet is refused: the element is neither counted nor
    // found. Both objects live on the stack, so the sheet must not take charge of them.
    TOddil stray(sheet.owner);
    TSesPrvek ignored(sheet.owner);
    sheet.paper.AddElement(&stray, &ignored);
    EXPECT_EQ(sheet.paper.ElementCount(), 3);
    EXPECT_EQ(sheet.paper.FindBand(&ignored), nullptr);

    // True moves the element to the end of its band's list and false to the start, giving the
    // orders 1, 2, 0 and then 0, 1, 2.
    sheet.paper.ReorderElement(made[0], true);
    EXPECT_EQ(body->GetElement(2), made[0]);
    sheet.paper.ReorderElement(made[0], false);
    EXPECT_EQ(body->GetElement(0), made[0]);

    // Removing only takes the element out of the lists; the caller then owns it and deletes it.
    // Deleting first would leave the sheet with a dangling pointer.
    sheet.paper.RemoveElement(made[1]);
    EXPECT_EQ(body->ElementCount(), 2);
    EXPECT_EQ(sheet.paper.FindBand(made[1]), nullptr);
    delete made[1];
    sheet.paper.FreeBandElements(body);
    EXPECT_EQ(body->ElementCount(), 0);
    EXPECT_EQ(sheet.paper.ElementCount(), 0);
}

// An element beyond the printable width widens every band and the sheet to show it,
// one below its band's caption strip lengthens that band under the strip; the area
// outside is grey, and the sheet comes back when the element does.
TEST(SheetLayout, ElementsBeyondTheirBandWidenTheSheetAndLengthenTheBand)
{
    Sheet sheet;
    TOddil *body = sheet.paper.GetBand(TOddil::kBody);
    auto *element = new TSesPrvek(sheet.owner);
    element->SetElement(&sheet.owner.newElement());
    element->SetElementWidth(100);
    element->SetElementHeight(20);
    sheet.paper.AddElement(body, element);
    // Changing X and Y alone does not move the control. Setting its zoom again, even to the same
    // value, recomputes the place and makes band and sheet adapt.
    const auto place = [&](int x, int y) {
        element->SetElementX(x);
        element->SetElementY(y);
        element->SetZoom(sheet.paper.Zoom());
    };
    // Counts the pixels that have exactly the grey of the area outside, as painted by the body
    // band itself.
    const auto outside = [&](QRect area) {
        const QImage image = body->grab(area).toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == qRgb(224, 224, 224);
        return count;
    };

    place(700, 10);
    // The element ends at 700 + 100 = 800, which becomes the width of every band; the sheet is
    // again one pixel wider.
    EXPECT_EQ(sheet.paper.width(), 801);
    for (int i = 0; i < sheet.paper.BandCount(); ++i)
        EXPECT_EQ(sheet.paper.GetBand(i)->width(), 800) << i;
    EXPECT_EQ(body->height(), 59);
    // Half is asked for, not all, because the element itself crosses this area: it takes 20 of the
    // 43 rows and leaves 23 for the grey.
    EXPECT_GT(outside(QRect(726, 0, 74, 43)), 74 * 43 / 2);
    EXPECT_EQ(outside(QRect(0, 0, 700, 43)), 0);

    place(10, 100);
    EXPECT_EQ(sheet.paper.width(), 726);
    // The band ends where the element does, at 100 + 20 = 120, without adding the strip again,
    // since the strip stays at its usual height and the element lies below it.
    EXPECT_EQ(body->height(), 120);
    EXPECT_EQ(sheet.paper.GetBand(TOddil::kReportEnd)->y(), body->y() + 120);
    EXPECT_EQ(body->grab(QRect(300, 43, 1, 1)).toImage().pixel(0, 0), qRgb(0, 0, 0)); // the strip's top line
    EXPECT_GT(outside(QRect(120, 59, 600, 61)), 600 * 61 / 2);

    sheet.paper.SetZoom(2.0f);
    EXPECT_EQ(body->height(), 240);
    place(10, 10);
    EXPECT_EQ(body->height(), 102);
    EXPECT_EQ(sheet.paper.height(), 5 * 102 + 1);
    place(800, 10);
    // The right edge scales as a whole: (800 + 100) * 2 = 1800, plus the extra pixel. Once the
    // element is removed the width returns to 726 * 2 = 1452.
    EXPECT_EQ(sheet.paper.width(), 1801);
    sheet.paper.RemoveElement(element);
    delete element;
    EXPECT_EQ(sheet.paper.width(), 1452);
}

TEST(SheetLayout, HundredsOfBandsAtTheGreatestHeightStackWithinWhatAWidgetCanBe)
{
    Sheet sheet;
    for (int g = 0; g < 200; ++g) {
        TPolSkupE &group = sheet.addGroup();
        // Set directly on the bands, so it takes effect only with the SetZoom() below. Summing 400
        // such heights in an int would overflow, which the loop would notice as a top that jumps
        // back.
        group.HeaderBand->BandHeight = INT_MAX;
        group.FooterBand->BandHeight = INT_MAX;
    }
    sheet.paper.SetZoom(3.0f);
    int previous = 0;
    for (int index : sheet.paper.PrintOrder()) {
        const int top = sheet.paper.GetBand(index)->y();
        // Equal tops are allowed because every band past the limit ends up at the same greatest
        // position.
        EXPECT_GE(top, previous) << "band " << index;
        EXPECT_LE(top, QWIDGETSIZE_MAX) << "band " << index;
        previous = top;
    }
    // The first group's head follows the page head; the rest lie as far down as a widget goes.
    EXPECT_EQ(sheet.paper.GetBand(5)->y(), sheet.paper.GetBand(1)->y() + sheet.paper.GetBand(1)->height());
    EXPECT_EQ(sheet.paper.GetBand(5)->height(), QWIDGETSIZE_MAX);
    EXPECT_EQ(sheet.paper.height(), QWIDGETSIZE_MAX);
}
