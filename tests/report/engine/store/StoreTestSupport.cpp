/*
 * Draws a store's selected page into an image and fills a page with samples of the element kinds.
 * Each sample is a template element made by the builder, given its look, and then placed as an
 * output element that refers back to it. The page has to be selected in the store before it is
 * rendered.
 */
#include "StoreTestSupport.h"

#include "tests/support/Checkerboard.h"

#include <QPainter>

QImage renderedPage(const TSestVystup &store, int dotsPerInch)
{
    // Sheet sizes are in 1/100 inch, and fractions of a pixel are cut: 827 units at 150 dpi make
    // 1240 pixels.
    const double scale = dotsPerInch / 100.0;
    QImage image(int(store.SheetWidth() * scale), int(store.SheetHeight() * scale), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so whatever the page leaves bare needs this white.
    image.fill(Qt::white);
    QPainter painter(&image);
    store.DrawPage(painter, TRect{0, 0, image.width() - 1, image.height() - 1});
    return image;
}

void addEveryKindPage(StoreBuilder &b, int page, bool texts)
{
    const int width = b.store.SheetWidth();
    const int height = b.store.SheetHeight();
    // The reference stays good while more elements are added, because the builder's vector holds
    // pointers and only those move when it grows.
    TSiReportElement &frame = b.element(TSiReportElement::kRectangle, 0, 0, width, height);
    frame.Zoom = 1; // no fill
    b.place(frame, {}, page);

    const struct {
        int kind;
        const char *text;
    } textElements[] = {
        {TSiReportElement::kText, "Nadpis"},        {TSiReportElement::kFieldValue, "Hodnota"},
        {TSiReportElement::kFieldLabel, "Popisek"}, {TSiReportElement::kParameter, "Parametr"},
        {TSiReportElement::kSystemValue, "Datum"},  {TSiReportElement::kFunctionValue, "Funkce"}};
    int y = 20;
    for (const auto &t : textElements) {
        // The elements below have fixed positions, so they stand in the same places with or
        // without texts.
        if (!texts)
            break;
        TSiReportElement &e = b.element(t.kind, 20, y, 300, 30);
        e.Font.name = QStringLiteral("DejaVu Sans");
        e.Font.size = 14;
        e.Options = 8; // underlined by a frame side
        b.place(e, QString::fromUtf8(t.text), page);
        y += 40;
    }
    // Without texts this template is still made, but as it is never placed it adds nothing to the
    // page.
    TSiReportElement &turned = b.element(TSiReportElement::kText, 400, 20, 60, 200);
    turned.Font.name = QStringLiteral("DejaVu Sans");
    turned.Font.size = 14;
    turned.Angle = 90;
    if (texts)
        b.place(turned, QString::fromUtf8("Otočeno"), page);

    TSiReportElement &line = b.element(TSiReportElement::kLine, 20, 280, 400, 40);
    line.Options = 2 | 16;
    line.PenWidth = 2;
    line.PenColor = qRgb(0, 0, 128);
    b.place(line, {}, page);
    TSiReportElement &rect = b.element(TSiReportElement::kRectangle, 20, 340, 150, 80);
    rect.BrushColor = qRgb(192, 192, 192);
    b.place(rect, {}, page);
    TSiReportElement &round = b.element(TSiReportElement::kRoundRectangle, 200, 340, 150, 80);
    round.PenWidth = 3;
    round.BrushColor = qRgb(255, 255, 0);
    b.place(round, {}, page);
    TSiReportElement &ellipse = b.element(TSiReportElement::kEllipse, 380, 340, 150, 80);
    ellipse.Zoom = 6; // cross hatch
    ellipse.BrushColor = qRgb(0, 128, 0);
    b.place(ellipse, {}, page);

    // Here the image belongs to the template and the output element gets a file name; the field
    // and the paint box below carry their image in the output element.
    TSiReportElement &picture = b.element(TSiReportElement::kPicture, 20, 450, 100, 100);
    picture.Picture =
        std::make_unique<QImage>(checkerboard(50, 50, 10, qRgb(200, 30, 30), qRgb(250, 250, 200)));
    b.place(picture, {}, page).SetPictureFile(QStringLiteral("obrazek.bmp"));
    TSiReportElement &field = b.element(TSiReportElement::kFieldValue, 150, 450, 100, 100);
    field.Options = 15 | 16 | 32;
    b.place(field, {}, page).SetPicture(checkerboard(40, 20, 10, qRgb(200, 30, 30), qRgb(250, 250, 200)));
    TSiReportElement &box = b.element(TSiReportElement::kPaintBox, 280, 450, 60, 60);
    b.place(box, {}, page).SetPicture(checkerboard(60, 60, 10, qRgb(200, 30, 30), qRgb(250, 250, 200)));

    TSiReportElement &code = b.element(TSiReportElement::kBarcode, 400, 450, 200, 80);
    // Barcodes reuse the pen fields: the style picks the symbology and the width is the module in
    // 1/600 inch. The 95 modules of an EAN-13 at 12 take 190 units of the 200 wide box.
    code.PenStyle = 14; // EAN 13
    code.PenWidth = 12;
    b.place(code, QStringLiteral("400638133393"), page);
}
