/*
 * Changes copies of the header's font and palette and sets them back, which keeps their other
 * attributes as they were.
 */
#include "register/shared/GridTitles.h"

#include <QHeaderView>

namespace dunra
{

void styleGridTitles(QHeaderView *titles)
{
    QFont titleFont = titles->font();
    titleFont.setBold(true);
    titles->setFont(titleFont);
    QPalette titlePalette = titles->palette();
    titlePalette.setColor(QPalette::ButtonText, Qt::blue);
    titles->setPalette(titlePalette);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace dunra
