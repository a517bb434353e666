/*
 * Lets the user edit one template element on three tabs, of which the mode methods show a
 * selection. Most controls just hold values for the caller, but the font flows both ways: ShowFont
 * loads it into the controls, and a change in them runs CBPismaChange, which rebuilds
 * PracovniPismo and the sample. The flag m_showingFont keeps these two directions apart. A change
 * of CbIndex refreshes the function button and may switch the flag panel, using the pointers from
 * SetContext, so that call belongs before a data field is chosen.
 */
#include "report/designer/dialogs/TDlgKonfPrvku.h"

#include "platform/gfx/QtFont.h"
#include "platform/ui/ExceptionDialog.h"
#include "report/designer/dialogs/ColourCombo.h"
#include "report/designer/dialogs/DialogParts.h"
#include "report/designer/dialogs/TFunkceDlg.h"
#include "report/designer/dialogs/TemplateText.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/engine/barcode/sestbarc.h"
#include "report/engine/expr/TListFunkci.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/page/Palette.h"
#include "report/engine/page/TemplateFonts.h"
#include "report/engine/template/TSestavaTyp.h"
#include "report/engine/template/TemplateFields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace
{

constexpr int kFallbackFontSize = 12;
constexpr int kLargestTypedFontSize = 999;

// The combo index goes through CharsetToIndex and IndexToCharset, so this order has to agree with
// theirs.
const std::array<const char *, 8> kScriptNames = {"západní",        "řecký",    "turecký", "pobaltský",
                                                  "středoevropský", "cyrilice", "symboly", "default"};

// Limits the length alone: any characters can be typed, so whoever reads the edit has to parse the
// text. Eleven characters hold every 32-bit integer with its sign, such as -2147483648.
QLineEdit *numberEdit(const char *name)
{
    auto *edit = named(new QLineEdit, name);
    edit->setMaxLength(11);
    edit->setMaximumWidth(70);
    return edit;
}

QCheckBox *addCheck(QVBoxLayout *column, const char *name, const char *caption)
{
    auto *box = named(new QCheckBox(QString::fromUtf8(caption)), name);
    column->addWidget(box);
    return box;
}

// A square whose side `side` (0 left, 1 top, 2 right, 3 bottom) is drawn heavy.
QIcon frameSideIcon(int side)
{
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    painter.drawRect(3, 3, 11, 11);
    painter.setPen(QPen(Qt::black, 3));
    // `side` indexes this array unchecked and must be 0 to 3. Each line runs along one side of the
    // dotted square, whose corners lie at 3 and 14.
    const QLine sides[] = {{3, 3, 3, 14}, {3, 3, 14, 3}, {14, 3, 14, 14}, {3, 14, 14, 14}};
    painter.drawLine(sides[side]);
    return QIcon(pixmap);
}

// The size typed; sizes outside 1-999 count as no number.
int typedFontSize(const QString &text)
{
    int size = 0;
    // The range is tested only after the text has parsed. A typed 999 is kept, while 0 and 1000
    // both give 12.
    if (!StrToIntChecked(text, size) || size < 1 || size > kLargestTypedFontSize)
        return kFallbackFontSize;
    return size;
}

} // namespace

