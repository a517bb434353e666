/*
 * Lets the user change the paper, orientation, duplex mode and resolution of a QPrinter.
 * RunPrinterSetup calls the current runner, normally runDialog, which can be exchanged for another
 * function. The dialog reads the printer when it is built and writes to it only in ApplyTo, which
 * runDialog calls after the user accepts, so cancelling leaves the printer as it was. The lists
 * offer what QPrinterInfo reports for the printer, and each entry carries its value as item data
 * for ApplyTo to read back.
 */
#include "report/engine/ui/PrinterSetup.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace
{

bool runDialog(QPrinter &printer, QWidget *parent)
{
    TPrinterSetupDlg dialog(printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.ApplyTo(printer);
    return true;
}

// The runner is a function-local static, created on first use and shared by RunPrinterSetup and
// ReplacePrinterSetupRunner.
PrinterSetupRunner &currentRunner()
{
    static PrinterSetupRunner runner = runDialog;
    return runner;
}

QString duplexText(QPrinter::DuplexMode mode)
{
    switch (mode) {
    case QPrinter::DuplexLongSide:
        return QStringLiteral("Oboustranně, vazba na delší straně");
    case QPrinter::DuplexShortSide:
        return QStringLiteral("Oboustranně, vazba na kratší straně");
    case QPrinter::DuplexAuto:
        return QStringLiteral("Oboustranně");
    default:
        return QStringLiteral("Jednostranně");
    }
}

// A value that is not in the list leaves the selection alone; in a freshly filled combo box that
// is the first entry.
void selectData(QComboBox *combo, const QVariant &value)
{
    const int index = combo->findData(value);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

bool RunPrinterSetup(QPrinter &printer, QWidget *parent)
{
    return currentRunner()(printer, parent);
}

// Returns the runner in use until now, so the caller can put it back later. An empty runner brings
// back runDialog, which keeps currentRunner callable.
PrinterSetupRunner ReplacePrinterSetupRunner(PrinterSetupRunner runner)
{
    PrinterSetupRunner previous = std::move(currentRunner());
    currentRunner() = runner ? std::move(runner) : PrinterSetupRunner(runDialog);
    return previous;
}

TPrinterSetupDlg::TPrinterSetupDlg(const QPrinter &printer, QWidget *parent)
    : QDialog(parent), LabelPrinter(new QLabel(printer.printerName(), this)),
      ComboBoxPaper(new QComboBox(this)), RadioPortrait(new QRadioButton(QStringLiteral("Na &výšku"), this)),
      RadioLandscape(new QRadioButton(QStringLiteral("Na &šířku"), this)), LabelDuplex(new QLabel(this)),
      ComboBoxDuplex(new QComboBox(this)), LabelResolution(new QLabel(this)),
      ComboBoxResolution(new QComboBox(this)), BtnOK(new QPushButton(QStringLiteral("OK"), this)),
      BtnCancel(new QPushButton(QStringLiteral("Storno"), this)), m_orientation(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Nastavení tiskárny"));
    // The lists have to be filled before the layout part below, which counts their entries to
    // decide what to show.
    fillPapers(printer);
    fillDuplex(printer);
    fillResolutions(printer);
    m_orientation->addButton(RadioPortrait);
    m_orientation->addButton(RadioLandscape);
    (printer.pageLayout().orientation() == QPageLayout::Landscape ? RadioLandscape : RadioPortrait)
        ->setChecked(true);
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *paperLabel = new QLabel(QStringLiteral("&Formát papíru:"), this);
    paperLabel->setBuddy(ComboBoxPaper);
    LabelDuplex->setText(QStringLiteral("&Oboustranný tisk:"));
    LabelDuplex->setBuddy(ComboBoxDuplex);
    LabelResolution->setText(QStringLiteral("&Rozlišení:"));
    LabelResolution->setBuddy(ComboBoxResolution);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Tiskárna:"), LabelPrinter);
    form->addRow(paperLabel, ComboBoxPaper);
    auto *orientation = new QGroupBox(QStringLiteral("Orientace"), this);
    auto *radios = new QHBoxLayout(orientation);
    radios->addWidget(RadioPortrait);
    radios->addWidget(RadioLandscape);
    radios->addStretch();
    form->addRow(orientation);
    form->addRow(LabelDuplex, ComboBoxDuplex);
    form->addRow(LabelResolution, ComboBoxResolution);
    // Only what the queue offers a choice of is shown.
    const bool duplex = ComboBoxDuplex->count() > 1;
    LabelDuplex->setVisible(duplex);
    ComboBoxDuplex->setVisible(duplex);
    const bool resolution = ComboBoxResolution->count() > 1;
    LabelResolution->setVisible(resolution);
    ComboBoxResolution->setVisible(resolution);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    // Holds the dialog at the size its visible rows need, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void TPrinterSetupDlg::fillPapers(const QPrinter &printer)
{
    QList<QPageSize> sizes = QPrinterInfo(printer).supportedPageSizes();
    const QPageSize current = printer.pageLayout().pageSize();
    // Equivalence compares the dimensions and not the names, so a current size known under another
    // name is still found.
    const auto same = [&current](const QPageSize &size) { return size.isEquivalentTo(current); };
    // A size the printer does not report, such as a custom one, is put first. Without it the combo
    // box would stand on some other paper, and accepting the dialog untouched would change the
    // page size.
    if (current.isValid() && std::none_of(sizes.begin(), sizes.end(), same))
        sizes.prepend(current);
    for (const QPageSize &size : sizes)
        ComboBoxPaper->addItem(size.name(), QVariant::fromValue(size));
    // Entries were added in the order of `sizes`, so the position found here is also the combo box
    // index. Nothing is found when the current size is invalid and matches no entry; the selection
    // then stays as it is.
    const auto found = std::find_if(sizes.begin(), sizes.end(), same);
    if (found != sizes.end())
        ComboBoxPaper->setCurrentIndex(int(found - sizes.begin()));
}

void TPrinterSetupDlg::fillDuplex(const QPrinter &printer)
{
    for (const QPrinter::DuplexMode mode : QPrinterInfo(printer).supportedDuplexModes())
        ComboBoxDuplex->addItem(duplexText(mode), int(mode));
    // The mode is stored as an int and must be looked up as one, and ApplyTo casts it back to
    // DuplexMode.
    selectData(ComboBoxDuplex, int(printer.duplex()));
}

void TPrinterSetupDlg::fillResolutions(const QPrinter &printer)
{
    for (const int dpi : QPrinterInfo(printer).supportedResolutions())
        ComboBoxResolution->addItem(QStringLiteral("%1 dpi").arg(dpi), dpi);
    selectData(ComboBoxResolution, printer.resolution());
}

// Writes the choices to the printer passed in, which need not be the object the dialog was built
// from.
void TPrinterSetupDlg::ApplyTo(QPrinter &printer) const
{
    // The index is -1 when there are no papers to offer; the printer then keeps its page size.
    if (ComboBoxPaper->currentIndex() >= 0)
        printer.setPageSize(ComboBoxPaper->currentData().value<QPageSize>());
    printer.setPageOrientation(RadioLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A hidden list is not applied, so the printer keeps a duplex mode or resolution the user had
    // no chance to see. If the sole reported resolution is 600 and the printer is set to 1200, it
    // stays at 1200.
    if (ComboBoxDuplex->count() > 1)
        printer.setDuplex(QPrinter::DuplexMode(ComboBoxDuplex->currentData().toInt()));
    if (ComboBoxResolution->count() > 1)
        printer.setResolution(ComboBoxResolution->currentData().toInt());
}
