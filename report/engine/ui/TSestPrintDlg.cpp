/*
 * Builds the print dialog from three groups and a row of buttons, and closes it with the answer
 * that belongs to the button. The constructor makes the controls first and only then sets the
 * printer picker; from there on the user's clicks drive the slots. Picking a printer refreshes its
 * two labels, the set-up makes that printer current and records a confirmed orientation, and
 * ticking the current page switches the range fields off. The caller presets and reads the public
 * controls directly, before and after exec().
 */
#include "report/engine/ui/TSestPrintDlg.h"

#include "report/engine/page/PageSetup.h"
#include "report/engine/page/printers/Printers.h"
#include "report/engine/ui/PrinterSetup.h"
#include "report/engine/ui/TComboBoxPredloha.h"
#include "report/engine/ui/TComboBoxPrinter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{

constexpr int kPageMin = 1;
constexpr int kPageMax = 9999;

// The range must come before the value: a new QSpinBox ends at 99, so 9999 set first would be cut
// to 99.
QSpinBox *pageSpinBox(int value, QWidget *parent)
{
    auto *spin = new QSpinBox(parent);
    spin->setRange(kPageMin, kPageMax);
    spin->setValue(value);
    return spin;
}

// The buddy gets the focus when the user presses Alt with the letter marked by & in the label's
// text.
QLabel *buddyLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Makes the printer at `index` the current one; without a choice the current one stays.
void makeCurrent(int index)
{
    const QStringList names = GetPrinterNames();
    // Guards both ends: -1 for no choice, and an index past a list that has become shorter since
    // the picker was filled.
    if (index >= 0 && index < names.size())
        CurrentPrinter().setPrinterName(names[index]);
}

} // namespace

TSestPrintDlg::TSestPrintDlg(QWidget *parent) : QDialog(parent)
{
    GroupBoxPrinter = makePrinterGroup();
    GroupBoxPages = makePagesGroup();
    GroupBoxForm = makeFormGroup();
    BtnPrint = new QPushButton(QStringLiteral("&Tisk"), this);
    BtnPreview = new QPushButton(QStringLiteral("&Náhled"), this);
    BtnCancel = new QPushButton(QStringLiteral("Storno"), this);
    // A child of the dialog rather than of a group, so hiding the groups does not hide it.
    CheckBoxPrintBackground = new QCheckBox(QStringLiteral("Tisknout pozadí"), this);
    BtnPrint->setDefault(true);
    connect(BtnPrint, &QPushButton::clicked, this, [this] { done(kPrintPrint); });
    connect(BtnPreview, &QPushButton::clicked, this, [this] { done(kPrintPreview); });
    // reject() ends exec() with 0, which is kPrintCancel; Escape takes the same way.
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(CheckBoxPrintBackground);
    bottom->addStretch();
    bottom->addWidget(BtnPrint);
    bottom->addWidget(BtnPreview);
    bottom->addWidget(BtnCancel);

    // A hidden group takes no room, and the window keeps the size of what it shows.
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(GroupBoxPrinter);
    layout->addWidget(GroupBoxPages);
    layout->addWidget(GroupBoxForm);
    layout->addLayout(bottom);

    // Must follow makePrinterGroup(), because it uses the picker created there.
    FormCreate();
}