TDlgKonfPrvku::TDlgKonfPrvku(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgKonfPrvku"));
    setWindowTitle(QStringLiteral("Nastavení vlastností prvku"));
    PageControl1 = named(new QTabWidget, "PageControl1");
    TabSheetKfp1 = makeBasicTab();
    TabSheetKfp2 = makeFontTab();
    TabSheetKfp3 = makeBarcodeTab();
    // The mode methods address the tabs by number, so this order is fixed: 0 basic properties, 1
    // font, 2 barcode.
    PageControl1->addTab(TabSheetKfp1, QStringLiteral("Základní vlastnosti"));
    PageControl1->addTab(TabSheetKfp2, QStringLiteral("Písmo prvku"));
    PageControl1->addTab(TabSheetKfp3, QStringLiteral("Čárový kód"));

    const DialogButtons buttons = newDialogButtons(this, QStringLiteral("OK"));
    OKBtn = buttons.ok;
    CancelBtn = buttons.cancel;
    HelpBtn = buttons.help;
    // Made inside the dialog, so that OK is the dialog's default button from the start.
    auto *buttonPanel = named(new QWidget(this), "ButtonPanel");
    buttonPanel->setLayout(buttons.row);
    buttons.row->setContentsMargins(0, 0, 0, 0);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addWidget(buttonPanel);
    // The dialog follows its size hint, so it adapts to the tabs shown and the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The font controls were filled before their signals were connected, so this first call brings
    // PracovniPismo, the sample and the state of CBVyska in line with them.
    CBPismaChange();
}

QWidget *TDlgKonfPrvku::makeBasicTab()
{
    auto *tab = named(new QWidget, "TabSheetKfp1");

    auto *typeGroup = new QGroupBox(QStringLiteral("Typ prvku:"));
    EdTyp = newReadOnlyEdit("EdTyp");
    CbIndex = named(new QComboBox, "CbIndex");
    CbIndex->setMinimumContentsLength(24);
    auto *typeColumn = new QVBoxLayout(typeGroup);
    typeColumn->addWidget(EdTyp);
    typeColumn->addWidget(CbIndex);
    // RGPodle gets id 0 for the order number and 1 for the item name. No button is checked until
    // the caller sets one.
    QGroupBox *byWhat =
        newRadioGroup("RGPodle", QStringLiteral("Sledovat podle:"),
                      {QStringLiteral("Pořadového čísla"), QStringLiteral("Názvu položky")}, RGPodle);

    auto *basics = new QGroupBox(QStringLiteral("Základní vlastnosti prvku:"));
    EdL = numberEdit("EdL");
    EdH = numberEdit("EdH");
    EdS = numberEdit("EdS");
    EdV = numberEdit("EdV");
    CBZarovnani = named(new QComboBox, "CBZarovnani");
    CBZarovnani->addItems({QStringLiteral("Vlevo"), QStringLiteral("Vpravo"), QStringLiteral("Uprostřed")});
    ERoztec = numberEdit("ERoztec");
    EAngleT = numberEdit("EAngleT");
    auto *form = new QFormLayout(basics);
    form->addRow(QStringLiteral("Levý:"), EdL);
    form->addRow(QStringLiteral("Horní:"), EdH);
    form->addRow(QStringLiteral("Šířka:"), EdS);
    form->addRow(QStringLiteral("Výška:"), EdV);
    form->addRow(QStringLiteral("Zarovnání:"), CBZarovnani);
    form->addRow(QStringLiteral("Rozteč znaků:"), ERoztec);
    form->addRow(QStringLiteral("Sklon textu:"), EAngleT);

    auto *frame = new QGroupBox(QStringLiteral("Rámování:"));
    auto *frameRow = new QHBoxLayout(frame);
    // The three arrays run in the side order of frameSideIcon, left, top, right, bottom, so one
    // index picks button, name, tip and icon.
    QToolButton **sides[] = {&SBCarT1, &SBCarT2, &SBCarT3, &SBCarT4};
    const char *sideNames[] = {"SBCarT1", "SBCarT2", "SBCarT3", "SBCarT4"};
    const char *sideTips[] = {"Levá čára", "Horní čára", "Pravá čára", "Dolní čára"};
    for (int i = 0; i < 4; ++i) {
        *sides[i] = named(new QToolButton, sideNames[i]);
        (*sides[i])->setCheckable(true);
        (*sides[i])->setIcon(frameSideIcon(i));
        (*sides[i])->setToolTip(QString::fromUtf8(sideTips[i]));
        frameRow->addWidget(*sides[i]);
    }
    frameRow->addStretch();

    auto *more = new QGroupBox(QStringLiteral("Další vlastnosti:"));
    auto *moreLayout = new QVBoxLayout(more);
    // CbIndex must exist by now, because makeFlagPanels ends in ShowFlagPanel, which reads it.
    // This call also creates SBFunkce, which is connected below.
    moreLayout->addWidget(makeFlagPanels());

    auto *left = new QVBoxLayout;
    left->addWidget(typeGroup);
    left->addWidget(byWhat);
    left->addWidget(frame);
    left->addWidget(more);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(basics);
    right->addStretch();
    auto *layout = new QHBoxLayout(tab);
    layout->addLayout(left);
    layout->addLayout(right);

    connect(CbIndex, &QComboBox::currentIndexChanged, this, plat::guardedSlot([this] { CbIndexChange(); }));
    connect(SBFunkce, &QPushButton::clicked, this, plat::guardedSlot([this] { SBFunkceClick(); }));
    return tab;
}

