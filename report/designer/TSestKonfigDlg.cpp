/*
 * Builds the editor preferences dialog, copies the shared DesignerSettings() record into its
 * controls and copies it back when the dialog is accepted. LoadSettings fills the record from the
 * report's settings file before showSettings displays it; done runs takeSettings and then
 * WriteSettings, and a rejected dialog leaves the record alone. The sample font lives in
 * m_sampleFont between those two copies, because no control holds it. Number edits are read
 * through numberIn, whose WrongNumber exception withNumbers turns into an error box and a focused
 * edit.
 */
#include "report/designer/TSestKonfigDlg.h"

#include "platform/data/FieldValue.h"
#include "platform/error/EDatabaseError.h"
#include "platform/gfx/QtFont.h"
#include "platform/ui/ExceptionDialog.h"
#include "report/designer/dialogs/TDlgKonfPrvku.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/engine/page/Palette.h"
#include "report/engine/page/TemplateFonts.h"
#include "report/engine/page/VersionText.h"
#include "report/engine/page/Zoom.h"
#include "report/engine/page/printers/Printers.h"
#include "report/engine/template/TSestavaTyp.h"
#include "report/engine/template/component/ReportMessages.h"
#include "report/engine/ui/PrinterSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace
{

// Limits the point size of the sample label alone; the size kept in m_sampleFont and stored in the
// settings is not cut.
constexpr int kLargestSampleFont = 400;
// The smallest int as lower bound refuses no int, so a caller that omits `low` gets negative
// numbers and zero too.
constexpr int kAnyNumber = std::numeric_limits<int>::min();

// A number edit whose text cannot serve, with the message that says why.
class WrongNumber : public plat::EDatabaseError
{
public:
    WrongNumber(const plat::EDatabaseError &error, QLineEdit *edit)
        : EDatabaseError(error.message()), edit(edit)
    {
    }
    // Not owned: it points to an edit of the dialog, which outlives the exception.
    QLineEdit *edit;
};

// The whole number in the edit, from `low` up; the message names the edit by its label,
// in the words of a data field's own conversion.
int numberIn(QLineEdit *edit, int low = kAnyNumber)
{
    try {
        // Both bounds lie within int, so the cast back to int does not change an accepted value.
        return int(plat::integerFromText(edit->text(), edit->accessibleName(), low,
                                         std::numeric_limits<int>::max()));
    } catch (const plat::EDatabaseError &error) {
        // Same message, but now with the edit attached; withNumbers catches this type and lets
        // other database errors pass on to its caller.
        throw WrongNumber(error, edit);
    }
}

QCheckBox *addCheck(QVBoxLayout *layout, QWidget *parent, const char *caption)
{
    auto *box = new QCheckBox(QString::fromUtf8(caption), parent);
    layout->addWidget(box);
    return box;
}

// A number edit in its row of the form, known to screen readers and messages by its label.
QLineEdit *addNumberRow(QFormLayout *form, QWidget *parent, const QString &label)
{
    auto *edit = new QLineEdit(parent);
    // Ten characters do not replace the range check: 9999999999 fits the edit but is above the int
    // limit of 2147483647.
    edit->setMaxLength(10);
    edit->setMaximumWidth(80);
    // numberIn reads this name back for its message, so an edit without it could not be named to
    // the user. It is set without the colon that the form row adds.
    edit->setAccessibleName(label);
    form->addRow(label + u':', edit);
    return edit;
}

} // namespace

// The three tabs have to exist before showSettings at the end, which writes into controls on two
// of them. Until LoadSettings is called the dialog shows whatever the shared record holds at that
// moment.
TSestKonfigDlg::TSestKonfigDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Prostředí editoru sestav"));
    PageControl = new QTabWidget(this);
    TabSheetPr1 = makeEditorTab();
    TabSheetPr2 = makeDefaultsTab();
    TabSheetPr3 = makeLibraryTab();
    PageControl->addTab(TabSheetPr1, QStringLiteral("Prostředí editoru"));
    PageControl->addTab(TabSheetPr2, QStringLiteral("Předvolené hodnoty"));
    PageControl->addTab(TabSheetPr3, QStringLiteral("Knihovna"));

    OKBtn = new QPushButton(QStringLiteral("&Konec"), this);
    CancelBtn = new QPushButton(QStringLiteral("Storno"), this);
    BitBtn1 = new QPushButton(QStringLiteral("&Tiskárna.."), this);
    OKBtn->setDefault(true);
    // accept and reject both end in the virtual done, so the settings are taken over there and
    // need no slot of their own.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, plat::guardedSlot(this, &TSestKonfigDlg::BitBtn1Click));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(buttons);
    // The dialog keeps to the size its layout asks for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    showSettings();
}

