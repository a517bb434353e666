#include "report/engine/ui/StorePrinting.h"

#include "report/engine/store/printing/PrintGraphic.h"
#include "report/engine/store/printing/PrintText.h"

bool PrintStorePages(TSestVystup &store, bool textOnly, int from, int to, bool &cancel, const QString &title,
                     int copies)
{
    if (textOnly)
        return PrintText(store, from, to, cancel, title, copies);
    return PrintGraphic(store, from, to, cancel, title, copies);
}
