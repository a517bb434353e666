/*
 * The code builds the report settings dialog, five tabs with their widgets, and keeps the chosen
 * paper size, orientation, margins and columns in its own members. `ZmenaPapiru` copies the paper
 * boxes into those members and `ShowPaperValues` copies them back; the preview and the size texts
 * are drawn from the members. While `Aktualizuji` is set, box changes made by code do not reach
 * the members. Paper formats and groups are edited directly in the owner's lists, the group boxes
 * writing to the group at `m_aktSkupina`. Closing passes through `done`, which can refuse and
 * leave the dialog open.
 */
#include "report/designer/TSestDlg.h"

#include "platform/ui/Prompter.h"
#include "report/designer/TPolSkupE.h"
#include "report/designer/dialogs/DialogParts.h"
#include "report/designer/dialogs/TemplateText.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/designer/model/NewElement.h"
#include "report/engine/expr/ListNumberPrefix.h"
#include "report/engine/page/TListFormatu.h"
#include "report/engine/page/printers/Printers.h"
#include "report/engine/page/widgets/LengthValidator.h"
#include "report/engine/page/widgets/TDlgFormatPapiru.h"
#include "report/engine/template/TSestavaTyp.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{
// Positions 0 to 17 in the format list count as built in; from 18 on a format can be edited and
// deleted.
constexpr int kBuiltInFormats = 18;
// Handed to `ParseBandHeight` as the fallback for both group heights.
constexpr int kDefaultGroupHeight = 24;
const QString kSettingsConfirmCaption = QStringLiteral("Potvrzení");

// `setRange` also pulls the starting value into the range, so a box with minimum 1 starts at 1,
// not 0.
QSpinBox *newSpin(const char *name, int maximum, int minimum = 0)
{
    auto *spin = named(new QSpinBox, name);
    spin->setRange(minimum, maximum);
    return spin;
}

// An emptied box counts as 0, because `value()` does not follow the text while the field is blank.
// Callers that need at least 1 must raise the result themselves.
int spinValue(const QSpinBox *spin)
{
    return spin->text().trimmed().isEmpty() ? 0 : spin->value();
}

// The brush of the labels in the preview: aqua where row and column are both even or both odd.
QImage labelPattern()
{
    // The even side keeps the checkerboard unbroken where the brush repeats: column 7 is odd and
    // the next tile starts at an even column.
    QImage image(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, (x % 2 == y % 2) ? qRgb(0, 255, 255) : qRgb(255, 255, 255));
    return image;
}
// The name a group follows its field by; empty, so by the field's number, when the
// name would not read back as that field.
QString groupFieldName(const TSestavaTyp &report, int index)
{
    // The name is looked up back to an index, and it is returned only if `SourceReference`, given
    // both indexes, answers with the bare name.
    QString name;
    report.GetFieldName(index, name);
    return SourceReference(name, index, report.IndexOfFieldName(name)) == name ? name : QString();
}
} // namespace

// The fallback is the caller's choice: the group heights pass 24, the size text in the preview
// passes 0.
int ParseBandHeight(const QString &text, int fallback)
{
    return ParseLength(text, 0, fallback);
}

// The preview holds no paper data, just a reference to the dialog, which must outlive it; as a
// widget in the dialog's layout it is destroyed with it.
TPaperPreview::TPaperPreview(TSestDlg &dialog) : m_dialog(dialog)
{
    setFixedSize(85, 85);
}

// The drawing is made from the dialog's members at the time of the paint, so after a change it is
// enough to call `update()`.
void TPaperPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_dialog.PaintBoxPapiruPaint(painter, rect());
}

// The order of the build matters. `buildPaperTab` connects its boxes to `ZmenaPapiru`, which ends
// in `repaintPreview`, and that reads `EditHT`, created later in `buildSectionsTab`. Nothing
// between the two may change a paper box.
TSestDlg::TSestDlg(TSestDlgOwner &owner, QWidget *parent)
    : QDialog(parent), VzorStitku(labelPattern()), m_owner(owner)
{
    setObjectName(QStringLiteral("TSestDlg"));
    setWindowTitle(QStringLiteral("Nastavení parametrů sestavy"));
    PageControlSe = named(new QTabWidget, "PageControlSe");
    TabSheetSe1 = buildReportTab();
    TabSheetSe2 = buildPaperTab();
    TabSheetSe3 = buildRasterTab();
    TabSheetSe4 = buildSectionsTab();
    TabSheetSe5 = buildGroupsTab();
    PageControlSe->addTab(TabSheetSe1, QStringLiteral("Sestava"));
    PageControlSe->addTab(TabSheetSe2, QStringLiteral("Papír"));
    PageControlSe->addTab(TabSheetSe3, QStringLiteral("Rastr"));
    PageControlSe->addTab(TabSheetSe4, QStringLiteral("Oddíly"));
    PageControlSe->addTab(TabSheetSe5, QStringLiteral("Skupiny"));
    // Tabs count from 0, so the dialog opens on the paper tab.
    PageControlSe->setCurrentIndex(1);

    OKBtn = named(new QPushButton(QStringLiteral("&Konec")), "OKBtn");
    CancelBtn = named(new QPushButton(QStringLiteral("Storno")), "CancelBtn");
    OKBtn->setDefault(true);
    // `accept` and `reject` both end in `done`, so a click on either button may still leave the
    // dialog open.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControlSe);
    layout->addLayout(buttons);
    // Both handlers hang on click signals, which initial values set by code do not send. They are
    // called here so that visibility and enabling match those values.
    RgTypRastruClick();
    CheckBoxPozadiClick();
}