QWidget *TSestKonfigDlg::makeEditorTab()
{
    auto *tab = new QWidget;
    auto *group = new QGroupBox(QStringLiteral("Prostředí editoru:"), tab);
    auto *raster = new QFormLayout;
    EditRastrX = addNumberRow(raster, group, QStringLiteral("Rastr X"));
    EditRastrY = addNumberRow(raster, group, QStringLiteral("Rastr Y"));
    auto *column = new QVBoxLayout(group);
    column->addLayout(raster);
    CBZobrRastr = addCheck(column, group, "Zobrazovat rastr");
    CBZarovRastr = addCheck(column, group, "Zarovnávat do rastru");
    CBMazaniJedne = addCheck(column, group, "Potvrdit mazání jedné položky");
    CBMazaniVice = addCheck(column, group, "Potvrdit mazání více položek");
    CBUndoSave = addCheck(column, group, "Sledovat změny i po uložení na disk");
    auto *undo = new QFormLayout;
    EditPocetUndo = addNumberRow(undo, group, QStringLiteral("Maximální počet kroků sledování změn"));
    column->addLayout(undo);
    CBVyberZeSeznamu = addCheck(column, group, "Zobrazit strom prvků předlohy");
    CbPouzivatPopisy = addCheck(column, group, "Místo názvů položek používat popisy");
    CbPismaAbeceda = addCheck(column, group, "Nabídku písem řadit podle abecedy");
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(group);
    layout->addStretch();
    return tab;
}

QWidget *TSestKonfigDlg::makeDefaultsTab()
{
    auto *tab = new QWidget;
    auto *group = new QGroupBox(QStringLiteral("Počáteční vlastnosti vkládaných položek:"), tab);
    auto *form = new QFormLayout;
    EImplW = addNumberRow(form, group, QStringLiteral("Šířka položky"));
    EImplH = addNumberRow(form, group, QStringLiteral("Výška položky"));
    CBZarov = new QComboBox(group);
    CBZarov->addItems({QStringLiteral("Vlevo"), QStringLiteral("Vpravo"), QStringLiteral("Uprostřed")});
    form->addRow(QStringLiteral("Zarovnání textu:"), CBZarov);
    SBPismo = new QPushButton(QStringLiteral("Předvolené písmo ..."), group);
    SBPismo->setObjectName(QStringLiteral("SBPismo"));
    PanelUkazky = new QFrame(group);
    PanelUkazky->setFrameShape(QFrame::Panel);
    PanelUkazky->setFrameShadow(QFrame::Sunken);
    // Without the automatic fill the white palette set next would not be painted as the panel's
    // background.
    PanelUkazky->setAutoFillBackground(true);
    PanelUkazky->setPalette(QPalette(Qt::white));
    PanelUkazky->setFixedSize(260, 90);
    // The label is put into the panel without a layout, because ImplChange sets its position and
    // size by hand.
    SesLabel = new QLabel(QStringLiteral("ÁBČDábčd"), PanelUkazky);
    CBSledPodle = new QCheckBox(QStringLiteral("Sledovat podle názvu"), group);
    auto *column = new QVBoxLayout(group);
    column->addLayout(form);
    column->addWidget(SBPismo, 0, Qt::AlignLeft);
    column->addWidget(PanelUkazky);
    column->addWidget(CBSledPodle);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(group);
    layout->addStretch();

    // Connected after the items are added: the first item moves the index from -1 to 0, and
    // ImplChange must not run before the controls it uses exist.
    connect(CBZarov, &QComboBox::currentIndexChanged, this, plat::guardedSlot([this] { ImplChange(); }));
    connect(SBPismo, &QPushButton::clicked, this, plat::guardedSlot(this, &TSestKonfigDlg::SBPismoClick));
    // Comes after SBPismo is created, since SetFontDialog enables or disables that button.
    SetFontDialog(EditFontOnly);
    return tab;
}