QGroupBox *TSestPrintDlg::makePrinterGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Tiskárna"), this);
    ComboBoxPrinter = new TComboBoxPrinter(group);
    ComboBoxPrinter->setMinimumWidth(260);
    LabelDevice = new QLabel(group);
    LabelPort = new QLabel(group);
    BtnProperty = new QPushButton(QStringLiteral("&Vlastnosti..."), group);
    CheckBoxToFile = new QCheckBox(QStringLiteral("Tisknout do &souboru"), group);
    // `activated` fires only for a choice made by the user, so code that sets the picker has to
    // call ComboBoxPrinterChange() itself.
    connect(ComboBoxPrinter, &QComboBox::activated, this, &TSestPrintDlg::ComboBoxPrinterChange);
    connect(BtnProperty, &QPushButton::clicked, this, &TSestPrintDlg::BtnPropertyClick);

    auto *grid = new QGridLayout(group);
    grid->addWidget(buddyLabel(QStringLiteral("Ná&zev:"), ComboBoxPrinter, group), 0, 0);
    grid->addWidget(ComboBoxPrinter, 0, 1);
    grid->addWidget(BtnProperty, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Typ:"), group), 1, 0);
    grid->addWidget(LabelDevice, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Kde:"), group), 2, 0);
    grid->addWidget(LabelPort, 2, 1, 1, 2);
    grid->addWidget(CheckBoxToFile, 3, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    return group;
}

QGroupBox *TSestPrintDlg::makePagesGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Rozsah stránek:"), this);
    SpinEditOd = pageSpinBox(kPageMin, group);
    SpinEditDo = pageSpinBox(kPageMax, group);
    SpinEditKopie = pageSpinBox(1, group);
    CheckBoxActualPage = new QCheckBox(QStringLiteral("&Tisknout &aktuální stránku"), group);
    CheckBoxOneRecord = new QCheckBox(QStringLiteral("Tisknout pouze &jeden záznam"), group);
    // `toggled` also fires when code changes the tick, so a preset tick disables the range fields
    // before the dialog is shown.
    connect(CheckBoxActualPage, &QCheckBox::toggled, this, &TSestPrintDlg::CheckBoxActualPageClick);

    auto *grid = new QGridLayout(group);
    grid->addWidget(buddyLabel(QStringLiteral("&Od stránky:"), SpinEditOd, group), 0, 0);
    grid->addWidget(SpinEditOd, 0, 1);
    grid->addWidget(buddyLabel(QStringLiteral("&Do stránky:"), SpinEditDo, group), 1, 0);
    grid->addWidget(SpinEditDo, 1, 1);
    grid->addWidget(buddyLabel(QStringLiteral("&Počet kopií:"), SpinEditKopie, group), 2, 0);
    grid->addWidget(SpinEditKopie, 2, 1);
    grid->addWidget(CheckBoxActualPage, 0, 3);
    grid->addWidget(CheckBoxOneRecord, 1, 3);
    // Column 2 holds no widget; its width is the gap between the spin boxes and the check boxes.
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(3, 1);
    return group;
}

QGroupBox *TSestPrintDlg::makeFormGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Tiskový formulář:"), this);
    ComboBoxPredloha = new TComboBoxPredloha(group);
    BtnEdit = new QPushButton(QStringLiteral("&Upravit..."), group);
    CheckBoxSetDefault = new QCheckBox(QStringLiteral("Nastavit jako výchozí &formulář"), group);
    connect(BtnEdit, &QPushButton::clicked, this, [this] { done(kPrintEdit); });

    auto *grid = new QGridLayout(group);
    grid->addWidget(buddyLabel(QStringLiteral("Náz&ev:"), ComboBoxPredloha, group), 0, 0);
    grid->addWidget(ComboBoxPredloha, 0, 1);
    grid->addWidget(BtnEdit, 0, 2);
    grid->addWidget(CheckBoxSetDefault, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    return group;
}

void TSestPrintDlg::FormCreate()
{
    ComboBoxPrinter->SetPrinterIndex(-1);
}

void TSestPrintDlg::ComboBoxPrinterChange()
{
    QString device;
    QString port;
    GetPrinterDeviceAndPort(ComboBoxPrinter->GetPrinterIndex(), device, port);
    LabelDevice->setText(device);
    LabelPort->setText(port);
}

void TSestPrintDlg::BtnPropertyClick()
{
    // Comes first, so that the orientation and the set-up below apply to the chosen printer and
    // not to the one current before.
    makeCurrent(ComboBoxPrinter->GetPrinterIndex());
    QPrinter &printer = CurrentPrinter();
    // An orientation confirmed earlier in this dialog wins over the page set-up. With
    // PageOrientation 1, a confirmed 0 gives portrait, while -1 falls back to 1 and gives
    // landscape.
    const int orientation = SetUpOrientation >= 0 ? SetUpOrientation : PageSetup().PageOrientation;
    printer.setPageOrientation(orientation > 0 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Recorded only on confirmation; after a cancelled set-up the earlier choice, or -1, still
    // stands.
    if (RunPrinterSetup(printer, this))
        SetUpOrientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    ComboBoxPrinter->SetPrinterIndex(-1);
    ComboBoxPrinterChange();
}

void TSestPrintDlg::CheckBoxActualPageClick()
{
    // Only the range is switched off; the number of copies stays editable. Disabled fields keep
    // their numbers, so unticking the box brings the same range back.
    const bool range = !CheckBoxActualPage->isChecked();
    SpinEditOd->setEnabled(range);
    SpinEditDo->setEnabled(range);
}
