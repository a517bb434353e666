/*
 * Paints a small swatch for each palette entry and pairs it with a Czech name in a new combo box.
 */
#include "report/designer/dialogs/ColourCombo.h"

#include "report/engine/page/Palette.h"

#include <QComboBox>
#include <QPainter>
#include <QPixmap>
#include <array>

QComboBox *newColourCombo(const char *name)
{
    // The position alone ties a name to its entry in PaletteColors, so both tables must keep the
    // same order and length.
    static const std::array<const char *, 16> colourNames = {
        "černá",      "kaštanová", "zelená",       "olivová", "ultramarínová", "purpurová",
        "šedozelená", "šedá",      "stříbrná",     "červená", "žlutozelená",   "žlutá",
        "modrá",      "růžová",    "akvamarínová", "bílá"};
    auto *combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    for (size_t i = 0; i < colourNames.size(); ++i) {
        QPixmap sample(14, 14);
        sample.fill(QColor::fromRgb(PaletteColors[i]));
        QPainter painter(&sample);
        painter.setPen(Qt::gray);
        // The one-pixel outline covers pixels 0 to 13, the outer edge of the 14-pixel swatch.
        painter.drawRect(0, 0, 13, 13);
        painter.end();
        combo->addItem(QIcon(sample), QString::fromUtf8(colourNames[i]));
    }
    return combo;
}