QWidget *TSestKonfigDlg::makeLibraryTab()
{
    auto *tab = new QWidget;
    auto *about = new QLabel(QStringLiteral("Generátor sestav: návrh, náhled a tisk předloh sestav."), tab);
    LabelVerze = new QLabel(GetVersionText(), tab);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(about);
    layout->addWidget(LabelVerze);
    layout->addStretch();
    return tab;
}

// An empty function is accepted and disables the font button; SBPismoClick checks for it as well.
void TSestKonfigDlg::SetFontDialog(FontDialog dialog)
{
    m_fontDialog = std::move(dialog);
    SBPismo->setEnabled(bool(m_fontDialog));
}

void TSestKonfigDlg::LoadSettings(const TSestavaTyp &report)
{
    ReadReportSettings(report);
    showSettings();
}

// The zoom is set after the file is read, otherwise the step stored there would win. Both the
// stored step and the current zoom are set, so that they agree.
void TSestKonfigDlg::ReadReportSettings(const TSestavaTyp &report)
{
    ReadSettings(report.GetIniFileName());
    DesignerSettings().ImplMeritko = kDefaultZoomStep;
    CurrentZoom() = ZoomSteps[kDefaultZoomStep];
}

// Order matters: the width and height edits are filled before the alignment box, because a changed
// index runs ImplChange at once and that reads both edits.
void TSestKonfigDlg::showSettings()
{
    const TDesignerSettings &s = DesignerSettings();
    EditRastrX->setText(QString::number(s.RastrX));
    EditRastrY->setText(QString::number(s.RastrY));
    CBZobrRastr->setChecked(s.RastrZobrazovat);
    CBZarovRastr->setChecked(s.RastrZarovnavat);
    CBMazaniJedne->setChecked(s.MazaniJedne);
    CBMazaniVice->setChecked(s.MazaniVice);
    CBUndoSave->setChecked(s.UndoSave);
    EditPocetUndo->setText(QString::number(s.PocetUndo));
    CBVyberZeSeznamu->setChecked(s.ShowTree);
    CbPouzivatPopisy->setChecked(s.PopisyPol);
    CbPismaAbeceda->setChecked(s.PismaAbec);
    EImplW->setText(QString::number(s.ImplSirka));
    EImplH->setText(QString::number(s.ImplVyska));
    // A stored value outside the three choices goes to the nearest one: 5 selects index 2, -1
    // selects index 0.
    CBZarov->setCurrentIndex(std::clamp(s.ImplZarovnani, 0, 2));
    CBSledPodle->setChecked(s.SledPodle);
    // Starts from a fresh font so that attributes the settings do not hold, such as fixedPitch, do
    // not linger from an earlier font.
    m_sampleFont = plat::Font{};
    m_sampleFont.name = s.ImplNazevFontu;
    m_sampleFont.size = s.ImplVyskaFontu;
    m_sampleFont.color = PaletteColor(s.ImplBarvaFontu);
    SetFontStyleBits(m_sampleFont, s.ImplStylFontu);
    m_sampleFont.charset = s.ImplSkriptFontu;
    showSampleFont();
    // Called explicitly because setting the alignment box to the index it already has emits no
    // signal.
    ImplChange();
}

void TSestKonfigDlg::showSampleFont()
{
    QFont font = plat::qtFont(m_sampleFont.name, m_sampleFont.style, m_sampleFont.fixedPitch);
    // Qt refuses point sizes of 0 or less, so the label shows at least 1 point.
    font.setPointSize(std::clamp(m_sampleFont.size, 1, kLargestSampleFont));
    SesLabel->setFont(font);
    QPalette palette = SesLabel->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(m_sampleFont.color));
    SesLabel->setPalette(palette);
}

// Reads both numbers before touching the label, so a wrong one leaves the sample as it was. No
// lower limit is asked for here, unlike in takeSettings: the sample copes with zero and negative
// sizes.
void TSestKonfigDlg::ImplChange()
{
    QSize label;
    if (!withNumbers([&] { label = QSize(numberIn(EImplW), numberIn(EImplH)); }))
        return;
    // Has to precede the centring: it turns -5 into 0 and keeps the subtraction below from
    // overflowing on extreme numbers.
    label = label.boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)).expandedTo(QSize(0, 0));
    const QSize panel = PanelUkazky->size();
    // In the 260 x 90 panel a 100 x 20 element lands at (80, 35). One 300 wide starts at -20, so
    // the panel clips it equally on both sides.
    SesLabel->setGeometry(
        QRect(QPoint((panel.width() - label.width()) / 2, (panel.height() - label.height()) / 2), label));
    // Same order as the items of CBZarov; the two must change together. The clamp maps -1, no
    // selection, to the left.
    static constexpr Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    SesLabel->setAlignment(alignments[std::clamp(CBZarov->currentIndex(), 0, 2)] | Qt::AlignVCenter);
}

