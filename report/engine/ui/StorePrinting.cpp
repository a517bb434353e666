#include "report/engine/ui/StorePrinting.h"

#include "report/engine/store/printing/PrintGraphic.h"

bool PrintStorePages(TSestVystup &store, bool textOnly, int from, int to, bool &cancel, const QString &title,
                     int copies)
{
    if (textOnly)
        return false;
    return PrintGraphic(store, from, to, cancel, title, copies);
}