QWidget *TSestDlg::buildReportTab()
{
    auto *tab = named(new QWidget, "TabSheetSe1");
    auto *group = new QGroupBox(QStringLiteral("Sestava:"));
    auto *grid = new QGridLayout(group);
    // The description is typed here; `done` passes it to `TemplateTakesTexts` before an accepted
    // dialog may close.
    ENazev = named(new QLineEdit, "ENazev");
    EReportName = newReadOnlyEdit("EReportName");
    EReportDir = newReadOnlyEdit("EReportDir");
    ENumCopies = newReadOnlyEdit("ENumCopies");
    EStartPage = newReadOnlyEdit("EStartPage");
    EEndPage = newReadOnlyEdit("EEndPage");
    EMaxRecords = newReadOnlyEdit("EMaxRecords");
    grid->addWidget(new QLabel(QStringLiteral("Popis:")), 0, 0);
    grid->addWidget(ENazev, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Soubor:")), 1, 0);
    grid->addWidget(EReportName, 1, 1, 1, 3);
    grid->addWidget(EReportDir, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Počet tištěných kopií:")), 3, 0);
    grid->addWidget(ENumCopies, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tištěné stránky:")), 4, 0);
    grid->addWidget(EStartPage, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("až")), 4, 2);
    grid->addWidget(EEndPage, 4, 3);
    grid->addWidget(new QLabel(QStringLiteral("Maximální počet záznamů:")), 5, 0);
    grid->addWidget(EMaxRecords, 5, 1);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(group);
    layout->addStretch();
    return tab;
}

// The signals are connected at the end, after ranges and starting values are set, so building the
// tab does not run the handlers.
QWidget *TSestDlg::buildPaperTab()
{
    auto *tab = named(new QWidget, "TabSheetSe2");
    GroupBoxFormat = named(new QGroupBox(QStringLiteral("Formát papíru:")), "GroupBoxFormat");
    CBFormaty = named(new QComboBox, "CBFormaty");
    ButtonEditFormat = named(new QPushButton(QStringLiteral("Ukaž")), "ButtonEditFormat");
    ButtonInsertFormat = named(new QPushButton(QStringLiteral("Přidej")), "ButtonInsertFormat");
    ButtonDeleteFormat = named(new QPushButton(QStringLiteral("Vynech")), "ButtonDeleteFormat");
    // `showFormatButtons` enables it once a user format is selected.
    ButtonDeleteFormat->setEnabled(false);
    RGOrientace = newRadioGroup("RGOrientace", QStringLiteral("Orientace:"),
                                {QStringLiteral("na výšku"), QStringLiteral("na šířku")}, RGOrientaceButtons);
    setRadioIndex(RGOrientaceButtons, 0);
    auto *formatGrid = new QGridLayout(GroupBoxFormat);
    formatGrid->addWidget(CBFormaty, 0, 0, 1, 3);
    formatGrid->addWidget(ButtonEditFormat, 1, 0);
    formatGrid->addWidget(ButtonInsertFormat, 1, 1);
    formatGrid->addWidget(ButtonDeleteFormat, 1, 2);
    formatGrid->addWidget(RGOrientace, 2, 0, 1, 3);

    auto *division = new QGroupBox(QStringLiteral("Dělení papíru:"));
    // The minimum of 1 protects the division by the column count in `repaintPreview`, and
    // `ShowPaperValues` clamps a loaded count to this same range.
    SEPocSloup = newSpin("SEPocSloup", 99, 1);
    SEMeziSloup = newSpin("SEMeziSloup", 999);
    InfoRozmerS = named(new QLabel, "InfoRozmerS");
    auto *divisionGrid = new QGridLayout(division);
    divisionGrid->addWidget(new QLabel(QStringLiteral("Počet sloupců tisku:")), 0, 0);
    divisionGrid->addWidget(SEPocSloup, 0, 1);
    divisionGrid->addWidget(new QLabel(QStringLiteral("Mezera mezi sloupci:")), 1, 0);
    divisionGrid->addWidget(SEMeziSloup, 1, 1);
    divisionGrid->addWidget(new QLabel(QStringLiteral("Rozměr štítku:")), 2, 0);
    divisionGrid->addWidget(InfoRozmerS, 2, 1);

    GroupBoxOkraje = named(new QGroupBox(QStringLiteral("Okraje papíru:")), "GroupBoxOkraje");
    // These four maxima are starting values; `setMarginMaxima` replaces them with half of the
    // paper's sides.
    SEOkrajLevy = newSpin("SEOkrajLevy", 410);
    SEOkrajPravy = newSpin("SEOkrajPravy", 410);
    SEOkrajHorni = newSpin("SEOkrajHorni", 500);
    SEOkrajDolni = newSpin("SEOkrajDolni", 500);
    auto *marginGrid = new QGridLayout(GroupBoxOkraje);
    marginGrid->addWidget(new QLabel(QStringLiteral("Levý:")), 0, 0);
    marginGrid->addWidget(SEOkrajLevy, 0, 1);
    marginGrid->addWidget(new QLabel(QStringLiteral("Pravý:")), 0, 2);
    marginGrid->addWidget(SEOkrajPravy, 0, 3);
    marginGrid->addWidget(new QLabel(QStringLiteral("Horní:")), 1, 0);
    marginGrid->addWidget(SEOkrajHorni, 1, 1);
    marginGrid->addWidget(new QLabel(QStringLiteral("Dolní:")), 1, 2);
    marginGrid->addWidget(SEOkrajDolni, 1, 3);

    PaintBoxPapiru = named(new TPaperPreview(*this), "PaintBoxPapiru");
    InfoRozmer = named(new QLabel, "InfoRozmer");
    InfoRozmerT = named(new QLabel, "InfoRozmerT");
    // The size texts change after layout: room for the largest sizes the spin boxes allow.
    for (QLabel *label : {InfoRozmer, InfoRozmerT, InfoRozmerS})
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("-99999 x -99999")));
    auto *preview = new QVBoxLayout;
    preview->addWidget(PaintBoxPapiru, 0, Qt::AlignHCenter);
    preview->addWidget(InfoRozmer, 0, Qt::AlignHCenter);
    preview->addWidget(InfoRozmerT, 0, Qt::AlignHCenter);
    preview->addStretch();

    auto *left = new QVBoxLayout;
    left->addWidget(GroupBoxFormat);
    left->addWidget(division);
    left->addWidget(GroupBoxOkraje);
    auto *layout = new QHBoxLayout(tab);
    layout->addLayout(left);
    layout->addLayout(preview);

    // The flag is tested here because `CBFormatyChange` does not test it itself. Filling the list
    // or selecting a row by code would otherwise overwrite the paper size with that of the row.
    connect(CBFormaty, &QComboBox::currentIndexChanged, this, [this] {
        if (!Aktualizuji)
            CBFormatyChange();
    });
    connect(ButtonEditFormat, &QPushButton::clicked, this, &TSestDlg::ButtonEditFormatClick);
    connect(ButtonInsertFormat, &QPushButton::clicked, this, &TSestDlg::ButtonInsertFormatClick);
    connect(ButtonDeleteFormat, &QPushButton::clicked, this, &TSestDlg::ButtonDeleteFormatClick);
    // `ZmenaPapiru` must run first: it stores the new `Orientace`, and the maxima are taken from
    // sides that swap with it. For 210 x 297 turned to landscape, the left and right maxima become
    // 148 and the top and bottom ones 105.
    connect(RGOrientaceButtons, &QButtonGroup::idClicked, this, [this] {
        ZmenaPapiru();
        setMarginMaxima();
    });
    // `textChanged` also reports a box that has just been emptied, which `spinValue` then reads as
    // 0.
    for (QSpinBox *spin : {SEPocSloup, SEMeziSloup, SEOkrajLevy, SEOkrajPravy, SEOkrajHorni, SEOkrajDolni})
        connect(spin, &QSpinBox::textChanged, this, &TSestDlg::ZmenaPapiru);
    return tab;
}