QWidget *TDlgKonfPrvku::makeFlagPanels()
{
    auto *host = new QWidget;
    // The five panels share one place; at most one shows.
    auto *place = new QGridLayout(host);
    place->setContentsMargins(0, 0, 0, 0);
    // Puts a new panel into cell 0,0 on top of the others and returns it with its column, to which
    // the caller adds the controls.
    const auto panel = [place](const char *name) {
        auto *widget = named(new QWidget, name);
        auto *column = new QVBoxLayout(widget);
        column->setContentsMargins(0, 0, 0, 0);
        place->addWidget(widget, 0, 0, Qt::AlignTop | Qt::AlignLeft);
        return std::pair{widget, column};
    };
    auto [text, textColumn] = panel("PaDvText");
    PaDvText = text;
    CbTxMultiline = addCheck(textColumn, "CbTxMultiline", "Víceřádkový text");
    CBTxVarHeight = addCheck(textColumn, "CBTxVarHeight", "Proměnná výška");
    CBTxBlok = addCheck(textColumn, "CBTxBlok", "Zarovnat do bloku");
    auto [memo, memoColumn] = panel("PaDvMemo");
    PaDvMemo = memo;
    CBZarBlok = addCheck(memoColumn, "CBZarBlok", "Zarovnat do bloku");
    CBPromenVys = addCheck(memoColumn, "CBPromenVys", "Proměnná výška");
    CBRtf = addCheck(memoColumn, "CBRtf", "RTF formát textu");
    auto [graphic, graphicColumn] = panel("PaDvGraphic");
    PaDvGraphic = graphic;
    CBStretch = addCheck(graphicColumn, "CBStretch", "Velikost podle okna");
    CBPomerStr = addCheck(graphicColumn, "CBPomerStr", "Zachovat poměr stran");
    auto [function, functionColumn] = panel("PaDvFunkce");
    PaDvFunkce = function;
    SBFunkce = named(new QPushButton(QStringLiteral("Funkce ...")), "SBFunkce");
    functionColumn->addWidget(SBFunkce, 0, Qt::AlignLeft);
    CbFnMultiline = addCheck(functionColumn, "CbFnMultiline", "Víceřádkový text");
    CBFnVarHeight = addCheck(functionColumn, "CBFnVarHeight", "Proměnná výška");
    CBFnBlok = addCheck(functionColumn, "CBFnBlok", "Zarovnat do bloku");
    // The check is created but not shown, so its pointer stays valid and it keeps the state that
    // code gives it.
    CBFnBlok->hide();
    // This panel has no controls. Showing it leaves the place empty and tells CbIndexChange not to
    // switch panels.
    PaDvPromenna = panel("PaDvPromenna").first;
    // The place keeps the height of the tallest panel, so the dialog does not jump.
    int height = 0;
    for (QWidget *widget : {PaDvText, PaDvMemo, PaDvGraphic, PaDvFunkce, PaDvPromenna})
        height = std::max(height, widget->sizeHint().height());
    // A layout ignores hidden widgets, so without this minimum the place would shrink to the panel
    // shown at the moment. The heights are taken after the panels have been filled.
    host->setMinimumHeight(height);
    ShowFlagPanel(0);
    return host;
}

