/*
 * Keeps the cursors in one process-wide vector that LoadDesignerCursors fills and DesignerCursor
 * reads. The order of the name list fixes each cursor's number, so a name may only be added at the
 * end.
 */
#include "report/engine/page/DesignerCursors.h"

#include <QPixmap>
#include <vector>

// Resources of a static library are registered by hand.
static void registerCursorResources()
{
    // Qt does not allow this macro inside a namespace, hence the file-level static function.
    Q_INIT_RESOURCE(designer_cursors);
}

namespace
{

std::vector<QCursor> &loadedCursors()
{
    static std::vector<QCursor> cursors;
    return cursors;
}

} // namespace

QStringList DesignerCursorNames()
{
    QStringList names;
    for (const char *name :
         {"INS",  "DB",   "LB",   "PAR",  "FN",   "DATE", "TIME", "CISR", "CISS", "CELK", "CRSK",
          "CISK", "TEXT", "CARA", "RAM0", "RAM1", "RAM2", "OBR",  "BARC", "PBOX", "DET"})
        names << QStringLiteral("CURSOR_") + QString::fromLatin1(name);
    return names;
}

void LoadDesignerCursors()
{
    // Must come before the pixmaps below, which are read from the registered resources.
    registerCursorResources();
    std::vector<QCursor> &cursors = loadedCursors();
    cursors.clear();
    for (const QString &name : DesignerCursorNames()) {
        // Every image has its hot spot at the arrow's tip, the top-left pixel.
        cursors.emplace_back(QPixmap(QStringLiteral(":/cursors/%1.png").arg(name)), 0, 0);
    }
}

QCursor DesignerCursor(int number)
{
    const std::vector<QCursor> &cursors = loadedCursors();
    // Number 1 is element 0; before loading the vector is empty, so each number yields the arrow.
    if (number < 1 || number > int(cursors.size()))
        return QCursor(Qt::ArrowCursor);
    return cursors[std::size_t(number - 1)];
}
