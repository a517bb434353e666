#include "report/engine/ui/StorePrinting.h"

#include "report/engine/store/printing/PrintGraphic.h"
#include "report/engine/store/printing/PrintText.h"
#include "report/engine/ui/PreviewDialogs.h"

namespace
{

const QString kFilePort = QStringLiteral("FILE:");
const QString kPdfFilter = QStringLiteral("Soubor PDF (*.pdf)|*.PDF|Všechny soubory (*.*)|*.*");
const QString kTextFilter = QStringLiteral("Textový soubor (*.txt)|*.TXT|Všechny soubory (*.*)|*.*");

} // namespace

bool PrintStorePages(TSestVystup &store, bool textOnly, const QString &port, int from, int to, bool &cancel,
                     const QString &title, int copies, QWidget *parent)
{
    // Port names do not differ by case: "file:" is the same port.
    if (port.compare(kFilePort, Qt::CaseInsensitive) != 0) {
        if (textOnly)
            return PrintText(store, from, to, cancel, title, copies);
        return PrintGraphic(store, from, to, cancel, title, copies);
    }
    const std::optional<QString> file = PreviewDialogs::Current().ChooseSaveFile(
        parent, textOnly ? kTextFilter : kPdfFilter, textOnly ? QStringLiteral("txt") : QStringLiteral("pdf"),
        true);
    if (!file) {
        cancel = true;
        return false;
    }
    if (textOnly)
        return PrintTextToFile(store, from, to, cancel, copies, *file);
    return PrintGraphicToFile(store, from, to, cancel, title, copies, *file);
}