QWidget *TDlgKonfPrvku::makeFontTab()
{
    auto *tab = named(new QWidget, "TabSheetKfp2");
    auto *fontGroup = new QGroupBox(QStringLiteral("Písmo"));
    CBPisma = named(new QComboBox, "CBPisma");
    // This is a copy, so the sorting below leaves the order in the page setup as it is.
    QStringList fonts = PageSetup().ReportFonts;
    if (DesignerSettings().PismaAbec)
        fonts.sort(Qt::CaseInsensitive);
    CBPisma->addItems(fonts);
    CBPisma->setMaxVisibleItems(20);
    CBBarva = newColourCombo("CBBarva");
    CBVyska = named(new QComboBox, "CBVyska");
    // Editable, so that sizes missing from the list can be typed; typedFontSize checks what comes
    // in.
    CBVyska->setEditable(true);
    QStringList sizes;
    GetFontSizes(sizes);
    CBVyska->addItems(sizes);
    CbSkript = named(new QComboBox, "CbSkript");
    for (const char *script : kScriptNames)
        CbSkript->addItem(QString::fromUtf8(script));
    CbSkript->setEnabled(true);
    auto *form = new QFormLayout(fontGroup);
    form->addRow(QStringLiteral("Typ písma:"), CBPisma);
    form->addRow(QStringLiteral("Barva:"), CBBarva);
    form->addRow(QStringLiteral("Velikost:"), CBVyska);
    form->addRow(QStringLiteral("Skript:"), CbSkript);

    auto *styleGroup = new QGroupBox(QStringLiteral("Styl:"));
    auto *styleColumn = new QVBoxLayout(styleGroup);
    CBBold = addCheck(styleColumn, "CBBold", "Tučné");
    CBItalic = addCheck(styleColumn, "CBItalic", "Kurzíva");
    CbUnderline = addCheck(styleColumn, "CbUnderline", "Podtržení");
    CBStrikeout = addCheck(styleColumn, "CBStrikeout", "Přeškrtnutí");

    auto *sampleGroup = new QGroupBox(QStringLiteral("Ukázka:"));
    LabelUkazkaF = named(new QLabel(QStringLiteral("ÁBČĎábčď")), "LabelUkazkaF");
    LabelUkazkaF->setAlignment(Qt::AlignCenter);
    // A label paints no background of its own by default; without this the white set below would
    // not show.
    LabelUkazkaF->setAutoFillBackground(true);
    QPalette white = LabelUkazkaF->palette();
    white.setColor(QPalette::Window, Qt::white);
    LabelUkazkaF->setPalette(white);
    LabelUkazkaF->setMinimumWidth(320);
    LabelUkazkaF->setFixedHeight(110);
    auto *sampleColumn = new QVBoxLayout(sampleGroup);
    sampleColumn->addWidget(LabelUkazkaF);

    auto *top = new QHBoxLayout;
    top->addWidget(fontGroup, 1);
    top->addWidget(styleGroup);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addWidget(sampleGroup);
    layout->addStretch();

    // Connected only after the controls have been created and filled. Adding the first item to a
    // combo already changes its index, and CBPismaChange would then read controls that do not
    // exist yet.
    const auto change = plat::guardedSlot([this] { CBPismaChange(); });
    for (QComboBox *combo : {CBPisma, CBBarva, CbSkript})
        connect(combo, &QComboBox::currentIndexChanged, this, change);
    // The text signal also reports typing, so each keystroke updates the font and the sample,
    // unlike the index signals of the other combos.
    connect(CBVyska, &QComboBox::currentTextChanged, this, change);
    for (QCheckBox *box : {CBBold, CBItalic, CbUnderline, CBStrikeout})
        connect(box, &QCheckBox::toggled, this, change);
    return tab;
}