QWidget *TSestDlg::buildRasterTab()
{
    auto *tab = named(new QWidget, "TabSheetSe3");
    auto *raster = new QGroupBox(QStringLiteral("Rastr:"));
    // The button with id 1 is the character raster; `RgTypRastruClick` and `FormCloseQuery` test
    // for that id.
    RgTypRastru = newRadioGroup("RgTypRastru", QStringLiteral("Typ rastru:"),
                                {QStringLiteral("Grafický"), QStringLiteral("Znakový")}, RgTypRastruButtons);
    setRadioIndex(RgTypRastruButtons, 0);
    CBZobrRastr = named(new QCheckBox(QStringLiteral("Zobrazovat rastr")), "CBZobrRastr");
    CBZarovRastr = named(new QCheckBox(QStringLiteral("Zarovnávat do rastru")), "CBZarovRastr");
    GroupBoxVelRas = named(new QGroupBox(QStringLiteral("Velikost rastru:")), "GroupBoxVelRas");
    EditRastrX = named(new QLineEdit, "EditRastrX");
    EditRastrY = named(new QLineEdit, "EditRastrY");
    HoldLengths({EditRastrX, EditRastrY});
    auto *sizeGrid = new QGridLayout(GroupBoxVelRas);
    sizeGrid->addWidget(new QLabel(QStringLiteral("Rastr X:")), 0, 0);
    sizeGrid->addWidget(EditRastrX, 0, 1);
    sizeGrid->addWidget(new QLabel(QStringLiteral("Rastr Y:")), 1, 0);
    sizeGrid->addWidget(EditRastrY, 1, 1);
    // The character pitch takes the place of the raster size.
    RgRoztecZn = newRadioGroup("RgRoztecZn", QStringLiteral("Rozteč znaků"),
                               {QStringLiteral("10 znaků/palec"), QStringLiteral("12 znaků/palec"),
                                QStringLiteral("17 znaků/palec")},
                               RgRoztecZnButtons);
    setRadioIndex(RgRoztecZnButtons, 0);
    auto *rasterLayout = new QVBoxLayout(raster);
    rasterLayout->addWidget(RgTypRastru);
    rasterLayout->addWidget(CBZobrRastr);
    rasterLayout->addWidget(CBZarovRastr);
    rasterLayout->addWidget(GroupBoxVelRas);
    rasterLayout->addWidget(RgRoztecZn);
    rasterLayout->addStretch();

    auto *background = new QGroupBox(QStringLiteral("Pozadí:"));
    CheckBoxPozadi = named(new QCheckBox(QStringLiteral("Výchozí nastavení")), "CheckBoxPozadi");
    // Together with the `CheckBoxPozadiClick` call in the constructor, this starts the background
    // controls disabled.
    CheckBoxPozadi->setChecked(true);
    CBBackgroundFile = named(new QComboBox, "CBBackgroundFile");
    // Besides allowing a typed name, this gives the combo box a line edit. `done` uses
    // `lineEdit()`, which is null for a combo box that is not editable.
    CBBackgroundFile->setEditable(true);
    auto *placement = new QGroupBox(QStringLiteral("Umístění:"));
    // The four boxes share the range 0 to 99999, so a value outside it that is set by code is
    // shown cut to the nearest limit.
    SpinEditUmL = newSpin("SpinEditUmL", 99999);
    SpinEditUmT = newSpin("SpinEditUmT", 99999);
    SpinEditUmW = newSpin("SpinEditUmW", 99999);
    SpinEditUmH = newSpin("SpinEditUmH", 99999);
    auto *placementGrid = new QGridLayout(placement);
    placementGrid->addWidget(new QLabel(QStringLiteral("Levý:")), 0, 0);
    placementGrid->addWidget(SpinEditUmL, 0, 1);
    placementGrid->addWidget(new QLabel(QStringLiteral("Horní:")), 0, 2);
    placementGrid->addWidget(SpinEditUmT, 0, 3);
    placementGrid->addWidget(new QLabel(QStringLiteral("Šířka:")), 1, 0);
    placementGrid->addWidget(SpinEditUmW, 1, 1);
    placementGrid->addWidget(new QLabel(QStringLiteral("Výška:")), 1, 2);
    placementGrid->addWidget(SpinEditUmH, 1, 3);
    CheckBoxCelyPapir = named(new QCheckBox(QStringLiteral("Celý papír")), "CheckBoxCelyPapir");
    CheckBoxCelyPapir->setChecked(true);
    placementGrid->addWidget(CheckBoxCelyPapir, 2, 0, 1, 4);
    CheckBoxTiskPozadi = named(new QCheckBox(QStringLiteral("Tisknout pozadí")), "CheckBoxTiskPozadi");
    auto *backgroundLayout = new QVBoxLayout(background);
    backgroundLayout->addWidget(CheckBoxPozadi);
    backgroundLayout->addWidget(CBBackgroundFile);
    backgroundLayout->addWidget(placement);
    backgroundLayout->addWidget(CheckBoxTiskPozadi);
    backgroundLayout->addStretch();

    auto *layout = new QHBoxLayout(tab);
    layout->addWidget(raster);
    layout->addWidget(background);
    // These signals come from the user's clicks alone. Code that sets the boxes or radio buttons
    // has to call the handlers afterwards, as the constructor does.
    connect(RgTypRastruButtons, &QButtonGroup::idClicked, this, &TSestDlg::RgTypRastruClick);
    connect(CheckBoxPozadi, &QCheckBox::clicked, this, &TSestDlg::CheckBoxPozadiClick);
    connect(CheckBoxCelyPapir, &QCheckBox::clicked, this, &TSestDlg::CheckBoxCelyPapirClick);
    return tab;
}

