/*
 * Fills the drop-down with the printer names and keeps the selection by name across reloads. A
 * reload clears the items, and Qt selects the first one added to an empty box, so each caller of
 * loadNames sets the index afterwards.
 */
#include "report/engine/ui/TComboBoxPrinter.h"

#include "report/engine/page/printers/Printers.h"

TComboBoxPrinter::TComboBoxPrinter(QWidget *parent) : QComboBox(parent) {}

void TComboBoxPrinter::SetPrinterIndex(int index)
{
    loadNames();
    if (index == -1)
        index = GetCurrentPrinterIndex();
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

int TComboBoxPrinter::GetPrinterIndex() const
{
    return currentIndex() < 0 ? -1 : int(GetPrinterNames().indexOf(currentText()));
}

QString TComboBoxPrinter::GetPrinterName() const
{
    return currentIndex() < 0 ? QString() : currentText();
}

void TComboBoxPrinter::showPopup()
{
    const QString selected = GetPrinterName();
    loadNames();
    // Positions may have shifted; a printer that is gone leaves nothing selected.
    setCurrentIndex(selected.isEmpty() ? -1 : findText(selected, Qt::MatchExactly | Qt::MatchCaseSensitive));
    QComboBox::showPopup();
}

void TComboBoxPrinter::loadNames()
{
    clear();
    addItems(GetPrinterNames());
}