QWidget *TDlgKonfPrvku::makeBarcodeTab()
{
    auto *tab = named(new QWidget, "TabSheetKfp3");
    auto *basics = new QGroupBox(QStringLiteral("Základní vlastnosti prvku:"));
    // These edits are separate from EdL, EdH, EdS and EdV on the first tab, and nothing here
    // copies between the two sets. The caller has to fill and read the set that belongs to the
    // mode it chose.
    EdBcL = numberEdit("EdBcL");
    EdBcH = numberEdit("EdBcH");
    EdBcS = numberEdit("EdBcS");
    EdBcV = numberEdit("EdBcV");
    auto *place = new QFormLayout(basics);
    place->addRow(QStringLiteral("Levý:"), EdBcL);
    place->addRow(QStringLiteral("Horní:"), EdBcH);
    place->addRow(QStringLiteral("Šířka:"), EdBcS);
    place->addRow(QStringLiteral("Výška:"), EdBcV);

    auto *kind = new QGroupBox(QStringLiteral("Typ a velikost:"));
    CBBcTypBarCode = named(new QComboBox, "CBBcTypBarCode");
    QStringList types;
    // The combo takes the types in the order given, so its index is the position in the list of
    // GetBarcodeTypes; the widths below work the same way.
    GetBarcodeTypes(types);
    CBBcTypBarCode->addItems(types);
    CBBcCheckSum = named(new QCheckBox(QStringLiteral("Vytvářet kontrolní součet")), "CBBcCheckSum");
    CBBcSirkaBarCary = named(new QComboBox, "CBBcSirkaBarCary");
    QStringList widths;
    GetBarcodeWidths(widths);
    CBBcSirkaBarCary->addItems(widths);
    auto *kindForm = new QFormLayout(kind);
    kindForm->addRow(QStringLiteral("Typ kódu:"), CBBcTypBarCode);
    kindForm->addRow(CBBcCheckSum);
    kindForm->addRow(QStringLiteral("Zvětšení:"), CBBcSirkaBarCary);

    auto *content = new QGroupBox(QStringLiteral("Obsah:"));
    EditBcBarText = named(new QLineEdit, "EditBcBarText");
    EditBcBarText->setMinimumWidth(220);
    CBBcBarText = named(new QCheckBox(QStringLiteral("Tisknout text")), "CBBcBarText");
    auto *contentForm = new QFormLayout(content);
    contentForm->addRow(QStringLiteral("Funkční výraz:"), EditBcBarText);
    contentForm->addRow(CBBcBarText);

    auto *other = new QGroupBox(QStringLiteral("Další:"));
    EBcAngleT = numberEdit("EBcAngleT");
    auto *otherForm = new QFormLayout(other);
    otherForm->addRow(QStringLiteral("Úhel:"), EBcAngleT);

    auto *left = new QVBoxLayout;
    left->addWidget(basics);
    left->addWidget(other);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(kind);
    right->addWidget(content);
    right->addStretch();
    auto *layout = new QHBoxLayout(tab);
    layout->addLayout(left);
    layout->addLayout(right);
    return tab;
}

void TDlgKonfPrvku::GeneralMode()
{
    // Each mode method sets all three tabs, so one mode can follow another in any order. A hidden
    // tab keeps its controls and their values.
    PageControl1->setTabVisible(0, true);
    PageControl1->setTabVisible(1, true);
    PageControl1->setTabVisible(2, false);
}

void TDlgKonfPrvku::FontOnlyMode()
{
    PageControl1->setTabVisible(0, false);
    PageControl1->setTabVisible(1, true);
    PageControl1->setTabVisible(2, false);
}