QWidget *TSestDlg::buildSectionsTab()
{
    auto *tab = named(new QWidget, "TabSheetSe4");
    auto *sections = new QGroupBox(QStringLiteral("Nastavení oddílů:"));
    auto *grid = new QGridLayout(sections);
    // The row refers to the dialog's own pointers, so assigning `row.box` and `row.edit` in the
    // loop fills members such as `CBOddZ` and `EditHZ`. The loop's `const` does not prevent this,
    // since it does not extend to what a reference member refers to.
    struct Row {
        QCheckBox *&box;
        const char *boxName;
        const char *caption;
        QLineEdit *&edit;
        const char *editName;
    };
    const Row rows[] = {{CBOddZ, "CBOddZ", "Začátek sestavy", EditHZ, "EditHZ"},
                        {CBOddH, "CBOddH", "Hlava stránky", EditHH, "EditHH"},
                        {CBOddT, "CBOddT", "Tělo sestavy", EditHT, "EditHT"},
                        {CBOddK, "CBOddK", "Konec sestavy", EditHK, "EditHK"},
                        {CBOddP, "CBOddP", "Pata stránky", EditHP, "EditHP"}};
    int line = 0;
    for (const Row &row : rows) {
        // The captions are narrow strings with accented letters, so they are converted explicitly
        // from UTF-8.
        row.box = named(new QCheckBox(QString::fromUtf8(row.caption)), row.boxName);
        row.edit = named(new QLineEdit, row.editName);
        grid->addWidget(row.box, line, 0);
        grid->addWidget(new QLabel(QStringLiteral("Výška:")), line, 1);
        grid->addWidget(row.edit, line, 2);
        ++line;
    }
    // This has to follow the loop, which creates the five edits.
    HoldLengths({EditHZ, EditHH, EditHT, EditHK, EditHP});
    // The body height is the one section height shown in the preview: it is the second number of
    // the label size.
    connect(EditHT, &QLineEdit::textChanged, this, [this] { repaintPreview(); });

    auto *paging = new QGroupBox(QStringLiteral("Stránkování:"));
    auto *pagingLayout = new QVBoxLayout(paging);
    CbNtNs = named(new QCheckBox(QStringLiteral("Nové tělo na novou stránku")), "CbNtNs");
    CbNsZac = named(new QCheckBox(QStringLiteral("Odstránkovat po začátku sestavy")), "CbNsZac");
    CbNsKon = named(new QCheckBox(QStringLiteral("Odstránkovat před koncem sestavy")), "CbNsKon");
    CbNePrvniHlava =
        named(new QCheckBox(QStringLiteral("Na první stránce netisknout hlavu")), "CbNePrvniHlava");
    CbNePosledniPata =
        named(new QCheckBox(QStringLiteral("Na poslední stránce netisknout patu")), "CbNePosledniPata");
    CbKonecKPate = named(new QCheckBox(QStringLiteral("Konec sestavy zarovnat k patě")), "CbKonecKPate");
    for (QCheckBox *box : {CbNtNs, CbNsZac, CbNsKon, CbNePrvniHlava, CbNePosledniPata, CbKonecKPate}) {
        pagingLayout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &TSestDlg::ZmenaSkupPol);
    }
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(sections);
    layout->addWidget(paging);
    layout->addStretch();
    return tab;
}

