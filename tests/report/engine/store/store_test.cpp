// The page store on hand-built pages, checked on what a rendered page recorded:
// drawing order, the geometry of every kind at the page scale, which text routine
// draws a text, and the store's page operations.

#include "StoreTestSupport.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/store/ReportOutput.h"
#include "tests/report/engine/page/PageSetupGuard.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

using plat::OpKind;

namespace
{

// Members are built in declaration order and destroyed in reverse, so the guard is in place before
// the builder's store exists and outlasts it. Keep that order: a store takes its sheet size from
// the page setup when it is created.
class PageStore : public ::testing::Test
{
protected:
    PageSetupGuard guard;
    StoreBuilder b;
};

QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

std::vector<int> edgesOf(const plat::RecordedOp &op)
{
    return {op.a, op.b, op.c, op.d};
}

TEST_F(PageStore, DrawsPaintBoxesThenGraphicsThenTextsByTheirFlags)
{
    // B is the first element placed and the last one drawn. Among the texts, as among the
    // rectangles, the newest comes first: placed B, A, C, drawn C, A, B.
    b.element(TSiReportElement::kText, 0, 0, 100, 20).TextFlags = 16;
    b.place(*b.elements.back(), QStringLiteral("B"));
    b.text(0, 30, QStringLiteral("A"));
    b.place(b.element(TSiReportElement::kRectangle, 10, 10, 10, 10));
    b.place(b.element(TSiReportElement::kRectangle, 20, 20, 10, 10));
    TSiReportElement &box = b.element(TSiReportElement::kPaintBox, 0, 100, 50, 50);
    b.place(box).SetPicture(picture(5, 5));
    b.text(0, 60, QStringLiteral("C"));

    const TStranaPrvku &page = *b.store.GetPage(0);
    ASSERT_EQ(page.Count(), 6);
    // The paint box was the fifth element placed, yet it already has index 0 before anything is
    // rendered. The page sorts elements as it takes them in, not while drawing.
    EXPECT_EQ(page.GetElement(0)->Element, &box);
    // SelectPage has to come before PageMetafile: it renders the page whose recording PageMetafile
    // then returns.
    b.store.SelectPage(0);
    const plat::Recording &rec = b.store.PageMetafile();
    // Only the three kinds that stand for the placed elements are collected, so other recorded
    // operations cannot upset the comparison.
    std::vector<OpKind> drawn;
    for (const plat::RecordedOp &op : rec.operations())
        if (op.kind == OpKind::Image || op.kind == OpKind::Rectangle || op.kind == OpKind::Text)
            drawn.push_back(op.kind);
    EXPECT_EQ(drawn, std::vector<OpKind>({OpKind::Image, OpKind::Rectangle, OpKind::Rectangle, OpKind::Text,
                                          OpKind::Text, OpKind::Text}));
    // The left edge tells the two rectangles apart: 20 x 6 = 120 for the second, 10 x 6 = 60 for
    // the first.
    const auto rects = opsOf(rec, OpKind::Rectangle);
    EXPECT_EQ(rects[0].a, 120) << "R2, added last, first";
    EXPECT_EQ(rects[1].a, 60);
    EXPECT_EQ(textsOf(rec), QStringList({"C", "A", "B"}));
}

TEST_F(PageStore, ShapesAtThePageScale)
{
    TSiReportElement &line = b.element(TSiReportElement::kLine, 10, 20, 100, 50);
    line.PenWidth = 3;
    // One bit for each side of the box. In TextFrameSidesAreOneUnitBlack bit 2 gives the top and
    // bit 8 the bottom.
    line.Options = 1 | 2 | 4 | 8;
    b.place(line);
    b.store.SelectPage(0);
    const plat::Recording &rec = b.store.PageMetafile();
    ASSERT_EQ(rec.pens().size(), 1u);
    // Only the part of the width above 1 is scaled, so a pen of width 1 stays one unit wide at any
    // scale. The count of one pen also shows that the four sides share it.
    EXPECT_EQ(rec.pens()[0].width, 13) << "Round((3 - 1) x 6) + 1";
    const auto lines = opsOf(rec, OpKind::Line);
    // The insets use the pen width as given, 3, and not the scaled 13. The sides run head to tail:
    // each starts where the one before ended, and the last ends at (61, 418), where the first
    // began.
    ASSERT_EQ(lines.size(), 4u);
    // Pulled in from (60, 120, 660, 420) by 3 div 2 at left and top, (3 + 1) div 2 at right and bottom.
    EXPECT_EQ(edgesOf(lines[0]), std::vector<int>({61, 418, 61, 121})) << "left side, upward";
    EXPECT_EQ(edgesOf(lines[1]), std::vector<int>({61, 121, 658, 121})) << "top side";
    EXPECT_EQ(edgesOf(lines[2]), std::vector<int>({658, 121, 658, 418})) << "right side";
    EXPECT_EQ(edgesOf(lines[3]), std::vector<int>({658, 418, 61, 418})) << "bottom side, leftward";
}

TEST_F(PageStore, LineDiagonalsAndShapesFollowTheirOptions)
{
    TSiReportElement &cross = b.element(TSiReportElement::kLine, 0, 0, 100, 100);
    // These bits ask for the two diagonals and an inscribed ellipse. No side bit is set, so the
    // page's only Line operations are the diagonals.
    cross.Options = 16 | 32 | 64;
    b.place(cross);
    TSiReportElement &round = b.element(TSiReportElement::kRoundRectangle, 0, 0, 300, 200);
    round.PenWidth = 1;
    b.place(round);
    TSiReportElement &flat = b.element(TSiReportElement::kRoundRectangle, 0, 300, 300, 40);
    flat.PenWidth = 0; // no outline
    flat.Zoom = 2;     // horizontal hatch
    b.place(flat);
    b.place(b.element(TSiReportElement::kEllipse, 100, 100, 50, 50));
    b.store.SelectPage(0);
    const plat::Recording &rec = b.store.PageMetafile();

    // A RoundRect operation keeps its corner size in the recording's points table, and ref is the
    // index into it.
    const auto rounds = opsOf(rec, OpKind::RoundRect);
    ASSERT_EQ(rounds.size(), 2u);
    // Latest added first: the 0.4-inch-high one, then the 2-inch-high one.
    EXPECT_EQ(rec.points()[rounds[0].ref], QPoint(120, 120)) << "half the height when below 0.4 inch";
    // The corner is half the height, capped at 240 units. A height of 40 is 240 units, and half of
    // that, 120, is used; a height of 200 is 1200 units, and its half, 600, is cut to 240.
    EXPECT_EQ(rec.points()[rounds[1].ref], QPoint(240, 240)) << "at most 0.4 inch";
    // The brush and pen tables serve the whole page, so these checks look for a matching entry
    // anywhere and do not depend on its position.
    EXPECT_TRUE(std::any_of(rec.brushes().begin(), rec.brushes().end(), [](const plat::Brush &brush) {
        return brush.style == plat::BrushStyle::Horizontal;
    }));
    // For a shape, a pen width of 0 means a clear pen. A text frame differs: its pen has width 0
    // too but is solid.
    EXPECT_TRUE(std::any_of(rec.pens().begin(), rec.pens().end(),
                            [](const plat::Pen &pen) { return pen.style == plat::PenStyle::Clear; }));
    EXPECT_EQ(opsOf(rec, OpKind::Ellipse).size(), 2u) << "the ellipse and the line's inscribed one";
    // The corners fit the inset rule with a pen width of 1: 1 div 2 = 0 at left and top, (1 + 1)
    // div 2 = 1 at right and bottom, so 600 becomes 599.
    const auto diagonals = opsOf(rec, OpKind::Line);
    ASSERT_EQ(diagonals.size(), 2u);
    EXPECT_EQ(edgesOf(diagonals[0]), std::vector<int>({0, 599, 599, 0})) << "rising";
    EXPECT_EQ(edgesOf(diagonals[1]), std::vector<int>({0, 0, 599, 599})) << "falling";
}

TEST_F(PageStore, FieldPictureIsFramedAroundTheFittedPicture)
{
    TSiReportElement &field = b.element(TSiReportElement::kFieldValue, 0, 0, 100, 100);
    field.Options = 1 | 2 | 4 | 8 | 16 | 32; // frame, stretch, keep aspect
    field.PenColor = qRgb(255, 0, 0);
    b.place(field).SetPicture(picture(200, 100));
    b.store.SelectPage(0);
    const plat::Recording &rec = b.store.PageMetafile();

    const auto images = opsOf(rec, OpKind::Image);
    ASSERT_EQ(images.size(), 1u);
    // The box is 600 x 600 units and the picture 200 x 100. Filling the width needs a factor of 3,
    // filling the height 6; the smaller one keeps the whole picture inside, giving 600 x 300.
    EXPECT_EQ(edgesOf(images[0]), std::vector<int>({0, 0, 600, 300}));
    const auto lines = opsOf(rec, OpKind::Line);
    ASSERT_EQ(lines.size(), 4u);
    // The bottom of the frame is at 300, the picture's edge, not at the box's 600. Unlike the
    // sides of a line element, these are not pulled in for the pen.
    EXPECT_EQ(edgesOf(lines[0]), std::vector<int>({0, 300, 0, 0}));
    EXPECT_EQ(edgesOf(lines[3]), std::vector<int>({600, 300, 0, 300}));
    ASSERT_FALSE(rec.pens().empty());
    EXPECT_EQ(rec.pens().back().width, 1);
    // The report is given the full 600 x 600 box, so a handler can prepare a picture for the space
    // available and not for the size that fitting later yields.
    EXPECT_EQ(b.report.prepared, (std::vector<std::pair<int, int>>{{600, 600}}))
        << "the application sees the element's box before fitting";
}

TEST_F(PageStore, PictureWithoutPictureOrFileDrawsNothing)
{
    TSiReportElement &field = b.element(TSiReportElement::kFieldValue, 0, 0, 100, 100);
    // All four frame sides are requested, yet nothing at all may be recorded: without a picture
    // the frame is left out too.
    field.Options = 15;
    b.place(field).SetPictureFile(QString()); // a picture field, but no picture
    TSiReportElement &file = b.element(TSiReportElement::kPicture, 0, 0, 100, 100);
    b.place(file).SetPictureFile(QStringLiteral("missing.bmp")); // the template could not load it
    b.store.SelectPage(0);
    EXPECT_EQ(b.store.PageMetafile().operationCount(), 0u);

    // The printed element refers to its template element, so a picture set after placing is still
    // found. The page must be selected again, because the earlier recording does not change by
    // itself.
    file.Picture = std::make_unique<QImage>(picture(10, 20));
    b.store.SelectPage(0);
    const auto images = opsOf(b.store.PageMetafile(), OpKind::Image);
    ASSERT_EQ(images.size(), 1u) << "the template's picture, when it has one";
    // Without the stretch option the box's 600 x 600 is ignored: 10 x 20 pixels at the page scale
    // give 60 x 120.
    EXPECT_EQ(edgesOf(images[0]), std::vector<int>({0, 0, 60, 120})) << "natural size, left";
}

TEST_F(PageStore, TextRoutineFollowsAngleLinesAndPitch)
{
    // Turned: the font carries the angle.
    TSiReportElement &turned = b.text(0, 0, QStringLiteral("T"));
    // The angle is set after the text was placed and still counts, since template properties are
    // read when the page is rendered. It appears in the font as 900, in tenths of a degree.
    turned.Angle = 90;
    // A single-line box with a pitch: one character per pitch.
    TSiReportElement &pitched = b.text(0, 100, QStringLiteral("MiM"));
    pitched.Pitch = 20;
    // A printer-resident font is drawn as Courier New with its own line grid.
    TSiReportElement &roman = b.text(0, 200, QStringLiteral("R"));
    roman.Font.name = QStringLiteral("Roman 12cpi");
    // Laid-out lines: only the range shown.
    TSiReportElement &multi = b.element(TSiReportElement::kText, 0, 300, 300, 100);
    multi.SetMultiline(true);
    TVystPrvek &withLines = b.place(multi, QStringLiteral("one\ntwo\nthree"));
    TRadky lines;
    // The last argument is the number of characters in the line, its line break included: "one\n"
    // is 4, "two\n" is 4 and "three" is 5, together the 13 characters of the text.
    lines.AddLine(0, 1200, 0, 4);
    lines.AddLine(0, 1200, 0, 4);
    lines.AddLine(0, 1200, 0, 5);
    // Six positions are enough for the longest line: five characters and the edge after the last.
    for (int i = 0; i < 3; ++i)
        lines.GetLine(i).Positions = {0, 500, 1000, 1500, 2000, 2500};
    withLines.SetLines(lines);
    EXPECT_EQ(withLines.LastLine, 2);
    // The range is zero-based and includes both ends, so 1 to 1 shows just "two". It has to be
    // narrowed after SetLines, which sets LastLine to the last line it was given.
    withLines.FirstLine = 1;
    withLines.LastLine = 1;

    b.store.SelectPage(0);
    const plat::Recording &rec = b.store.PageMetafile();
    // The three single-line texts come newest first; the laid-out one follows them although it was
    // placed last.
    EXPECT_EQ(textsOf(rec), QStringList({"R", "MiM", "T", "two"}));
    const auto texts = opsOf(rec, OpKind::Text);
    // ref is the index of the first character's advance, with the others behind it. M and i get
    // the same 120, so the glyphs' own widths play no part.
    EXPECT_EQ(rec.advances()[texts[1].ref], 120) << "the pitch, 20 x 6";
    EXPECT_EQ(rec.advances()[texts[1].ref + 1], 120);
    // The results are gathered over the whole font table, so the order in which fonts were
    // recorded does not matter. The resident font's name may not appear in any entry.
    bool sawTurned = false, sawCourier = false;
    for (const plat::RecordedFont &font : rec.fonts()) {
        sawTurned |= font.escapement == 900;
        sawCourier |= font.name == QStringLiteral("Courier New") && font.fixedPitch;
        EXPECT_NE(font.name, QStringLiteral("Roman 12cpi"));
    }
    EXPECT_TRUE(sawTurned);
    EXPECT_TRUE(sawCourier);
}

TEST_F(PageStore, TextFrameSidesAreOneUnitBlack)
{
    TSiReportElement &t = b.text(10, 10, QStringLiteral("x"));
    t.Options = 2 | 8; // top and bottom
    b.store.SelectPage(0);
    const plat::Recording &rec = b.store.PageMetafile();
    const auto lines = opsOf(rec, OpKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    // The frame lies on the box itself, with no inset: left and top are 10 x 6 = 60, and the box's
    // 300 x 30 adds 1800 and 180 to give 1860 and 240.
    EXPECT_EQ(edgesOf(lines[0]), std::vector<int>({60, 60, 1860, 60}));
    EXPECT_EQ(edgesOf(lines[1]), std::vector<int>({1860, 240, 60, 240}));
    EXPECT_EQ(rec.pens().back(), (plat::Pen{plat::PenStyle::Solid, 0, qRgb(0, 0, 0)}));
}

TEST_F(PageStore, EmptyStoreSelectsButRendersAndSavesNothing)
{
    b.store.SelectPage(0);
    EXPECT_EQ(b.store.CurrentPage(), 0);
    b.store.SelectPage(4);
    EXPECT_EQ(b.store.CurrentPage(), 4) << "the index is kept even out of range";
    EXPECT_EQ(b.store.PageMetafile().operationCount(), 0u);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // With no pages even index 0 is out of range. It fails as -1 does, and the stream must stay
    // untouched.
    EXPECT_FALSE(b.store.SavePageMetafile(buffer, 0, true));
    EXPECT_FALSE(b.store.SavePageMetafile(buffer, -1, false));
    EXPECT_EQ(buffer.size(), 0);
}

TEST_F(PageStore, OutputRangeDropsPagesAfterTheEndForGood)
{
    // Page indexes count from 0 while the texts, like the bounds of the output range, count from
    // 1.
    for (int page = 0; page < 5; ++page)
        b.text(0, 0, QString::number(page + 1), page);
    // Pages 4 and 5 are removed, but page 1 stays although it lies before the start, so three
    // remain. The current page becomes index 1, the range's first page.
    b.store.SetOutputRange(2, 3, slCP852, 2);
    EXPECT_EQ(b.store.PageCount(), 3);
    EXPECT_EQ(b.store.CurrentPage(), 1);
    EXPECT_EQ(b.store.StartPage(), 2);
    EXPECT_EQ(b.store.EndPage(), 3);
    EXPECT_EQ(b.store.Copies(), 2);
    EXPECT_EQ(b.store.ExportLanguage(), slCP852);
    // A wider range cannot undo the narrower one: 9999 is cut to the three pages left. To print
    // more, the pages must be built again.
    b.store.SetOutputRange(1, 9999, slUndefined, 1);
    EXPECT_EQ(b.store.PageCount(), 3) << "dropped pages do not come back";
    EXPECT_EQ(b.store.EndPage(), 3) << "the end page is kept within the pages";
    EXPECT_EQ(b.store.CurrentPage(), 0);
}

TEST_F(PageStore, SheetSizeIsTakenAtCreationClearAndDeletePage)
{
    PageSetup().MarginLeft = 100;
    PageSetup().MarginRight = 100;
    TSestVystup store;
    EXPECT_EQ(store.SheetWidth(), GetPrintWidth());
    const int before = store.SheetWidth();
    // This margin changes after the store was made, so the width it already took must hold.
    PageSetup().MarginLeft = 0;
    EXPECT_EQ(store.SheetWidth(), before) << "not read live";

    StoreBuilder pages;
    for (int page = 0; page < 3; ++page)
        pages.text(0, 0, QString::number(page + 1), page);
    pages.store.DeletePage(1);
    EXPECT_EQ(pages.store.SheetWidth(), GetPrintWidth());
    ASSERT_EQ(pages.store.PageCount(), 2);
    pages.store.SelectPage(1);
    // Deleting index 1 moves the page behind it down, so the page with text "3" is now found
    // there.
    EXPECT_EQ(textsOf(pages.store.PageMetafile()), QStringList({"3"}));
    pages.store.DeletePage(7);
    pages.store.DeletePage(-1);
    EXPECT_EQ(pages.store.PageCount(), 2) << "an index out of range deletes nothing";

    // The width is noted before Clear so that the old recording can be told from the new sheet
    // size.
    const int rendered = pages.store.PageMetafile().width();
    PageSetup().MarginRight = 0;
    pages.store.Clear();
    EXPECT_EQ(pages.store.PageCount(), 0);
    // Both margins are 0 by now, so the printable width equals the full page width.
    EXPECT_EQ(pages.store.SheetWidth(), GetPageWidth());
    EXPECT_EQ(pages.store.PageMetafile().width(), rendered) << "the last rendered page stays";
}

TEST_F(PageStore, SpaceLeftAndThePageCursor)
{
    b.store.PageBottom = 1000;
    // The space is PageBottom minus position minus height: 1000 - 300 - 100 = 600. It is not cut
    // off at 0, so 950 + 100 gives -50, the amount by which the element would overrun.
    EXPECT_EQ(b.store.SpaceLeft(300, 100), 600);
    EXPECT_EQ(b.store.SpaceLeft(950, 100), -50);
    // Columns count from 1, the page index from 0.
    EXPECT_EQ(b.store.Column, 1);
    EXPECT_EQ(b.store.PageIndex, 0);
}

TEST_F(PageStore, BackgroundIsPrintedOnlyWithAPicture)
{
    const QImage background = picture(10, 10);
    // A null picture overrides the print flag, so the flag alone never turns the background on.
    b.store.SetBackground(nullptr, TRect{0, 0, 100, 100}, true);
    EXPECT_FALSE(b.store.PrintBackground());
    b.store.SetBackground(&background, TRect{10, 20, 110, 220}, true);
    EXPECT_TRUE(b.store.PrintBackground());
    EXPECT_EQ(b.store.BackgroundRect(), (TRect{10, 20, 110, 220}));
}

// The component's store goes before the template elements it points at: rendering,
// saving and printing after a new template text read no freed element.
TEST_F(PageStore, NewTemplateTextClearsTheReportsPages)
{
    QFile file(qEnvironmentVariable("POLNAR_FIXTURES") + QStringLiteral("/templates/writer_form.pts"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TPredloha text;
    text.SetBytes(file.readAll());
    StoreReport report;
    report.SetPredloha(text);
    TSestVystup &out = Output(report);
    EXPECT_EQ(&Output(report), &out) << "made once";
    // Every template element goes onto page 0 through a raw pointer. The sections keep ownership,
    // so these pointers last only as long as the current template.
    for (int i = 0; i < report.Sections.Count(); ++i)
        for (const auto &element : report.Sections.Get(i)->Elements)
            out.AddElement(std::make_unique<TVystPrvek>(element.get(), element->X, element->Y, element->Width,
                                                        element->Height),
                           0);
    ASSERT_EQ(out.PageCount(), 1);

    // Setting the same text again is enough: the pages must go even when the new template equals
    // the old one.
    report.SetPredloha(text);
    // The store is requested again instead of reusing out, so the test does not rely on the same
    // object still being there.
    TSestVystup &after = Output(report);
    EXPECT_EQ(after.PageCount(), 0);
    after.SelectPage(0);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(after.SavePageMetafile(buffer, 0, true));
}

} // namespace