void TDlgKonfPrvku::BarcodeOnlyMode()
{
    PageControl1->setTabVisible(0, false);
    PageControl1->setTabVisible(1, false);
    PageControl1->setTabVisible(2, true);
}

void TDlgKonfPrvku::SetContext(TSestavaTyp *report, TListFunkci *functions, bool byName, int groupCount)
{
    // Both pointers are only stored and not owned, so they must outlive the dialog. Until they are
    // set, the function button stays disabled and CbIndexChange leaves the flag panel alone.
    m_report = report;
    m_functions = functions;
    m_byName = byName;
    m_groupCount = groupCount;
    // Refreshes the button only. A field chosen before this call gets its flag panel at the next
    // CbIndexChange.
    updateFunctionButton();
}

void TDlgKonfPrvku::ShowFont(const plat::Font &font)
{
    // Every setter below can emit a change signal. Without the flag, CBPismaChange would run while
    // some controls still show the previous font and would write their values into PracovniPismo.
    m_showingFont = true;
    // Copies the whole font first, so that parts without a control here, such as the pitch, come
    // through unchanged.
    PracovniPismo = font;
    // A name kept from an earlier call goes; the list's own names stay.
    if (CBPisma->count() > 0 && CBPisma->itemData(0).toBool())
        CBPisma->removeItem(0);
    // The match is exact, including case: with "Arial" in the list, "arial" is not found and gets
    // an extra item of its own.
    int index = CBPisma->findText(font.name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0) {
        // The `true` stored as item data marks the extra name. Names from the list carry no data,
        // which reads as false, so the next ShowFont removes this item and no other.
        CBPisma->insertItem(0, font.name, true);
        index = 0;
    }
    CBPisma->setCurrentIndex(index);
    const int styleBits = FontStyleToBits(font);
    CBBold->setChecked(styleBits & plat::fsBold);
    CBItalic->setChecked(styleBits & plat::fsItalic);
    CbUnderline->setChecked(styleBits & plat::fsUnderline);
    CBStrikeout->setChecked(styleBits & plat::fsStrikeOut);
    CBVyska->setEditText(QString::number(font.size));
    CBBarva->setCurrentIndex(ColorToIndex(font.color));
    CbSkript->setCurrentIndex(CharsetToIndex(font.charset));
    m_showingFont = false;
    // The flag has to be cleared first, or this call would return at once and the sample would
    // keep showing the previous font.
    CBPismaChange();
}

void TDlgKonfPrvku::CBPismaChange()
{
    if (m_showingFont)
        return;
    // With no item selected the name stays as it is; colour and script below follow the same rule,
    // so a value the combo cannot show is kept rather than overwritten.
    if (CBPisma->currentIndex() >= 0)
        PracovniPismo.name = CBPisma->currentText();
    PracovniPismo.size = typedFontSize(CBVyska->currentText());
    // The style is rebuilt from all four checks at once, so a cleared check removes its bit.
    SetFontStyleBits(PracovniPismo, (CBBold->isChecked() ? plat::fsBold : 0) |
                                        (CBItalic->isChecked() ? plat::fsItalic : 0) |
                                        (CbUnderline->isChecked() ? plat::fsUnderline : 0) |
                                        (CBStrikeout->isChecked() ? plat::fsStrikeOut : 0));
    if (CBBarva->currentIndex() >= 0)
        PracovniPismo.color = PaletteColor(CBBarva->currentIndex());
    if (CbSkript->currentIndex() >= 0)
        PracovniPismo.charset = IndexToCharset(CbSkript->currentIndex());

    // RomanFontSize may answer with another size than the one typed. If it gives 10 for a typed
    // 12, both the working font and the edit change to 10 below.
    const int romanSize = RomanFontSize(PracovniPismo);
    showSample(PracovniPismo);
    if (romanSize != PracovniPismo.size) {
        PracovniPismo.size = romanSize;
        // Setting the text would emit currentTextChanged and enter this method again.
        const QSignalBlocker quiet(CBVyska);
        CBVyska->setEditText(QString::number(romanSize));
    }
    // Printer-resident fonts have one size per pitch.
    CBVyska->setEnabled(!IsRomanFont(PracovniPismo));
}