QWidget *TSestDlg::buildGroupsTab()
{
    auto *tab = named(new QWidget, "TabSheetSe5");
    auto *groups = new QGroupBox(QStringLiteral("Nastavení skupin:"));
    LBSkupPol = named(new QListWidget, "LBSkupPol");
    SBInsSk = named(new QToolButton, "SBInsSk");
    SBInsSk->setText(QStringLiteral("Ins"));
    SBDelSk = named(new QToolButton, "SBDelSk");
    SBDelSk->setText(QStringLiteral("Del"));
    // `LBSkupPolClick` enables it when the last group is the current one.
    SBDelSk->setEnabled(false);
    CBSkupPol = named(new QComboBox, "CBSkupPol");
    // Created in reading order, which is the Tab order.
    CBOddS = named(new QCheckBox(QStringLiteral("Začátek")), "CBOddS");
    EditHS = named(new QLineEdit, "EditHS");
    CBOddU = named(new QCheckBox(QStringLiteral("Konec")), "CBOddU");
    EditHU = named(new QLineEdit, "EditHU");
    HoldLengths({EditHS, EditHU});
    CBNsNs = named(new QCheckBox(QStringLiteral("Novou skupinu na novou stránku")), "CBNsNs");
    CBSkPodle = named(new QCheckBox(QStringLiteral("Skupinová položka podle názvu")), "CBSkPodle");

    auto *grid = new QGridLayout(groups);
    grid->addWidget(new QLabel(QStringLiteral("Skupiny:")), 0, 0);
    grid->addWidget(LBSkupPol, 1, 0, 6, 1);
    auto *insDel = new QHBoxLayout;
    insDel->addWidget(SBInsSk);
    insDel->addWidget(SBDelSk);
    grid->addLayout(insDel, 7, 0);
    grid->addWidget(new QLabel(QStringLiteral("Skupinová\npoložka:")), 1, 1);
    grid->addWidget(CBSkupPol, 1, 2, 1, 2);
    grid->addWidget(CBOddS, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Výška oddílu:")), 2, 2);
    grid->addWidget(EditHS, 2, 3);
    grid->addWidget(CBOddU, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Výška oddílu:")), 3, 2);
    grid->addWidget(EditHU, 3, 3);
    grid->addWidget(CBNsNs, 4, 1, 1, 3);
    grid->addWidget(CBSkPodle, 5, 1, 1, 3);
    // The controls on the right fill rows 1 to 5, while row 6 is covered just by the list. Giving
    // row 6 the spare height keeps the controls together at the top.
    grid->setRowStretch(6, 1);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(groups);

    connect(SBInsSk, &QToolButton::clicked, this, &TSestDlg::SBInsSkClick);
    connect(SBDelSk, &QToolButton::clicked, this, &TSestDlg::SBDelSkClick);
    // `itemClicked` is not sent when code moves the current row, so such code calls
    // `LBSkupPolClick` itself.
    connect(LBSkupPol, &QListWidget::itemClicked, this, &TSestDlg::LBSkupPolClick);
    // Unlike a click signal, this one and those connected below also fire when code fills the
    // controls. `ZmenaSkupPol` then does nothing as long as no group is current, which is why the
    // filling code first sets `m_aktSkupina` to -1.
    connect(CBSkupPol, &QComboBox::currentIndexChanged, this, &TSestDlg::ZmenaSkupPol);
    for (QCheckBox *box : {CBOddS, CBOddU, CBNsNs, CBSkPodle})
        connect(box, &QCheckBox::toggled, this, &TSestDlg::ZmenaSkupPol);
    for (QLineEdit *edit : {EditHS, EditHU})
        connect(edit, &QLineEdit::textChanged, this, &TSestDlg::ZmenaSkupPol);
    return tab;
}

// `SirkaPapiru` and `VyskaPapiru` keep the format's own sides, and orientation 1 swaps them on
// reading: a 210 x 297 format gives width 297 here and height 210 in `ScreenHeight`.
int TSestDlg::ScreenWidth() const
{
    return Orientace == 1 ? VyskaPapiru : SirkaPapiru;
}
int TSestDlg::ScreenHeight() const
{
    return Orientace == 1 ? SirkaPapiru : VyskaPapiru;
}

// The boxes are read all together, so while code is still filling them the flag must be set;
// otherwise the first change would overwrite members whose boxes are not filled yet.
void TSestDlg::ZmenaPapiru()
{
    if (Aktualizuji)
        return;
    // A group with no button checked reports -1, which counts as orientation 0.
    Orientace = RGOrientaceButtons->checkedId() == 1 ? 1 : 0;
    OkrajLevy = spinValue(SEOkrajLevy);
    OkrajPravy = spinValue(SEOkrajPravy);
    OkrajHorni = spinValue(SEOkrajHorni);
    OkrajDolni = spinValue(SEOkrajDolni);
    // An emptied box reads as 0, and `repaintPreview` divides by this count.
    PocetSloupcu = std::max(1, spinValue(SEPocSloup));
    MeziSloupci = spinValue(SEMeziSloup);
    repaintPreview();
}

// The margin maxima follow the paper shown here: half of each side.
void TSestDlg::setMarginMaxima()
{
    // The earlier state is restored at the end, not simply cleared, because `ShowPaperValues`
    // calls this with the flag already set and goes on filling boxes afterwards.
    const bool was = Aktualizuji;
    // Lowering a maximum below the shown value cuts the value and sends `textChanged`; the flag
    // keeps `ZmenaPapiru` out until the four limits agree.
    Aktualizuji = true;
    // Integer halves: a side of 297 gives 148. The lower bound of 0 keeps the maximum from
    // dropping below the box's minimum.
    SEOkrajLevy->setMaximum(std::max(0, ScreenWidth() / 2));
    SEOkrajPravy->setMaximum(std::max(0, ScreenWidth() / 2));
    SEOkrajHorni->setMaximum(std::max(0, ScreenHeight() / 2));
    SEOkrajDolni->setMaximum(std::max(0, ScreenHeight() / 2));
    Aktualizuji = was;
}

void TSestDlg::CBFormatyChange()
{
    // With nothing selected the index is -1. If the list gives no format, the previous paper size
    // stays.
    const TFormatPapiru *format = m_owner.Report().Formaty.GetFormat(CBFormaty->currentIndex());
    if (format) {
        SirkaPapiru = format->Width;
        VyskaPapiru = format->Height;
    }
    // The new size must already be stored here. Margins cut by the new maxima are not taken over
    // at once, because the flag is set during the call; `ZmenaPapiru` below reads the cut values
    // from the boxes.
    setMarginMaxima();
    showFormatButtons();
    ZmenaPapiru();
    // `ZmenaPapiru` returns without drawing while `Aktualizuji` is set; this call draws in either
    // case.
    repaintPreview();
}

// Rows are added in list order, so a row of the combo box is also the format's index in `Formaty`,
// which the button handlers rely on.
void TSestDlg::FillFormats()
{
    const bool was = Aktualizuji;
    // Clearing the combo box and adding its first item both change the current index, and neither
    // is a choice by the user.
    Aktualizuji = true;
    CBFormaty->clear();
    const TListFormatu &list = m_owner.Report().Formaty;
    for (int i = 0; i < list.Count(); ++i)
        CBFormaty->addItem(list.GetFormat(i)->Name);
    Aktualizuji = was;
}

// The border lies between 17 and 18: row 17 can just be shown, row 18 can be corrected and
// deleted. Without a selection the index is -1, which falls on the built-in side.
void TSestDlg::showFormatButtons()
{
    const bool userFormat = CBFormaty->currentIndex() >= kBuiltInFormats;
    ButtonDeleteFormat->setEnabled(userFormat);
    ButtonEditFormat->setText(userFormat ? QStringLiteral("Oprav") : QStringLiteral("Ukaž"));
}

// Selects a row without taking over its size, so `SirkaPapiru` and `VyskaPapiru` stay as they are.
// As the change handler is silenced, the buttons are refreshed here.
void TSestDlg::ShowFormat(int index)
{
    const bool was = Aktualizuji;
    Aktualizuji = true;
    CBFormaty->setCurrentIndex(index);
    Aktualizuji = was;
    showFormatButtons();
}

// Used after the format list has been edited: the names are read again, then the row's size is
// taken over.
void TSestDlg::selectFormat(int index)
{
    FillFormats();
    Aktualizuji = true;
    CBFormaty->setCurrentIndex(index);
    // The flag has to be down before the next call, or `ZmenaPapiru` inside it would return at
    // once. The call is explicit because no signal comes when the index does not change: refilling
    // leaves row 0 current, so selecting row 0 would go unnoticed.
    Aktualizuji = false;
    CBFormatyChange();
}

void TSestDlg::ButtonEditFormatClick()
{
    TSestavaTyp &report = m_owner.Report();
    const int index = CBFormaty->currentIndex();
    if (index < 0)
        return;
    // The third argument is true for user formats and false for built-in ones.
    EditFormat(report.Formaty, index, index >= kBuiltInFormats, this);
    // The list is written at once, before the settings dialog itself is accepted or cancelled.
    report.Formaty.SaveToIni(report.GetIniFileName());
    selectFormat(index);
}

void TSestDlg::ButtonInsertFormatClick()
{
    TSestavaTyp &report = m_owner.Report();
    // The draft belongs to this method until `Add` takes it; if the format dialog is not accepted,
    // it is dropped and the list stays untouched.
    auto format = std::make_unique<TFormatPapiru>();
    format->Name = QStringLiteral("uživ. formát");
    // The draft starts with the selected format's size. With no selection it keeps the size it was
    // created with.
    if (const TFormatPapiru *selected = report.Formaty.GetFormat(CBFormaty->currentIndex())) {
        format->Width = selected->Width;
        format->Height = selected->Height;
    }
    if (EditFormatPapiru(*format, true, this) != QDialog::Accepted)
        return;
    // `Add` takes ownership, so `format` is empty afterwards; the returned index is what gets
    // selected.
    const int index = report.Formaty.Add(std::move(format));
    report.Formaty.SaveToIni(report.GetIniFileName());
    selectFormat(index);
}

void TSestDlg::ButtonDeleteFormatClick()
{
    const int index = CBFormaty->currentIndex();
    // This also covers -1, the index when nothing is selected.
    if (index < kBuiltInFormats)
        return;
    const int answer = plat::Prompter::current().message(
        kSettingsConfirmCaption, QStringLiteral("Zrušit vybraný uživatelský formát?"),
        plat::PromptIcon::Question, {QStringLiteral("Ano"), QStringLiteral("Ne")});
    // The answer is the position of the button: 0 is "Ano". Any other answer leaves the format in
    // place.
    if (answer != 0)
        return;
    TSestavaTyp &report = m_owner.Report();
    report.Formaty.Delete(index);
    report.Formaty.SaveToIni(report.GetIniFileName());
    // The deleted row no longer exists, so the first format is selected and its size becomes the
    // dialog's paper size.
    selectFormat(0);
}

// The raster size and the character pitch share one place in the layout, so exactly one of them is
// made visible.
void TSestDlg::RgTypRastruClick()
{
    const bool character = RgTypRastruButtons->checkedId() == 1;
    GroupBoxVelRas->setVisible(!character);
    RgRoztecZn->setVisible(character);
}

void TSestDlg::CheckBoxPozadiClick()
{
    const bool standard = CheckBoxPozadi->isChecked();
    for (QWidget *widget :
         std::initializer_list<QWidget *>{CBBackgroundFile, CheckBoxTiskPozadi, CheckBoxCelyPapir})
        widget->setEnabled(!standard);
    // The placement boxes need two conditions: the default background is off, and the background
    // does not cover the whole paper.
    const bool placed = !standard && !CheckBoxCelyPapir->isChecked();
    for (QSpinBox *spin : {SpinEditUmL, SpinEditUmT, SpinEditUmW, SpinEditUmH})
        spin->setEnabled(placed);
}

// Testing this one box is enough here: the user can click it only while it is enabled, that is
// while `CheckBoxPozadi` is off.
void TSestDlg::CheckBoxCelyPapirClick()
{
    for (QSpinBox *spin : {SpinEditUmL, SpinEditUmT, SpinEditUmW, SpinEditUmH})
        spin->setEnabled(!CheckBoxCelyPapir->isChecked());
}

// The group is looked up by index at each use, so no pointer to a removed group is kept. Callers
// must expect null when no group is current.
TPolSkupE *TSestDlg::AktSkupina() const
{
    return m_owner.Groups().GetGroup(m_aktSkupina);
}

void TSestDlg::FillGroups()
{
    // This comes first because the resets below fire `ZmenaSkupPol`, which would otherwise write
    // empty values into the group shown until now.
    m_aktSkupina = -1;
    const TListSkupinE &groups = m_owner.Groups();
    LBSkupPol->clear();
    for (int i = 0; i < groups.Count(); ++i)
        LBSkupPol->addItem(groups.ItemText(i));
    const TSestavaTyp &report = m_owner.Report();
    CBSkupPol->clear();
    for (int i = 0; i < report.GetFieldCount(); ++i) {
        QString text;
        if (DesignerSettings().PopisyPol)
            report.GetFieldLabel(i, text);
        else
            report.GetFieldName(i, text);
        // The number shown counts from 1 while the row counts from 0: the field with index 0 is
        // shown with number 1. A row has to stay equal to the field index, since `ZmenaSkupPol`
        // stores it as `FieldIndex`.
        CBSkupPol->addItem(u'#' + ListNumberPrefix(i + 1) + text);
    }
    // Adding the first item made it current, so the selection is taken back: no group is shown
    // yet.
    CBSkupPol->setCurrentIndex(-1);
    for (QCheckBox *box : {CBOddS, CBOddU, CBNsNs, CBSkPodle})
        box->setChecked(false);
    EditHS->clear();
    EditHU->clear();
    SBDelSk->setEnabled(false);
}

void TSestDlg::SBInsSkClick()
{
    TSestavaTyp &report = m_owner.Report();
    auto group = std::make_unique<TPolSkupE>();
    // The count before the insertion equals the new group's index, so with two groups present the
    // new one gets number 2.
    group->GroupNo = m_owner.Groups().Count();
    group->FieldIndex = 0;
    // The name is filled in only if the setting asks for it and field 0 exists; otherwise the
    // group follows its field by index.
    if (DesignerSettings().SledPodle && report.GetFieldCount() > 0)
        group->FieldName = groupFieldName(report, 0);
    // The owner takes the group over and `group` is empty from here on, so its text is read back
    // from the last place in the owner's list.
    m_owner.AddGroup(std::move(group));
    LBSkupPol->addItem(m_owner.Groups().ItemText(m_owner.Groups().Count() - 1));
    LBSkupPol->setCurrentRow(LBSkupPol->count() - 1);
    // Moving the row by code sends no `itemClicked`, so the new group's values are loaded by this
    // call.
    LBSkupPolClick();
}

void TSestDlg::SBDelSkClick()
{
    const int answer = plat::Prompter::current().message(
        kSettingsConfirmCaption,
        QStringLiteral("Opravdu smazat vybranou skupinu včetně případných vložených prvků sestavy?"),
        plat::PromptIcon::Question, {QStringLiteral("Ano"), QStringLiteral("Ne")});
    if (answer != 0)
        return;
    // `RemoveGroup` is given no index; the choice is limited by the button, which is enabled only
    // on the last row.
    m_owner.RemoveGroup();
    // The whole tab is read again, which also leaves no group current.
    FillGroups();
}

void TSestDlg::LBSkupPolClick()
{
    const int row = LBSkupPol->currentRow();
    TPolSkupE *group = m_owner.Groups().GetGroup(row);
    if (group) {
        // The writes below fire the change handlers; with no current group they change nothing.
        m_aktSkupina = -1;
        // If the previous group were still current, this write alone would give it the field of
        // the group being loaded.
        CBSkupPol->setCurrentIndex(group->FieldIndex);
        CBOddS->setChecked(group->HeaderVisible);
        CBOddU->setChecked(group->FooterVisible);
        EditHS->setText(QString::number(group->HeaderHeight));
        EditHU->setText(QString::number(group->FooterHeight));
        CBNsNs->setChecked(group->GroupNewPage);
        // A name starting with a digit counts as a field number, so "12" leaves the box off and
        // "Total" sets it. The empty name is tested first because `front()` needs at least one
        // character.
        CBSkPodle->setChecked(!group->FieldName.isEmpty() && !group->FieldName.front().isDigit());
        // Set after the last write, so from here on a change in the boxes goes to this group.
        m_aktSkupina = row;
    }
    // With three groups only row 2 enables deletion. The first test is needed for an empty list,
    // where the row is -1 and equals the count minus one.
    SBDelSk->setEnabled(row >= 0 && row == LBSkupPol->count() - 1);
}

// Any change in the group controls copies all of them into the current group at once, without
// waiting for the dialog to be accepted.
void TSestDlg::ZmenaSkupPol()
{
    TPolSkupE *group = AktSkupina();
    if (!group)
        return;
    // With no field selected the group keeps its previous index.
    if (CBSkupPol->currentIndex() >= 0)
        group->FieldIndex = CBSkupPol->currentIndex();
    // This must follow the index, since the name is taken from the field just stored. With the box
    // off the name is emptied and the index alone identifies the field.
    group->FieldName =
        CBSkPodle->isChecked() ? groupFieldName(m_owner.Report(), group->FieldIndex) : QString();
    group->HeaderVisible = CBOddS->isChecked();
    group->FooterVisible = CBOddU->isChecked();
    group->HeaderHeight = ParseBandHeight(EditHS->text(), kDefaultGroupHeight);
    group->FooterHeight = ParseBandHeight(EditHU->text(), kDefaultGroupHeight);
    group->GroupNewPage = CBNsNs->isChecked();
}

void TSestDlg::repaintPreview()
{
    const int pw = ScreenWidth(), ph = ScreenHeight();
    InfoRozmer->setText(QStringLiteral("%1 x %2").arg(pw).arg(ph));
    // Printable area: 210 x 297 with margins of 10 all round gives 190 x 277.
    InfoRozmerT->setText(
        QStringLiteral("%1 x %2").arg(pw - OkrajLevy - OkrajPravy).arg(ph - OkrajHorni - OkrajDolni));
    // The gaps lie between the columns, so there is one fewer than there are columns. With width
    // 210, margins of 10, three columns and gaps of 5 the result is (190 - 10) / 3 = 60. The
    // division drops any remainder, and `PocetSloupcu` must be at least 1.
    const int labelWidth = (pw - OkrajLevy - OkrajPravy - (PocetSloupcu - 1) * MeziSloupci) / PocetSloupcu;
    InfoRozmerS->setText(QStringLiteral("%1 x %2").arg(labelWidth).arg(ParseBandHeight(EditHT->text(), 0)));
    PaintBoxPapiru->update();
}

void TSestDlg::PaintBoxPapiruPaint(QPainter &painter, const QRect &client)
{
    const int pw = ScreenWidth(), ph = ScreenHeight();
    const int clientRight = client.width(), clientBottom = client.height();
    painter.fillRect(client, palette().window());
    // Both sides are possible divisors below.
    if (pw < 1 || ph < 1)
        return;
    // The longer side is fitted, less 3 pixels kept for the shadow. In an 85-pixel box a 210 x 297
    // paper gets the scale 82 / 297, about 0.276.
    const float s = pw > ph ? float(clientRight - 3) / float(pw) : float(clientBottom - 3) / float(ph);
    const auto round = [](float v) { return int(std::nearbyint(v)); };
    // The paper and its shadow are centred together: 210 x 297 comes out about 58 pixels wide, so
    // left is 12, top 0, right 70 and bottom 82.
    int left = round((float(clientRight) - float(pw) * s - 3) / 2);
    int top = round((float(clientBottom) - float(ph) * s - 3) / 2);
    int right = round(float(pw) * s + float(left));
    int bottom = round(float(ph) * s + float(top));
    // Rectangles span from the first corner up to, not including, the second.
    const auto box = [](int l, int t, int r, int b) { return QRect(l, t, r - l - 1, b - t - 1); };
    painter.setPen(Qt::gray);
    painter.setBrush(Qt::gray);
    // The shadow is drawn before the paper, which covers all of it but the strip of 3 pixels at
    // the right and the bottom.
    painter.drawRect(box(left + 3, top + 3, right + 3, bottom + 3));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(box(left, top, right, bottom));
    // From here the four values describe the area inside the margins. The extra pixel steps over
    // the paper's outline: a margin of 10 at 0.276 gives 3.76, rounded to 4, so left moves from 12
    // to 16.
    left += round(float(OkrajLevy) * s + 1);
    top += round(float(OkrajHorni) * s + 1);
    right -= round(float(OkrajPravy) * s + 1);
    bottom -= round(float(OkrajDolni) * s + 1);
    // With one column the printable area is drawn as a single block. With more it is shown as four
    // rows of labels, a fixed number that does not depend on the label height.
    const int rows = PocetSloupcu == 1 ? 1 : 4;
    const int rowHeight = (bottom - top) / rows;
    // One gap is added to the width before dividing, so that the last column, which has no gap
    // after it, takes the same step as the others. An area 50 pixels wide with a gap of 2 and
    // three columns gives 52 / 3 = 17.
    const int step = (right - left + round(float(MeziSloupci) * s + 1)) / PocetSloupcu;
    // With no spacing this is -1, which widens each label so that its right outline falls on the
    // left outline of the next one.
    const int gap = round(float(MeziSloupci) * s - 1);
    painter.setPen(Qt::blue);
    painter.setBrush(QBrush(VzorStitku));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < PocetSloupcu; ++c)
            painter.drawRect(box(left + c * step, top + r * rowHeight, left + (c + 1) * step - gap,
                                 top + (r + 1) * rowHeight));
}

// Returns whether the dialog may close.
bool TSestDlg::FormCloseQuery()
{
    // With the character raster the margins are not compared with the printer.
    if (RgTypRastruButtons->checkedId() == 1)
        return true;
    // The margins are passed as left, top, right, bottom, which is not the order of their boxes.
    if (MarginsFitPrinter(Orientace, OkrajLevy, OkrajHorni, OkrajPravy, OkrajDolni))
        return true;
    const int answer = plat::Prompter::current().message(
        kSettingsConfirmCaption,
        QStringLiteral("Nastavené okraje tisku jsou menší, než umožňuje připojená tiskárna. Upravit velikost "
                       "okrajů podle možností tiskárny?"),
        plat::PromptIcon::Question, {QStringLiteral("Ano"), QStringLiteral("Ne"), QStringLiteral("Storno")});
    // Button 2, "Storno", keeps the dialog open. Button 1, "Ne", closes it with the margins as
    // they are.
    if (answer == 2)
        return false;
    if (answer == 0) {
        ClampMarginsToPrinter(OkrajLevy, OkrajHorni, OkrajPravy, OkrajDolni);
        // The margins were adjusted in the members, so the boxes and the preview are brought into
        // line with them.
        ShowPaperValues();
    }
    return true;
}

// Returning without calling `QDialog::done` is what keeps the dialog open. The checks for an
// accepted result come before the printer question, so the user is not asked about margins that
// would be refused anyway.
void TSestDlg::done(int result)
{
    if (result == QDialog::Accepted &&
        !TemplateTakesTexts(
            {{ENazev, QStringLiteral("Popis")}, {CBBackgroundFile->lineEdit(), QStringLiteral("Pozadí")}}))
        return;
    // The maxima of the boxes do not rule this out: each margin may reach half of the side, and
    // 105 + 105 on a width of 210 leaves nothing to print on.
    if (result == QDialog::Accepted &&
        (OkrajLevy + OkrajPravy >= ScreenWidth() || OkrajHorni + OkrajDolni >= ScreenHeight())) {
        plat::Prompter::current().message(QStringLiteral("Chyba"),
                                          QStringLiteral("Okraje papíru nenechávají žádnou plochu pro tisk."),
                                          plat::PromptIcon::Stop, {QStringLiteral("OK")});
        return;
    }
    if (!FormCloseQuery())
        return;
    QDialog::done(result);
}

// This works one way: with false it enables nothing. The group boxes are disabled along with their
// contents because `showFormatButtons` may later enable the delete button, and Qt keeps a child
// disabled as long as its parent is.
void TSestDlg::PrepareForDetail(bool isDetail)
{
    if (!isDetail)
        return;
    for (QWidget *widget : std::initializer_list<QWidget *>{
             GroupBoxFormat, CBFormaty, ButtonEditFormat, ButtonInsertFormat, ButtonDeleteFormat, RGOrientace,
             GroupBoxOkraje, SEOkrajLevy, SEOkrajPravy, SEOkrajHorni, SEOkrajDolni, CBOddH, EditHH, CBOddP,
             EditHP, CbNePrvniHlava, CbNePosledniPata})
        widget->setEnabled(false);
}

void TSestDlg::ShowPaperValues()
{
    const bool was = Aktualizuji;
    Aktualizuji = true;
    // The maxima come first because `setValue` cuts to the current range: a margin of 120 would be
    // shown as 105 under limits left from a paper 210 wide.
    setMarginMaxima();
    SEOkrajLevy->setValue(OkrajLevy);
    SEOkrajPravy->setValue(OkrajPravy);
    SEOkrajHorni->setValue(OkrajHorni);
    SEOkrajDolni->setValue(OkrajDolni);
    // The count the box can show is the count the dialog holds: a damaged template's
    // count beyond it would overflow the preview and draw columns without end.
    PocetSloupcu = std::clamp(PocetSloupcu, SEPocSloup->minimum(), SEPocSloup->maximum());
    SEPocSloup->setValue(PocetSloupcu);
    SEMeziSloup->setValue(MeziSloupci);
    // Checking the button by code sends no `idClicked`, so the orientation handler does not run.
    RGOrientaceButtons->button(Orientace == 1 ? 1 : 0)->setChecked(true);
    Aktualizuji = was;
    // The handlers were silent while the boxes were filled, so the preview is redrawn here.
    repaintPreview();
}

// Fills the placement boxes, which cut the values to their range, so a negative position is shown
// as 0. Whether they are enabled is left to the check box handlers.
void TSestDlg::SetBackgroundRect(int x, int y, int width, int height)
{
    const bool was = Aktualizuji;
    Aktualizuji = true;
    SpinEditUmL->setValue(x);
    SpinEditUmT->setValue(y);
    SpinEditUmW->setValue(width);
    SpinEditUmH->setValue(height);
    Aktualizuji = was;
}
