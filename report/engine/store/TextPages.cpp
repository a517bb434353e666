#include "report/engine/store/TextPages.h"

#include "report/engine/page/PageSetup.h"
#include "report/engine/page/TemplateFonts.h"
#include "report/engine/rtf/LineTexts.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/store/TZnakovePole.h"
#include "report/engine/template/TSiReportElement.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <algorithm>

namespace
{

constexpr int kTextStyleBits = 7; // bold, italic, underline
// Typing an element takes microseconds and a turn of the event loop more: events run
// between groups of elements, often enough for "Přerušit" and cheap for long reports.
constexpr int kElementsPerEventTurn = 32;

// Line breaks and tabs would break the grid's rows: every control character is a blank.
QString withoutControls(QStringView text)
{
    QString shown = text.toString();
    for (QChar &ch : shown)
        if (ch.unicode() < 0x20)
            ch = u' ';
    return shown;
}

} // namespace

void ProcessTextOutputEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

bool TypeTextPage(const TSestVystup &store, int index, TZnakovePole &grid, int offsetX, int offsetY,
                  bool &cancel)
{
    const TStranaPrvku &page = *store.GetPage(index);
    for (int i = 0; i < page.Count(); ++i) {
        if (i % kElementsPerEventTurn == 0) {
            ProcessTextOutputEvents();
            if (cancel)
                return false;
        }
        store.PlaceElement(*page.GetElement(i), grid, offsetX, offsetY);
    }
    return !cancel;
}

void TSestVystup::PlaceElement(const TVystPrvek &element, TZnakovePole &grid, int offsetX, int offsetY) const
{
    if (!element.IsText())
        return;
    const int left = element.Left + offsetX;
    const int top = element.Top + offsetY;
    const TRect rect{left, top, left + element.Width, top + element.Height};
    const plat::Font &font = element.Font();
    const int style = font.style & kTextStyleBits;
    const int size = RomanFontSize(font);
    // An element without laid-out lines is one line of its whole text.
    TRadky whole;
    const TRadky *lines = element.Lines();
    if (!lines)
        whole.AddLine(0, 0, 0, int(element.GetText().size()));
    // The lines' counts count the rendered characters: an RTF text is cut after reading
    // it, so that no RTF source reaches the grid.
    const LineTexts texts(lines ? *lines : whole, element.GetText(),
                          element.TextFlags() & TSiReportElement::kRtf);
    const int first = lines ? std::max(element.FirstLine, 0) : 0;
    const int last = lines ? std::min(element.LastLine, texts.Count() - 1) : 0;
    for (int i = first; i <= last; ++i)
        grid.PlaceText(rect, withoutControls(texts.Line(i)), element.Alignment(), style, size, i - first);
}

bool TSestVystup::WriteText(QIODevice &stream, int startPage, bool &cancel, const QString & /*title*/,
                            int copies, int endPage) const
{
    if (PageCount() == 0)
        return true;
    const int first = std::max(startPage, 1);
    const int last = std::min(endPage, PageCount());
    TZnakovePole grid;
    grid.Init(GetPageHeight(), m_lineSpacing);
    grid.BindStream(&stream);
    bool written = true;
    for (int copy = 0; copy < copies && written; ++copy) {
        ProcessTextOutputEvents();
        for (int index = first; index <= last && written; ++index) {
            ProcessTextOutputEvents();
            if (!TypeTextPage(*this, index - 1, grid, 0, 0, cancel))
                break;
            written = grid.WritePage(m_exportLanguage);
            grid.ClearPage();
        }
        if (cancel)
            written = false;
    }
    grid.UnbindStream();
    return written;
}

bool TSestVystup::SaveTextToFile(const QString &fileName, int startPage, bool &cancel, const QString &title,
                                 int copies, int endPage) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = WriteText(file, startPage, cancel, title, copies, endPage);
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

bool TSestVystup::SaveTextFile(const QString &fileName) const
{
    bool cancel = false;
    return SaveTextToFile(fileName, 1, cancel, QString(), 1, PageCount());
}