// Works on its own copy of the font, so the replacement made for the screen never reaches
// PracovniPismo.
void TDlgKonfPrvku::showSample(plat::Font sample)
{
    // The size is worked out before ReplaceRomanFont changes the sample, while it still holds the
    // font as chosen.
    sample.size = RomanFontSize(sample);
    ReplaceRomanFont(sample);
    QFont font = plat::qtFont(sample.name, sample.style, sample.fixedPitch);
    font.setPointSize(sample.size);
    LabelUkazkaF->setFont(font);
    // Starts from the label's current palette, which keeps the white background set in
    // makeFontTab.
    QPalette palette = LabelUkazkaF->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(sample.color));
    LabelUkazkaF->setPalette(palette);
}

void TDlgKonfPrvku::ShowFlagPanel(int n)
{
    // The order is that of the panel numbers from 1, so n = 3 shows panels[2], the picture flags.
    // All are hidden first, which leaves at most one on show.
    QWidget *panels[] = {PaDvText, PaDvMemo, PaDvGraphic, PaDvFunkce, PaDvPromenna};
    for (QWidget *panel : panels)
        panel->hide();
    if (n >= 1 && n <= 5)
        panels[n - 1]->show();
    updateFunctionButton();
}

void TDlgKonfPrvku::CbIndexChange()
{
    updateFunctionButton();
    // An element showing the function or variable panel keeps it, whatever index is chosen.
    // isHidden tells whether the panel itself was hidden; isVisible would also be false before the
    // dialog opens or while another tab is in front. With no report or no selection the current
    // panel stays too.
    if (!PaDvPromenna->isHidden() || !PaDvFunkce->isHidden() || !m_report || CbIndex->currentIndex() < 0)
        return;
    // The combo index is passed on as the field number, so CbIndex must list the fields in the
    // report's order. A memo field, for example, leads to ShowFlagPanel(2) and thus to PaDvMemo.
    switch (m_report->GetDataType(CbIndex->currentIndex())) {
    case plat::FieldType::Blob:
    case plat::FieldType::Graphic:
        ShowFlagPanel(3);
        break;
    case plat::FieldType::Memo:
        ShowFlagPanel(2);
        break;
    default:
        ShowFlagPanel(1);
        break;
    }
}

void TDlgKonfPrvku::updateFunctionButton()
{
    // The index goes on unchecked, -1 for no selection included, so GetFunkce has to answer null
    // wherever there is no function.
    SBFunkce->setEnabled(m_functions && m_functions->GetFunkce(CbIndex->currentIndex()));
}

void TDlgKonfPrvku::SBFunkceClick()
{
    TRadekFunkce *function = m_functions ? m_functions->GetFunkce(CbIndex->currentIndex()) : nullptr;
    if (!function)
        return;
    // The function is edited in place: OK there writes it at once, and cancelling this dialog
    // afterwards does not undo that.
    ExecuteFunkceDlg(this, m_report, m_functions, function, m_groupCount, m_byName);
}

void TDlgKonfPrvku::accept()
{
    // Runs in every mode, since EditBcBarText exists even when its tab is hidden. A false answer
    // leaves the dialog open with its contents.
    if (TemplateTakesTexts({{EditBcBarText, QStringLiteral("Funkční výraz")}}))
        QDialog::accept();
}

bool EditFontOnly(plat::Font &font, QWidget *parent)
{
    TDlgKonfPrvku dialog(parent);
    dialog.FontOnlyMode();
    dialog.ShowFont(font);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written only after OK, so `font` is untouched on cancel. The size may differ from the one
    // typed, as CBPismaChange can replace it.
    font = dialog.PracovniPismo;
    return true;
}
