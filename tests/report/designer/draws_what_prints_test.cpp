#include "FakeOwner.h"
#include "report/designer/TOddil.h"
#include "report/designer/TSesPrvek.h"
#include "report/engine/store/TStranaPrvku.h"
#include "tests/report/engine/store/StoreTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

namespace
{

// Pixels that differ by more than 64 in a channel.
int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            count += std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64 ||
                     std::abs(qBlue(p) - qBlue(q)) > 64;
        }
    return count;
}

// Texts, a Roman printer font, a rich-text memo and one element per frame side,
// beside every kind of the page store's sample page.
void addTextsAndSides(StoreBuilder &b)
{
    TSiReportElement &roman = b.text(20, 600, QStringLiteral("Roman 12cpi ÁBČD"));
    roman.Font.name = QStringLiteral("Roman 12cpi");
    TSiReportElement &memo = b.element(TSiReportElement::kFieldValue, 20, 650, 400, 80);
    memo.SetRtf(true);
    memo.SetMultiline(true);
    b.place(memo, QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs28 Rich \\b tučně\\b0  "
                                 "a \\i kurzívou\\i0\\par druhý řádek}"));
    for (int side = 0; side < 4; ++side) {
        TSiReportElement &framed = b.text(20 + 150 * side, 760, QStringLiteral("Strana"), 0, 120, 40);
        framed.Options = 1 << side;
    }
}

} // namespace

TEST(DrawsWhatPrints, BandAtFullSizeShowsThePrintedPage)
{
    StoreBuilder b;
    addEveryKindPage(b, 0);
    addTextsAndSides(b);
    // Every element shows the text its control shows, a field its picture; a paint box
    // draws only what its report draws into it, here nothing. Frame sides on an
    // element's right and bottom edge lie just outside its control.
    TStranaPrvku &page = *b.store.GetPage(0);
    for (int i = 0; i < page.Count(); ++i) {
        TVystPrvek &out = *page.GetElement(i);
        auto &e = const_cast<TSiReportElement &>(*out.Element);
        e.Text = out.GetText();
        e.Value.Text = out.GetText();
        QString shown;
        e.GetDisplayText(shown);
        out.SetText(shown);
        if (e.Kind == TSiReportElement::kPaintBox)
            out.SetPicture(QImage());
        else if (e.Kind == TSiReportElement::kFieldValue && out.Picture())
            e.Picture = std::make_unique<QImage>(*out.Picture());
    }
    b.store.SelectPage(0);
    const QImage printed = renderedPage(b.store, 100);

    FakeOwner owner;
    TOddil band(owner);
    band.BandWidth = b.store.SheetWidth();
    band.BandHeight = b.store.SheetHeight();
    band.SetZoom(1.0f);
    band.resize(band.BandWidth, band.height());
    for (auto &element : b.elements) {
        auto *control = new TSesPrvek(owner);
        control->SetElement(element.get());
        band.AddElement(control);
    }
    const QImage shown = band.grab(QRect(0, 0, band.BandWidth, band.BandHeight)).toImage();
    ASSERT_EQ(shown.size(), printed.size());
    const int differing = differingPixels(shown, printed);
    ::testing::Test::RecordProperty("differing_pixels", differing);
    EXPECT_LE(differing, shown.width() * shown.height() / 100) << differing << " pixels differ";
    EXPECT_GT(differingPixels(shown, QImage(shown.size(), QImage::Format_RGB32)), 0);
}