void TSestKonfigDlg::SBPismoClick()
{
    if (!m_fontDialog)
        return;
    // The dialog edits a copy, so cancelling it leaves the sample font untouched.
    plat::Font font = m_sampleFont;
    if (!m_fontDialog(font, this))
        return;
    m_sampleFont = font;
    showSampleFont();
    // Also picks up a width or height typed since the last call.
    ImplChange();
}

// Runs at once on the current printer and is no part of takeSettings, so done neither stores nor
// reverts it.
void TSestKonfigDlg::BitBtn1Click()
{
    RunPrinterSetup(CurrentPrinter(), this);
}

void TSestKonfigDlg::takeSettings()
{
    // Every number is checked before anything is taken. A raster step below 1 would
    // stop the grid: it becomes the default step, as in a template; an undo depth
    // below 1 keeps one step. A new element must have a size to be seen and grabbed.
    const int rastrX = numberIn(EditRastrX);
    const int rastrY = numberIn(EditRastrY);
    const int pocetUndo = numberIn(EditPocetUndo);
    // Unlike a raster step, a size of 0 is not replaced by a default: numberIn refuses it and the
    // dialog stays open.
    const int implSirka = numberIn(EImplW, 1);
    const int implVyska = numberIn(EImplH, 1);

    // No number is parsed from here on, so a WrongNumber cannot leave the record half updated.
    TDesignerSettings &s = DesignerSettings();
    s.RastrX = rastrX < 1 ? kDefaultRasterStep : rastrX;
    s.RastrY = rastrY < 1 ? kDefaultRasterStep : rastrY;
    s.PocetUndo = pocetUndo;
    s.ImplSirka = implSirka;
    s.ImplVyska = implVyska;
    s.RastrZobrazovat = CBZobrRastr->isChecked();
    s.RastrZarovnavat = CBZarovRastr->isChecked();
    s.MazaniJedne = CBMazaniJedne->isChecked();
    s.MazaniVice = CBMazaniVice->isChecked();
    s.UndoSave = CBUndoSave->isChecked();
    s.ShowTree = CBVyberZeSeznamu->isChecked();
    s.SledPodle = CBSledPodle->isChecked();
    s.PopisyPol = CbPouzivatPopisy->isChecked();
    s.PismaAbec = CbPismaAbeceda->isChecked();
    s.ImplZarovnani = CBZarov->currentIndex();
    // The record holds a palette index instead of a colour; showSettings goes the other way with
    // PaletteColor.
    s.ImplBarvaFontu = ColorToIndex(m_sampleFont.color);
    s.ImplVyskaFontu = m_sampleFont.size;
    s.ImplNazevFontu = m_sampleFont.name.left(kMaxFontNameLength);
    s.ImplStylFontu = FontStyleToBits(m_sampleFont);
    s.ImplSkriptFontu = m_sampleFont.charset;
}

// The step may be left halfway by the exception, so it should read its numbers before it changes
// anything. False tells the caller to stop.
bool TSestKonfigDlg::withNumbers(const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const WrongNumber &wrong) {
        ShowReportError(wrong.message());
        // The edit may sit on a tab that is not showing, for example a wrong raster step while the
        // defaults tab is open; its page is brought forward before the focus is set.
        for (int tab = 0; tab < PageControl->count(); ++tab)
            if (PageControl->widget(tab)->isAncestorOf(wrong.edit))
                PageControl->setCurrentIndex(tab);
        wrong.edit->setFocus();
        // With the text selected, the next key typed replaces the wrong number.
        wrong.edit->selectAll();
        return false;
    }
}

// Both buttons pass through here. Returning before the base call is what keeps the dialog open,
// since QDialog::done hides it and sets the result.
void TSestKonfigDlg::done(int result)
{
    if (result == QDialog::Accepted) {
        if (!withNumbers([this] { takeSettings(); }))
            return; // a number that cannot serve: the dialog stays open
        // An unwritable file is shown; the settings hold for this run.
        plat::runGuarded([] { WriteSettings(); });
    }
    QDialog::done(result);
}
