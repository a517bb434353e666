// The designer window's element properties: the element bar with one property panel
// per element kind, the font, properties and barcode dialogs, opening an element
// (a detail in a nested designer) and the user functions of the toolbox tab
// "Funkce". Every completed change is one undo step.

#include "platform/ui/Prompter.h"
#include "report/designer/TFormSestE.h"
#include "report/designer/TPapir.h"
#include "report/designer/TSesPrvek.h"
#include "report/designer/dialogs/ColourCombo.h"
#include "report/designer/dialogs/TDlgKonfPrvku.h"
#include "report/designer/dialogs/TFunkceDlg.h"
#include "report/designer/dialogs/TemplateText.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/designer/model/NewElement.h"
#include "report/designer/model/TDesignModel.h"
#include "report/designer/model/ToolCodes.h"
#include "report/engine/barcode/sestbarc.h"
#include "report/engine/expr/ListNumberPrefix.h"
#include "report/engine/expr/TListFunkci.h"
#include "report/engine/expr/TRadekFunkce.h"
#include "report/engine/page/Palette.h"
#include "report/engine/template/TSestavaTyp.h"
#include "report/engine/template/TSiReportElement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <functional>
#include <utility>

namespace
{

// The module codes of a barcode: item index + 4, 13 widths.
constexpr int kFirstModuleCode = 4;
constexpr int kModuleItems = 13;
// Item 4 stands for module code 8, as the code is the item index plus 4.
constexpr int kFallbackModuleItem = 4;
// The fallback is found by its caption, so the text has to match an entry of GetBarcodeTypes
// exactly; otherwise findText gives -1 and the chooser shows no type.
const QString kFallbackBarcodeType = QStringLiteral("EAN 13");

// The element bar's text fields have no captions: their hints name them, and so
// does a refusal of what was typed.
const QString kElementTextLabel = QStringLiteral("Text prvku");
const QString kBarcodeTextLabel = QStringLiteral("Text čárového kódu");
const QString kPictureFileLabel = QStringLiteral("Soubor obrázku");

// The flag panels of the properties dialog.
enum FlagPanel : int {
    // The numbers are passed to the dialog's ShowFlagPanel as plain integers, so they have to
    // agree with what that method expects. EditElementProperties uses the same numbers to decide
    // which flags to write back.
    kTextFlags = 1,
    kMemoFlags = 2,
    kGraphicFlags = 3,
    kFunctionFlags = 4,
    kVariableFlags = 5
};

// Relies on the order of the kind constants: whatever lies between kText and kFunctionValue counts
// as text, so a new constant placed in between would get the text panel's alignment, frame and
// font changes.
bool isTextKind(int kind)
{
    return kind >= TSiReportElement::kText && kind <= TSiReportElement::kFunctionValue;
}

bool isLineKind(int kind)
{
    return kind == TSiReportElement::kLine;
}

bool isShapeKind(int kind)
{
    return kind >= TSiReportElement::kRectangle && kind <= TSiReportElement::kEllipse;
}

// For panels that act on the focused element alone: the panel on view already matches its kind, so
// panelTargets has nothing to filter.
bool isAnyKind(int)
{
    return true;
}

// Kinds whose bar text is the name of the item they show, not text of their own.
bool showsItemName(int kind)
{
    return kind == TSiReportElement::kFieldValue || kind == TSiReportElement::kFieldLabel ||
           kind == TSiReportElement::kParameter || kind == TSiReportElement::kFunctionValue;
}

bool isPictureField(TSestavaTyp &report, int index)
{
    const plat::FieldType type = report.GetDataType(index);
    return type == plat::FieldType::Blob || type == plat::FieldType::Graphic;
}

// The brush of the brush-style item `index`, as the page store paints it.
Qt::BrushStyle brushPattern(int index)
{
    // The order is that of the items of CBRamStyl, and the index is what a shape stores, so
    // reordering either list would change how existing shapes look. Index 1 is the empty brush; an
    // index outside the table paints solid.
    static const Qt::BrushStyle patterns[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                              Qt::VerPattern,   Qt::FDiagPattern,    Qt::BDiagPattern,
                                              Qt::CrossPattern, Qt::DiagCrossPattern};
    return index >= 0 && index < int(std::size(patterns)) ? patterns[index] : Qt::SolidPattern;
}

// "CBRamStyl": each item is a black sample rectangle in its brush style beside its name.
class BrushStyleDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The text is painted first in a rectangle moved to the right, then the sample at the left.
    // The sample starts 2 pixels in and is 24 wide, so its right() is 25 from the edge and the
    // text begins at 31.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem text = option;
        const QRect sample(option.rect.left() + 2, option.rect.top() + 2, 24, option.rect.height() - 4);
        text.rect.setLeft(sample.right() + 6);
        QStyledItemDelegate::paint(painter, text, index);
        painter->save();
        painter->fillRect(sample, Qt::white);
        painter->setPen(Qt::black);
        painter->setBrush(QBrush(Qt::black, brushPattern(index.row())));
        // An outlined rectangle is drawn one pixel larger than its size in both directions, so it
        // is shrunk by one to stay within the white ground.
        painter->drawRect(sample.adjusted(0, 0, -1, -1));
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The extra width makes room for the sample and its gaps, about the 31 pixels by which
        // paint() moves the text. The minimum height keeps the pattern recognisable with small
        // fonts.
        return QSize(size.width() + 32, std::max(size.height(), 18));
    }
};

// A combo that asks for its items each time it drops down.
class DropDownCombo : public QComboBox
{
public:
    // Called before the list opens, so what it fills in is what the user sees. It may be left
    // empty.
    std::function<void()> onDropDown;
    void showPopup() override
    {
        if (onDropDown)
            onDropDown();
        QComboBox::showPopup();
    }
};

QToolButton *frameButton(const QString &name, const char *caption, const char *hint)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(QString::fromUtf8(caption));
    button->setToolTip(QString::fromUtf8(hint));
    button->setCheckable(true);
    return button;
}

// Fills an array of four or seven buttons; the caption tables limit N to seven. The first four are
// left, top, right and bottom in this order, which setChecked and takeSides rely on by index,
// while a line adds two diagonals and the ellipse.
template <size_t N>
void addFrameButtons(std::array<QToolButton *, N> &buttons, QHBoxLayout *row, const char *prefix)
{
    static const char *captions[] = {"L", "H", "P", "D", "/", "\\", "O"};
    static const char *hints[] = {"Čára vlevo",
                                  "Čára nahoře",
                                  "Čára vpravo",
                                  "Čára dole",
                                  "Úhlopříčka zdola nahoru",
                                  "Úhlopříčka shora dolů",
                                  "Elipsa"};
    for (size_t i = 0; i < N; ++i) {
        // The seventh line button is named with a small b.
        const QString name =
            i == 6 ? QStringLiteral("SbCar7") : QString::fromLatin1(prefix) + QString::number(i + 1);
        buttons[i] = frameButton(name, captions[i], hints[i]);
        row->addWidget(buttons[i]);
    }
}

// Hands the new layout back through `row`, so the caller's one layout variable points to the
// latest panel. A panel starts hidden; showPanelOf decides which one appears.
QWidget *newPanel(const char *name, QHBoxLayout *&row)
{
    auto *panel = new QWidget;
    panel->setObjectName(QString::fromLatin1(name));
    row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    panel->hide();
    return panel;
}

QCheckBox *newCheck(const char *name, const char *caption)
{
    auto *box = new QCheckBox(QString::fromUtf8(caption));
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QSpinBox *newPanelSpin(const char *name, int minimum, int maximum)
{
    auto *spin = new QSpinBox;
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(minimum, maximum);
    return spin;
}

// A number typed into a dialog: the old value when it is no number, at least `minimum`.
int typedNumber(const QLineEdit *edit, int old, int minimum)
{
    // "-3" with a minimum of 0 gives 0, "12" gives 12, and "abc" or an empty field leaves the old
    // value.
    bool ok = false;
    const int typed = edit->text().trimmed().toInt(&ok);
    return ok ? std::max(typed, minimum) : old;
}

// toInt() gives 0 for text that is no number, so an empty pitch or angle means 0 and not the
// previous value.
int typedOrZero(const QLineEdit *edit)
{
    return edit->text().trimmed().toInt();
}

void setChecked(const std::array<QToolButton *, 4> &sides, const TSiReportElement &e)
{
    sides[0]->setChecked(e.FrameLeft());
    sides[1]->setChecked(e.FrameTop());
    sides[2]->setChecked(e.FrameRight());
    sides[3]->setChecked(e.FrameBottom());
}

// The counterpart of setChecked: it writes all four sides, so an element gets the complete frame
// shown by the buttons and not just the side that was clicked.
void takeSides(TSiReportElement &e, const std::array<QToolButton *, 4> &sides)
{
    e.SetFrameLeft(sides[0]->isChecked());
    e.SetFrameTop(sides[1]->isChecked());
    e.SetFrameRight(sides[2]->isChecked());
    e.SetFrameBottom(sides[3]->isChecked());
}

std::array<QToolButton *, 4> dialogSides(const TDlgKonfPrvku &dialog)
{
    return {dialog.SBCarT1, dialog.SBCarT2, dialog.SBCarT3, dialog.SBCarT4};
}

// A stored type outside the list shows the fallback type. The element itself is not changed by
// this; it takes over the shown type once the user confirms one.
int barcodeTypeItem(const QComboBox &types, int stored)
{
    return stored >= 0 && stored < types.count() ? stored : types.findText(kFallbackBarcodeType);
}

// Undoes the offset of the stored code: 4 gives item 0 and 16 gives item 12. Codes such as 3 or 17
// lie outside the thirteen widths and show item 4.
int moduleItem(int moduleCode)
{
    const int item = moduleCode - kFirstModuleCode;
    return item >= 0 && item < kModuleItems ? item : kFallbackModuleItem;
}

} // namespace

// The panels are made when an element is first shown, and later calls return at once. PanelTexty
// serves as the sign that they exist, here and in EnableElementControls.
void TFormSestE::ensurePropertyPanels()
{
    if (PanelTexty)
        return;
    buildPropertyPanels();
    connectPropertyPanels();
    // Made after the rest of the window: into the tab order where the bar shows them.
    QWidget *previous = SBPrenesP;
    for (QWidget *control : m_propertyPanels->findChildren<QWidget *>()) {
        // Accepts the controls lying directly on a panel, whose grandparent is the bar. This
        // leaves out the inner line edits of combos and spin boxes, which must not become tab
        // stops of their own. Controls that Tab cannot reach are passed over too.
        if (control->parentWidget()->parentWidget() != m_propertyPanels ||
            !(control->focusPolicy() & Qt::TabFocus))
            continue;
        QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

// Makes the controls and lays them out without connecting anything, so setting them up here cannot
// change an element. They get their owner when they are put into a panel's layout, and the panels
// when they are put into the bar's.
void TFormSestE::buildPropertyPanels()
{
    auto *row = static_cast<QHBoxLayout *>(m_propertyPanels->layout());
    QHBoxLayout *line = nullptr;

    PanelTexty = newPanel("PanelTexty", line);
    SBPismo = new QToolButton;
    SBPismo->setObjectName(QStringLiteral("SBPismo"));
    SBPismo->setText(QStringLiteral("Písmo..."));
    CBZarovnani = new QComboBox;
    CBZarovnani->setObjectName(QStringLiteral("CBZarovnani"));
    // The position in the list is the stored alignment, 0 to 2, so the items cannot be reordered
    // without changing existing elements.
    CBZarovnani->addItems({QStringLiteral("Vlevo"), QStringLiteral("Vpravo"), QStringLiteral("Uprostřed")});
    EditText = new QLineEdit;
    EditText->setObjectName(QStringLiteral("EditText"));
    EditText->setMinimumWidth(160);
    EditText->setToolTip(kElementTextLabel);
    line->addWidget(SBPismo);
    line->addWidget(CBZarovnani);
    line->addWidget(EditText, 1);
    addFrameButtons(SBCarT, line, "SBCarT");

    PanelCary = newPanel("PanelCary", line);
    CBBarvaCary = newColourCombo("CBBarvaCary");
    SBSirkaCary = newPanelSpin("SBSirkaCary", 1, 16);
    CBStylCary = new QComboBox;
    CBStylCary->setObjectName(QStringLiteral("CBStylCary"));
    // The position is the stored line style. Item 0, the solid line, is also what SBSirkaCaryClick
    // falls back to for thick lines.
    CBStylCary->addItems({QStringLiteral("plná"), QStringLiteral("čárkovaná"), QStringLiteral("tečkovaná"),
                          QStringLiteral("čerchovaná")});
    line->addWidget(CBBarvaCary);
    line->addWidget(SBSirkaCary);
    line->addWidget(CBStylCary);
    addFrameButtons(SBCar, line, "SBCar");

    PanelObdelniky = newPanel("PanelObdelniky", line);
    CBRamBarvaVypl = newColourCombo("CBRamBarvaVypl");
    CBRamStyl = new QComboBox;
    CBRamStyl->setObjectName(QStringLiteral("CBRamStyl"));
    // The order has to match the table in brushPattern, from which the samples beside these names
    // are drawn.
    CBRamStyl->addItems({QStringLiteral("plné"), QStringLiteral("prázdné"), QStringLiteral("vodorovné"),
                         QStringLiteral("svislé"), QStringLiteral("šikmé F"), QStringLiteral("šikmé B"),
                         QStringLiteral("svis/vod"), QStringLiteral("šikmé")});
    CBRamStyl->setItemDelegate(new BrushStyleDelegate(CBRamStyl));
    // Every name shows whole beside its sample in the list.
    CBRamStyl->view()->setMinimumWidth(CBRamStyl->view()->sizeHintForColumn(0) + 8);
    CBRamBarvaOkr = newColourCombo("CBRamBarvaOkr");
    SERamSirOkr = newPanelSpin("SERamSirOkr", 0, 8);
    CBRamBarvaVypl->setToolTip(QStringLiteral("Barva výplně"));
    CBRamBarvaOkr->setToolTip(QStringLiteral("Barva okraje"));
    for (QWidget *control :
         std::initializer_list<QWidget *>{CBRamBarvaVypl, CBRamStyl, CBRamBarvaOkr, SERamSirOkr})
        line->addWidget(control);

    PanelObraz = newPanel("PanelObraz", line);
    auto *files = new DropDownCombo;
    files->onDropDown = [this] { CBObrazFileDropDown(); };
    CBObrazFile = files;
    CBObrazFile->setObjectName(QStringLiteral("CBObrazFile"));
    CBObrazFile->setEditable(true);
    CBObrazFile->setMinimumContentsLength(20);
    CBObrazFile->setToolTip(kPictureFileLabel);
    // The list is the template folder's pictures: a typed name is taken, not listed.
    CBObrazFile->setInsertPolicy(QComboBox::NoInsert);
    CBObrStretch = newCheck("CBObrStretch", "Podle okna");
    CBObrPomer = newCheck("CBObrPomer", "Zachovat poměr stran");
    line->addWidget(CBObrazFile);
    line->addWidget(CBObrStretch);
    line->addWidget(CBObrPomer);

    PanelRtf = newPanel("PanelRtf", line);
    CbZarBlok = newCheck("CbZarBlok", "Zarovnávat do bloku");
    CbPromVys = newCheck("CbPromVys", "Proměnná výška");
    line->addWidget(CbZarBlok);
    line->addWidget(CbPromVys);
    addFrameButtons(SBCarR, line, "SBCarR");

    PanelBarCode = newPanel("PanelBarCode", line);
    CBTypBarCode = new QComboBox;
    CBTypBarCode->setObjectName(QStringLiteral("CBTypBarCode"));
    QStringList items;
    GetBarcodeTypes(items);
    CBTypBarCode->addItems(items);
    CBCheckSum = newCheck("CBCheckSum", "Kontrolní číslice");
    CBSirkaBarCary = new QComboBox;
    CBSirkaBarCary->setObjectName(QStringLiteral("CBSirkaBarCary"));
    // The list is used a second time; emptying it keeps the barcode types out of the widths.
    items.clear();
    GetBarcodeWidths(items);
    CBSirkaBarCary->addItems(items);
    CBBarText = newCheck("CBBarText", "Text");
    EditBarText = new QLineEdit;
    EditBarText->setObjectName(QStringLiteral("EditBarText"));
    EditBarText->setMinimumWidth(120);
    EditBarText->setToolTip(kBarcodeTextLabel);
    for (QWidget *control :
         std::initializer_list<QWidget *>{CBTypBarCode, CBCheckSum, CBSirkaBarCary, CBBarText, EditBarText})
        line->addWidget(control);

    PanelPaintBox = newPanel("PanelPaintBox", line);
    EPaintBoxIndex = new QLineEdit;
    EPaintBoxIndex->setObjectName(QStringLiteral("EPaintBoxIndex"));
    EPaintBoxIndex->setMaximumWidth(60);
    EPaintBoxZoom = newPanelSpin("EPaintBoxZoom", 1, 6);
    auto *indexLabel = new QLabel(QStringLiteral("Index:"));
    indexLabel->setBuddy(EPaintBoxIndex);
    auto *zoomLabel = new QLabel(QStringLiteral("Zoom:"));
    zoomLabel->setBuddy(EPaintBoxZoom);
    line->addWidget(indexLabel);
    line->addWidget(EPaintBoxIndex);
    line->addWidget(zoomLabel);
    line->addWidget(EPaintBoxZoom);

    for (QWidget *panel :
         {PanelTexty, PanelCary, PanelObdelniky, PanelObraz, PanelRtf, PanelBarCode, PanelPaintBox})
        row->addWidget(panel);
}

// The signals are chosen by who causes them. activated, clicked and textEdited come from the user
// alone, so filling the controls from an element does not fire them. A spin box's valueChanged
// also follows setValue(), which is why fillPropertyPanel blocks the three spin boxes.
void TFormSestE::connectPropertyPanels()
{
    connect(SBPismo, &QToolButton::clicked, this, [this] { SBPismoClick(); });
    connect(CBZarovnani, &QComboBox::activated, this, [this] { ZarovnChange(); });
    connect(EditText, &QLineEdit::textEdited, this, [this] { EditTextChange(); });
    connect(EditText, &QLineEdit::returnPressed, this, [this] { EditTextKeyDown(); });
    // editingFinished comes on Enter as well as when the field loses the focus, so text is
    // recorded however the user leaves it. After Enter the second call finds no typing in progress
    // and does nothing.
    connect(EditText, &QLineEdit::editingFinished, this, [this] { recordTypedText(); });
    for (QToolButton *side : SBCarT)
        connect(side, &QToolButton::clicked, this, [this] { SBCarTClick(); });
    for (QToolButton *side : SBCarR)
        connect(side, &QToolButton::clicked, this, [this] { SBRClick(); });
    connect(CbZarBlok, &QCheckBox::clicked, this, [this] { CbZarBlokClick(); });
    connect(CbPromVys, &QCheckBox::clicked, this, [this] { CbPromVysClick(); });
    connect(CBBarvaCary, &QComboBox::activated, this, [this] { CBBarvaCaryChange(); });
    connect(CBStylCary, &QComboBox::activated, this, [this] { CBStylCaryChange(); });
    connect(SBSirkaCary, &QSpinBox::valueChanged, this, [this] { SBSirkaCaryClick(); });
    for (QToolButton *side : SBCar)
        connect(side, &QToolButton::clicked, this, [this] { SBCarClick(); });
    connect(CBRamBarvaVypl, &QComboBox::activated, this, [this] { CBRamBarvaVyplChange(); });
    connect(CBRamBarvaOkr, &QComboBox::activated, this, [this] { CBRamBarvaOkrChange(); });
    connect(SERamSirOkr, &QSpinBox::valueChanged, this, [this] { SERamSirOkrChange(); });
    connect(CBRamStyl, &QComboBox::activated, this, [this] { CBRamStylChange(); });
    connect(CBObrazFile, &QComboBox::activated, this, [this] { CBObrazFileChange(); });
    // A typed name that is not in the list activates no item, so Enter is taken from the inner
    // line edit as well.
    connect(CBObrazFile->lineEdit(), &QLineEdit::returnPressed, this, [this] { CBObrazFileChange(); });
    connect(CBObrStretch, &QCheckBox::clicked, this, [this] { CBObrStretchClick(); });
    connect(CBObrPomer, &QCheckBox::clicked, this, [this] { CBObrPomerClick(); });
    connect(CBTypBarCode, &QComboBox::activated, this, [this] { CBTypBarCodeChange(); });
    connect(CBSirkaBarCary, &QComboBox::activated, this, [this] { CBSirkaBarCaryChange(); });
    connect(CBCheckSum, &QCheckBox::clicked, this, [this] { CBBarCodeClick(); });
    connect(CBBarText, &QCheckBox::clicked, this, [this] { CBBarCodeClick(); });
    connect(EditBarText, &QLineEdit::textEdited, this, [this] { EditBarTextChange(); });
    connect(EditBarText, &QLineEdit::returnPressed, this, [this] { EditBarTextKeyDown(); });
    connect(EditBarText, &QLineEdit::editingFinished, this, [this] { recordTypedText(); });
    connect(EPaintBoxIndex, &QLineEdit::editingFinished, this, [this] { EPaintBoxIndexChange(); });
    connect(EPaintBoxZoom, &QSpinBox::valueChanged, this, [this] { EPaintBoxZoomChange(); });
}

// Connects the actions that newTool left unconnected because of their code 0, so buildToolbox has
// to run first. The last call gives the function buttons their starting state.
void TFormSestE::connectElementActions()
{
    connect(ActionKonfPrv, &QAction::triggered, this, [this] { ActionKonfPrvExecute(); });
    connect(ActionFnInsert, &QAction::triggered, this, [this] { SBFnInsertClick(); });
    connect(ActionFnEdit, &QAction::triggered, this, [this] { SBFnEditClick(); });
    connect(ActionFnDelete, &QAction::triggered, this, [this] { SBFnDeleteClick(); });
    connect(CbVyberFunkce, &QComboBox::currentIndexChanged, this, [this] { CBVyberFunkceClick(); });
    connect(CbVyberDetail, &QComboBox::currentIndexChanged, this, [this] { CBVyberFunkceClick(); });
    ActionFnInsert->setEnabled(true);
    CBVyberFunkceClick();
}

// Switching on merely enables the controls; filling them is the work of ShowElementPanels.
// Switching off also empties the place and size fields and hides the property panels, so nothing
// of the previous element stays on view.
void TFormSestE::EnableElementControls(bool enabled)
{
    for (QWidget *control :
         std::initializer_list<QWidget *>{EditX, EditY, EditW, EditH, SBPrenesZ, SBPrenesP})
        control->setEnabled(enabled);
    // "Výmaz prvku" in the menu is ActionDel itself.
    for (QAction *action : {ActionDel, MenuVyrovnatVybrane, ActionKonfPrv, ActionCut, ActionCopy})
        action->setEnabled(enabled);
    if (enabled)
        return;
    for (QLineEdit *edit : {EditX, EditY, EditW, EditH})
        edit->clear();
    // Before the first element is shown the panels have not been made and the pointers below are
    // null.
    if (!PanelTexty)
        return;
    for (QWidget *panel :
         {PanelTexty, PanelCary, PanelObdelniky, PanelObraz, PanelRtf, PanelBarCode, PanelPaintBox})
        panel->hide();
}

// The single way to bring the bar in line with the focused element. Typing in progress is closed
// first: the fields are about to be overwritten, and the text may belong to an element that has
// already lost the focus. Without a focused element the bar is switched off.
void TFormSestE::ShowElementPanels()
{
    recordTypedText();
    EnableElementControls(m_aktPrvek != nullptr);
    if (!m_aktPrvek)
        return;
    const TSiReportElement &element = *m_aktPrvek->Element();
    EditX->setText(QString::number(m_aktPrvek->GetElementX()));
    EditY->setText(QString::number(m_aktPrvek->GetElementY()));
    EditW->setText(QString::number(m_aktPrvek->GetElementWidth()));
    EditH->setText(QString::number(m_aktPrvek->GetElementHeight()));
    // The z-order moves one element.
    SBPrenesZ->setEnabled(m_pocetVybranych <= 1);
    SBPrenesP->setEnabled(m_pocetVybranych <= 1);
    ensurePropertyPanels();
    fillPropertyPanel(element);
    showPanelOf(element);
}

// Fills the controls of all panels whatever the kind, although one panel at most is shown. The
// same member means different things to different kinds: PenWidth is a line's width or a barcode's
// module code, PenStyle a line style or a barcode type. A hidden panel may therefore hold values
// without meaning.
void TFormSestE::fillPropertyPanel(const TSiReportElement &e)
{
    // Filling the controls changes no element.
    const QSignalBlocker spins[] = {QSignalBlocker(SBSirkaCary), QSignalBlocker(SERamSirOkr),
                                    QSignalBlocker(EPaintBoxZoom)};
    // A stored alignment outside the three items shows the nearest one; the element keeps its own
    // value until the user picks another.
    CBZarovnani->setCurrentIndex(std::clamp(e.Alignment, 0, 2));
    const bool named = showsItemName(e.Kind);
    // An item's name cannot be typed over. EditTextChange tests the same read-only state before it
    // writes to the element's text.
    EditText->setReadOnly(named);
    EditText->setText(named ? GetElementName(*m_sestava, e.Kind, e.SourceIndex) : e.Text);
    setChecked(SBCarT, e);
    setChecked(SBCarR, e);
    CbZarBlok->setChecked(e.Block());
    CbPromVys->setChecked(e.VarHeight());

    CBBarvaCary->setCurrentIndex(ColorToIndex(e.PenColor));
    CBStylCary->setCurrentIndex(std::clamp(e.PenStyle, 0, CBStylCary->count() - 1));
    SBSirkaCary->setValue(e.PenWidth);
    // The order is that of the buttons in SBCar: the four sides, the two diagonals and the
    // ellipse. SBCarClick writes them back in the same order.
    const bool lineOptions[] = {e.FrameLeft(), e.FrameTop(), e.FrameRight(), e.FrameBottom(),
                                e.Option4(),   e.Option5(),  e.Option6()};
    for (size_t i = 0; i < SBCar.size(); ++i)
        SBCar[i]->setChecked(lineOptions[i]);

    CBRamBarvaOkr->setCurrentIndex(ColorToIndex(e.PenColor));
    SERamSirOkr->setValue(e.PenWidth);
    CBRamBarvaVypl->setCurrentIndex(ColorToIndex(e.BrushColor));
    CBRamStyl->setCurrentIndex(std::clamp(e.Zoom, 0, CBRamStyl->count() - 1));

    // The element stores the file with its folder, but the field shows the name alone;
    // CBObrazFileChange puts the folder back in front.
    CBObrazFile->setEditText(e.Kind == TSiReportElement::kPicture ? QFileInfo(e.Text).fileName() : QString());
    CBObrStretch->setChecked(e.Option4());
    CBObrPomer->setChecked(e.Option5());
    // Keeping the aspect ratio matters only for a stretched picture, so the box is shown only
    // together with stretching.
    CBObrPomer->setVisible(e.Option4());

    EditBarText->setText(e.Text);
    CBTypBarCode->setCurrentIndex(barcodeTypeItem(*CBTypBarCode, e.PenStyle));
    CBSirkaBarCary->setCurrentIndex(moduleItem(e.PenWidth));
    CBCheckSum->setChecked(e.Option4());
    CBBarText->setChecked(e.Option5());

    EPaintBoxIndex->setText(QString::number(e.SourceIndex));
    // A spin box forces a value into its range, so a stored zoom of 0 is shown as 1. Because its
    // signal is blocked, that correction stays on screen and does not reach the element.
    EPaintBoxZoom->setValue(e.Zoom);
}

// Chooses at most one panel and hides the others. A detail has none, so the bar stays empty beside
// the place and size fields.
void TFormSestE::showPanelOf(const TSiReportElement &e)
{
    QWidget *panel = nullptr;
    switch (e.Kind) {
    case TSiReportElement::kLine:
        panel = PanelCary;
        break;
    case TSiReportElement::kRectangle:
    case TSiReportElement::kRoundRectangle:
    case TSiReportElement::kEllipse:
        panel = PanelObdelniky;
        break;
    case TSiReportElement::kPicture:
        panel = PanelObraz;
        break;
    case TSiReportElement::kBarcode:
        panel = PanelBarCode;
        break;
    case TSiReportElement::kPaintBox:
        panel = PanelPaintBox;
        break;
    case TSiReportElement::kDetail:
        break;
    default:
        // A data field shows one of three panels: formatted text first, then a picture, otherwise
        // plain text. Kinds not named in the switch end up with the text panel.
        if (e.Kind == TSiReportElement::kFieldValue && e.Rtf())
            panel = PanelRtf;
        else if (e.Kind == TSiReportElement::kFieldValue && e.IsPicture())
            panel = PanelObraz;
        else
            panel = PanelTexty;
        break;
    }
    // A field's picture comes from the data: there is no file to choose.
    CBObrazFile->setVisible(e.Kind == TSiReportElement::kPicture);
    for (QWidget *each :
         {PanelTexty, PanelCary, PanelObdelniky, PanelObraz, PanelRtf, PanelBarCode, PanelPaintBox})
        each->setVisible(each == panel);
}

// Names the elements a panel's change applies to. For a group, that is the marked elements whose
// kind fits: with two texts and a line selected, a new alignment reaches the two texts. Otherwise
// it is the focused element, provided it fits. The list may be empty, and changeElements then does
// nothing.
std::vector<TSesPrvek *> TFormSestE::panelTargets(bool (*fits)(int kind), bool multiple) const
{
    std::vector<TSesPrvek *> targets;
    if (!m_aktPrvek)
        return targets;
    if (multiple && m_aktPrvek->Selected && m_pocetVybranych > 1)
        targets = markedElements();
    else
        targets.push_back(m_aktPrvek);
    std::erase_if(targets, [fits](const TSesPrvek *control) { return !fits(control->GetKind()); });
    return targets;
}

// Applies one change to all the targets and records it as one undo step, after the last of them.
// Without targets no step is made, so a handler need not test for a focused element itself.
template <typename Change>
void TFormSestE::changeElements(const std::vector<TSesPrvek *> &targets, int step, Change change)
{
    if (targets.empty())
        return;
    for (TSesPrvek *control : targets) {
        change(*control->Element());
        control->SetZoom(m_zoom);
        control->ElementChanged();
    }
    RecordChange(step);
}

// Only the first keystroke stores anything: the text before it and whether the design was already
// modified. It therefore has to be called before the element's text or m_zmeneno is changed, as
// both text handlers do.
void TFormSestE::startTyping(QLineEdit *edit)
{
    if (!m_typing.element)
        m_typing = {m_aktPrvek, edit, m_aktPrvek->Element()->Text, m_zmeneno};
}

// Closes the typing begun by startTyping. Accepted text becomes one undo step, however many keys
// were pressed; refused text is replaced by the one from before. It may be called at any time, as
// it does nothing when no typing is in progress.
void TFormSestE::recordTypedText()
{
    if (!m_typing.element)
        return;
    // The state is emptied before anything else happens. A nested call, for instance from
    // editingFinished when the focus moves during the check or the step, then finds nothing to
    // record a second time.
    const TypedText typing = std::exchange(m_typing, TypedText{});
    const bool barcode = typing.edit == EditBarText;
    TSiReportElement &element = *typing.element->Element();
    if (TemplateTakesText(element.Text, barcode ? kBarcodeTextLabel : kElementTextLabel)) {
        RecordChange(kStepText);
        return;
    }
    // The old text goes back by the same route as the typed text came in: a barcode's through
    // SetBarcodeText, another element's by plain assignment.
    if (barcode)
        element.SetBarcodeText(typing.before);
    else
        element.Text = typing.before;
    typing.element->ElementChanged();
    // A refused text leaves the design as it was, so closing asks nothing on its account.
    m_zmeneno = typing.modifiedBefore;
    // The bar shows another element once the selection has moved on.
    if (typing.element == m_aktPrvek) {
        typing.edit->setText(typing.before);
        FocusWholeText(typing.edit);
    }
}

void TFormSestE::ZarovnChange()
{
    const int alignment = CBZarovnani->currentIndex();
    changeElements(panelTargets(isTextKind, true), kStepAlignment,
                   [alignment](TSiReportElement &e) { e.Alignment = alignment; });
}

// Shows the text on the sheet with each key but makes no undo step; that waits for
// recordTypedText. Text goes to the focused element alone, even when others are selected.
// m_zmeneno is set by hand because nothing has been recorded yet.
void TFormSestE::EditTextChange()
{
    if (!m_aktPrvek || EditText->isReadOnly())
        return;
    startTyping(EditText);
    m_aktPrvek->Element()->Text = EditText->text();
    m_aktPrvek->ElementChanged();
    m_zmeneno = true;
}

void TFormSestE::EditTextKeyDown()
{
    recordTypedText();
}

// Each selected text element takes over all four sides as the buttons show them. The buttons were
// filled from the focused element, so the others lose a frame of their own that differed from it.
void TFormSestE::SBCarTClick()
{
    changeElements(panelTargets(isTextKind, true), kStepElementSettings,
                   [this](TSiReportElement &e) { takeSides(e, SBCarT); });
}

// The formatted-text panel has its own set of side buttons and changes the focused element alone,
// even within a selection.
void TFormSestE::SBRClick()
{
    changeElements(panelTargets(isAnyKind, false), kStepElementSettings,
                   [this](TSiReportElement &e) { takeSides(e, SBCarR); });
}

void TFormSestE::CbZarBlokClick()
{
    const bool on = CbZarBlok->isChecked();
    changeElements(panelTargets(isAnyKind, false), kStepElementSettings,
                   [on](TSiReportElement &e) { e.SetBlock(on); });
}

void TFormSestE::CbPromVysClick()
{
    const bool on = CbPromVys->isChecked();
    changeElements(panelTargets(isAnyKind, false), kStepElementSettings,
                   [on](TSiReportElement &e) { e.SetVarHeight(on); });
}

void TFormSestE::CBBarvaCaryChange()
{
    // The list position is a palette index, the reverse of the ColorToIndex call that fills the
    // chooser.
    const QRgb colour = PaletteColor(CBBarvaCary->currentIndex());
    changeElements(panelTargets(isLineKind, true), kStepElementSettings,
                   [colour](TSiReportElement &e) { e.PenColor = colour; });
}

void TFormSestE::CBStylCaryChange()
{
    const int style = CBStylCary->currentIndex();
    changeElements(panelTargets(isLineKind, true), kStepElementSettings,
                   [style](TSiReportElement &e) { e.SetLineStyle(style); });
}

// Widening a dashed line to 3 sets style 0 in the chooser and in the element, before the width.
// Setting the chooser from code does not fire activated, so the change stays one undo step. Going
// back to width 1 does not bring the dashes back.
void TFormSestE::SBSirkaCaryClick()
{
    const int width = SBSirkaCary->value();
    // A line wider than 1 is drawn solid.
    if (width > 1)
        CBStylCary->setCurrentIndex(0);
    changeElements(panelTargets(isLineKind, true), kStepElementSettings, [width](TSiReportElement &e) {
        if (width > 1)
            e.SetLineStyle(0);
        e.SetLineWidth(width);
    });
}

// Writes all seven states to each selected line, not just the clicked one, so the lines end up
// alike. Buttons 4 and 5 are the rising and the falling diagonal, and 6 is the ellipse.
void TFormSestE::SBCarClick()
{
    changeElements(panelTargets(isLineKind, true), kStepElementSettings, [this](TSiReportElement &e) {
        e.SetFrameLeft(SBCar[0]->isChecked());
        e.SetFrameTop(SBCar[1]->isChecked());
        e.SetFrameRight(SBCar[2]->isChecked());
        e.SetFrameBottom(SBCar[3]->isChecked());
        e.SetOption4(SBCar[4]->isChecked());
        e.SetOption5(SBCar[5]->isChecked());
        e.SetOption6(SBCar[6]->isChecked());
    });
}

void TFormSestE::CBRamBarvaVyplChange()
{
    const QRgb colour = PaletteColor(CBRamBarvaVypl->currentIndex());
    changeElements(panelTargets(isShapeKind, true), kStepElementSettings,
                   [colour](TSiReportElement &e) { e.BrushColor = colour; });
}

void TFormSestE::CBRamBarvaOkrChange()
{
    const QRgb colour = PaletteColor(CBRamBarvaOkr->currentIndex());
    changeElements(panelTargets(isShapeKind, true), kStepElementSettings,
                   [colour](TSiReportElement &e) { e.PenColor = colour; });
}

void TFormSestE::SERamSirOkrChange()
{
    const int width = SERamSirOkr->value();
    changeElements(panelTargets(isShapeKind, true), kStepElementSettings,
                   [width](TSiReportElement &e) { e.PenWidth = width; });
}

void TFormSestE::CBRamStylChange()
{
    // A shape keeps its brush style in the zoom field.
    const int style = CBRamStyl->currentIndex();
    changeElements(panelTargets(isShapeKind, true), kStepElementSettings,
                   [style](TSiReportElement &e) { e.Zoom = style; });
}

void TFormSestE::CBObrazFileDropDown()
{
    if (!m_sestava)
        return;
    QStringList pictures;
    m_sestava->GetPictureList(pictures);
    // Refilling the list overwrites the edit field, so the typed name is saved first and put back
    // last. Opening the list therefore changes neither the name nor the element.
    const QString typed = CBObrazFile->currentText();
    CBObrazFile->clear();
    CBObrazFile->addItems(pictures);
    CBObrazFile->setEditText(typed);
}

// Takes a file name for a single picture element. A name the template cannot hold is refused and
// the element's present one is shown again. The folder is put in front after trimming, so "
// logo.png " becomes the folder followed by logo.png.
void TFormSestE::CBObrazFileChange()
{
    if (!m_aktPrvek || m_aktPrvek->Selected || m_aktPrvek->GetKind() != TSiReportElement::kPicture)
        return;
    const QString typed = CBObrazFile->currentText();
    if (!TemplateTakesText(typed, kPictureFileLabel)) {
        CBObrazFile->setEditText(QFileInfo(m_aktPrvek->Element()->Text).fileName());
        FocusWholeText(CBObrazFile->lineEdit());
        return;
    }
    // The template's folder ends with "/"; without a template the name stands alone.
    const QString file = m_sestava->GetTemplateFolder() + typed.trimmed();
    // Enter confirms a name twice, as typed and as the combo's own; the name the
    // element has already changes nothing.
    if (QFileInfo(file).fileName() == QFileInfo(m_aktPrvek->Element()->Text).fileName())
        return;
    changeElements({m_aktPrvek}, kStepElementSettings,
                   [&file](TSiReportElement &e) { e.SetPictureFile(file); });
}

// Both boxes are written together, since the panel serves picture elements and picture fields
// alike and the two options belong to each other. The aspect box follows the stretch box even when
// no element is changed.
void TFormSestE::CBObrClick()
{
    CBObrPomer->setVisible(CBObrStretch->isChecked());
    if (!m_aktPrvek || m_aktPrvek->Selected)
        return;
    const bool stretch = CBObrStretch->isChecked(), keepRatio = CBObrPomer->isChecked();
    changeElements({m_aktPrvek}, kStepElementSettings, [stretch, keepRatio](TSiReportElement &e) {
        e.SetOption4(stretch);
        e.SetOption5(keepRatio);
    });
}

// A barcode keeps its type in PenStyle as the position in the list, so the order given by
// GetBarcodeTypes is part of what is stored.
void TFormSestE::CBTypBarCodeChange()
{
    const int type = CBTypBarCode->currentIndex();
    changeElements(panelTargets(isAnyKind, false), kStepElementSettings,
                   [type](TSiReportElement &e) { e.PenStyle = type; });
}

void TFormSestE::CBSirkaBarCaryChange()
{
    // The reverse of moduleItem: item 0 is stored as code 4 and item 12 as code 16.
    const int module = CBSirkaBarCary->currentIndex() + kFirstModuleCode;
    changeElements(panelTargets(isAnyKind, false), kStepElementSettings,
                   [module](TSiReportElement &e) { e.PenWidth = module; });
}

void TFormSestE::CBBarCodeClick()
{
    const bool checkDigit = CBCheckSum->isChecked(), text = CBBarText->isChecked();
    changeElements(panelTargets(isAnyKind, false), kStepElementSettings,
                   [checkDigit, text](TSiReportElement &e) {
                       e.SetOption4(checkDigit);
                       e.SetOption5(text);
                   });
}

// Works like EditTextChange, but the text goes through SetBarcodeText and there is no read-only
// case.
void TFormSestE::EditBarTextChange()
{
    if (!m_aktPrvek)
        return;
    startTyping(EditBarText);
    m_aktPrvek->Element()->SetBarcodeText(EditBarText->text());
    m_aktPrvek->ElementChanged();
    m_zmeneno = true;
}

void TFormSestE::EditBarTextKeyDown()
{
    recordTypedText();
}

void TFormSestE::EPaintBoxIndexChange()
{
    if (!m_aktPrvek)
        return;
    // Not a number: box 0.
    const int index = EPaintBoxIndex->text().trimmed().toInt();
    EPaintBoxIndex->setText(QString::number(index));
    TSiReportElement &e = *m_aktPrvek->Element();
    // The handler also runs when the field merely loses the focus, so an unchanged index must not
    // make an undo step. The exception is an element without Option4: there, confirming even the
    // index it already has sets the option and counts as a change.
    if (index == e.SourceIndex && e.Option4())
        return;
    changeElements({m_aktPrvek}, kStepElementSettings, [index](TSiReportElement &changed) {
        changed.SourceIndex = index;
        changed.SetOption4(true);
    });
}

// A chosen zoom sets Option4 just as a chosen index does, so after either of them
// EPaintBoxIndexChange treats the index as settled.
void TFormSestE::EPaintBoxZoomChange()
{
    const int zoom = EPaintBoxZoom->value();
    changeElements(panelTargets(isAnyKind, false), kStepElementSettings, [zoom](TSiReportElement &e) {
        e.Zoom = zoom;
        e.SetOption4(true);
    });
}

// The dialog works on a copy of the focused element's font, so cancelling changes nothing. For a
// group the new font goes to its text elements; a lone element takes it whatever its kind.
void TFormSestE::SBPismoClick()
{
    if (!m_aktPrvek)
        return;
    plat::Font font = m_aktPrvek->Element()->Font;
    if (!EditFontOnly(font, this))
        return;
    const std::vector<TSesPrvek *> targets = m_aktPrvek->Selected && m_pocetVybranych > 1
                                                 ? panelTargets(isTextKind, true)
                                                 : std::vector<TSesPrvek *>{m_aktPrvek};
    changeElements(targets, kStepFont, [&font](TSiReportElement &e) { e.Font = font; });
}

void TFormSestE::ActionKonfPrvExecute()
{
    OpenElement(m_aktPrvek);
}

// Opens what suits the focused element: the font dialog for a group, the properties of a single
// text or barcode, or the nested designer for a detail. The index test keeps a detail element
// whose detail no longer exists from opening one. Lines, shapes, pictures and paint boxes open
// nothing.
void TFormSestE::OpenElement(TSesPrvek *element)
{
    if (!element || element != m_aktPrvek || !m_sestava)
        return;
    const int kind = element->GetKind();
    if (isTextKind(kind)) {
        if (element->Selected && m_pocetVybranych > 1)
            SBPismoClick();
        else
            EditElementProperties(element);
    } else if (kind == TSiReportElement::kBarcode) {
        EditBarcodeProperties(element);
    } else if (kind == TSiReportElement::kDetail &&
               element->GetSourceIndex() < m_sestava->Detaily().Count()) {
        EditDetail(element->GetSourceIndex());
    }
}

int TFormSestE::groupCount() const
{
    return m_design ? int(m_design->Skupiny.size()) : 0;
}

// Works in three parts: fill the dialog from the element, run it, and write the answers back.
// Nothing is written to the element before the dialog is accepted, so cancelling needs no undoing.
// The item is written first, then the reference by name, the flags, and last the place and size.
void TFormSestE::EditElementProperties(TSesPrvek *element)
{
    if (!element || !m_sestava)
        return;
    TSestavaTyp &report = *m_sestava;
    TSiReportElement &e = *element->Element();
    const int kind = e.Kind;
    const bool field = kind == TSiReportElement::kFieldValue || kind == TSiReportElement::kFieldLabel;
    const bool function = kind == TSiReportElement::kFunctionValue;
    // An element whose item is gone has nothing to choose from.
    if ((field && e.SourceIndex >= report.GetFieldCount()) ||
        (function && e.SourceIndex >= report.Funkce.Count()))
        return;

    TDlgKonfPrvku dialog(this);
    dialog.GeneralMode();
    dialog.SetContext(&report, &report.Funkce, DesignerSettings().SledPodle, groupCount());
    dialog.ShowFont(e.Font);
    dialog.EdL->setText(QString::number(e.X));
    dialog.EdH->setText(QString::number(e.Y));
    dialog.EdS->setText(QString::number(e.Width));
    dialog.EdV->setText(QString::number(e.Height));
    dialog.CBZarovnani->setCurrentIndex(std::clamp(e.Alignment, 0, dialog.CBZarovnani->count() - 1));
    dialog.ERoztec->setText(QString::number(e.Pitch));
    dialog.EAngleT->setText(QString::number(e.Angle));
    dialog.EdTyp->setText(ElementKindCaption(kind));

    // The position in this list is the element's source index, so each branch lists all items in
    // the order the report or the design numbers them.
    QStringList sources;
    if (field) {
        for (int i = 0; i < report.GetFieldCount(); ++i)
            sources << u'#' + ListNumberPrefix(i + 1) + FieldCaption(report, i);
    } else if (kind == TSiReportElement::kParameter) {
        for (int i = 0; i < report.Parametry.size(); ++i)
            sources << GetElementName(report, kind, i);
    } else if (function) {
        for (int i = 0; i < report.Funkce.Count(); ++i)
            sources << report.Funkce.GetItemText(i);
    } else if (kind == TSiReportElement::kSystemValue) {
        // The first five items are sources 0 to 4; then each group adds its row and its number.
        // The row in group 2 is item 7 and its number item 8, which agrees with the sum made in
        // InsertElement.
        sources << QStringLiteral("Datum tisku") << QStringLiteral("Čas tisku")
                << QStringLiteral("Číslo řádku") << QStringLiteral("Číslo stránky")
                << QStringLiteral("Počet stran");
        for (int g = 1; g <= groupCount(); ++g)
            sources << QStringLiteral("Číslo ř. ve sk.%1").arg(g)
                    << QStringLiteral("Číslo skupiny %1").arg(g);
    }
    {
        // Filling the list moves its current item, which the dialog would take for a choice of the
        // user; the signals are blocked until the element's own item is set. A source beyond the
        // list leaves nothing chosen.
        const QSignalBlocker quiet(dialog.CbIndex);
        dialog.CbIndex->addItems(sources);
        dialog.CbIndex->setCurrentIndex(e.SourceIndex < sources.size() ? e.SourceIndex : -1);
    }
    dialog.CbIndex->setEnabled(kind != TSiReportElement::kText);
    // Button 0 refers to the item by number and button 1 by name. An empty SourceName is how an
    // element says that it goes by number.
    dialog.RGPodle->button(e.SourceName.isEmpty() ? 0 : 1)->setChecked(true);
    for (QAbstractButton *button : dialog.RGPodle->buttons())
        button->setEnabled(field || function);

    int flags = kTextFlags;
    // The data type of a field picks its panel, with pictures tested before memos. Texts, labels
    // and parameters keep the plain text flags.
    if (kind == TSiReportElement::kFieldValue)
        flags = isPictureField(report, e.SourceIndex)                        ? kGraphicFlags
                : report.GetDataType(e.SourceIndex) == plat::FieldType::Memo ? kMemoFlags
                                                                             : kTextFlags;
    else if (function)
        flags = kFunctionFlags;
    else if (kind == TSiReportElement::kSystemValue)
        flags = kVariableFlags;
    dialog.ShowFlagPanel(flags);
    // The boxes of all the panels are filled, though one is shown, because choosing another field
    // in the dialog can bring up a different panel. Block and variable height thus appear in three
    // places, and the switch below reads just the panel that counts.
    dialog.CbTxMultiline->setChecked(e.Multiline());
    dialog.CBTxBlok->setChecked(e.Block());
    dialog.CBTxVarHeight->setChecked(e.VarHeight());
    dialog.CBStretch->setChecked(e.Option4());
    dialog.CBPomerStr->setChecked(e.Option5());
    dialog.CBZarBlok->setChecked(e.Block());
    dialog.CBPromenVys->setChecked(e.VarHeight());
    dialog.CBRtf->setChecked(e.Rtf());
    dialog.CbFnMultiline->setChecked(e.Multiline());
    dialog.CBFnBlok->setChecked(e.Block());
    dialog.CBFnVarHeight->setChecked(e.VarHeight());
    setChecked(dialogSides(dialog), e);

    if (dialog.exec() != QDialog::Accepted)
        return;

    e.Font = dialog.PracovniPismo;
    e.Alignment = dialog.CBZarovnani->currentIndex();
    const int chosen = dialog.CbIndex->currentIndex();
    // With nothing chosen, -1, the element keeps its source. A different item needs the hint, the
    // sample value and the picture renewed as well, since these were taken from the old one.
    if (kind != TSiReportElement::kText && chosen >= 0 && chosen != e.SourceIndex) {
        element->SetSourceIndex(chosen);
        element->ToolTip = GetElementName(report, kind, chosen);
        if (kind == TSiReportElement::kFieldValue) {
            report.GetValue(chosen, e.Value);
            // A picture field brings its own picture; on a change to a field without one the old
            // picture has to be dropped, or it would still be shown.
            if (isPictureField(report, chosen))
                e.SetPicture(report.GetPicture(chosen));
            else if (e.Picture)
                e.SetPicture(nullptr);
        }
    }
    // The name is stored only if it leads back to the same item. When two fields share a name, the
    // lookup finds one of them, and for the other the reference would not read back as the plain
    // name; that element stays bound by number even though the user asked for the name.
    const bool byName = dialog.RGPodle->checkedId() == 1;
    if (field) {
        QString name;
        report.GetFieldName(e.SourceIndex, name);
        const bool readsBack = SourceReference(name, e.SourceIndex, report.IndexOfFieldName(name)) == name;
        e.SourceName = byName && readsBack ? name : QString();
    } else if (function) {
        const QString name = report.Funkce.GetFunkce(e.SourceIndex)->Name();
        const bool readsBack = SourceReference(name, e.SourceIndex, report.Funkce.IndexOfName(name)) == name;
        e.SourceName = byName && readsBack ? name : QString();
    }
    // The flags of the element's kind; a data field's follow the data type of the
    // field chosen last, as the dialog's panel does.
    if (kind == TSiReportElement::kFieldValue)
        flags = !dialog.PaDvMemo->isHidden()      ? kMemoFlags
                : !dialog.PaDvGraphic->isHidden() ? kGraphicFlags
                                                  : kTextFlags;
    // One panel's boxes are written, so the others cannot overwrite the same flags with stale
    // values. The panel was asked for with isHidden() because the dialog is closed by now and
    // isVisible() would be false for each of them. A memo is always multiline, and a system value
    // has no flags to write.
    switch (flags) {
    case kTextFlags:
        e.SetMultiline(dialog.CbTxMultiline->isChecked());
        e.SetBlock(dialog.CBTxBlok->isChecked());
        e.SetVarHeight(dialog.CBTxVarHeight->isChecked());
        break;
    case kMemoFlags:
        e.SetBlock(dialog.CBZarBlok->isChecked());
        e.SetVarHeight(dialog.CBPromenVys->isChecked());
        e.SetRtf(dialog.CBRtf->isChecked());
        e.SetMultiline(true);
        break;
    case kGraphicFlags:
        e.SetOption4(dialog.CBStretch->isChecked());
        e.SetOption5(dialog.CBPomerStr->isChecked());
        break;
    case kFunctionFlags:
        e.SetMultiline(dialog.CbFnMultiline->isChecked());
        e.SetBlock(dialog.CBFnBlok->isChecked());
        e.SetVarHeight(dialog.CBFnVarHeight->isChecked());
        break;
    default:
        break;
    }
    takeSides(e, dialogSides(dialog));
    // What a drag keeps: no negative place, no element too small to grab.
    element->SetElementX(typedNumber(dialog.EdL, e.X, 0));
    element->SetElementY(typedNumber(dialog.EdH, e.Y, 0));
    element->SetElementWidth(typedNumber(dialog.EdS, e.Width, kMinElementSize));
    element->SetElementHeight(typedNumber(dialog.EdV, e.Height, kMinElementSize));
    // Pitch and angle may be negative and fall to 0 when the text is no number, unlike the place
    // and size above, which keep their old value.
    e.Pitch = typedOrZero(dialog.ERoztec);
    e.Angle = typedOrZero(dialog.EAngleT);
    element->SetZoom(m_zoom);
    element->ElementChanged();
    // FocusElement returns at once for an element that already has the focus. Clearing the
    // selection first makes it go through and refill the property bar with the new values.
    ClearSelection();
    FocusElement(element);
    RecordChange(kStepElementSettings);
}

// The same course as EditElementProperties, with the dialog in its barcode form. Type and width
// pass through barcodeTypeItem and moduleItem on the way in, so accepting the dialog also replaces
// stored values outside the lists by the fallbacks it showed.
void TFormSestE::EditBarcodeProperties(TSesPrvek *element)
{
    if (!element)
        return;
    TSiReportElement &e = *element->Element();
    TDlgKonfPrvku dialog(this);
    dialog.BarcodeOnlyMode();
    dialog.EdBcL->setText(QString::number(e.X));
    dialog.EdBcH->setText(QString::number(e.Y));
    dialog.EdBcS->setText(QString::number(e.Width));
    dialog.EdBcV->setText(QString::number(e.Height));
    dialog.EditBcBarText->setText(e.Text);
    dialog.CBBcTypBarCode->setCurrentIndex(barcodeTypeItem(*dialog.CBBcTypBarCode, e.PenStyle));
    dialog.CBBcSirkaBarCary->setCurrentIndex(moduleItem(e.PenWidth));
    dialog.CBBcCheckSum->setChecked(e.Option4());
    dialog.CBBcBarText->setChecked(e.Option5());
    dialog.EBcAngleT->setText(QString::number(e.Angle));
    if (dialog.exec() != QDialog::Accepted)
        return;

    element->SetElementX(typedNumber(dialog.EdBcL, e.X, 0));
    element->SetElementY(typedNumber(dialog.EdBcH, e.Y, 0));
    element->SetElementWidth(typedNumber(dialog.EdBcS, e.Width, kMinElementSize));
    element->SetElementHeight(typedNumber(dialog.EdBcV, e.Height, kMinElementSize));
    e.SetBarcodeText(dialog.EditBcBarText->text());
    e.PenStyle = dialog.CBBcTypBarCode->currentIndex();
    // Adds the offset that moduleItem took away, so an unchanged width within the list is stored
    // as it was.
    e.PenWidth = dialog.CBBcSirkaBarCary->currentIndex() + kFirstModuleCode;
    e.SetOption4(dialog.CBBcCheckSum->isChecked());
    e.SetOption5(dialog.CBBcBarText->isChecked());
    e.Angle = typedOrZero(dialog.EBcAngleT);
    element->SetZoom(m_zoom);
    element->ElementChanged();
    // As after the properties dialog, dropping the focus first lets FocusElement refill the bar.
    ClearSelection();
    FocusElement(element);
    RecordChange(kStepElementSettings);
}

// refreshTools keeps the old position, so the wanted one is set after it. It is cut to the last
// item, and becomes -1 when no function is left. The buttons are then set once more, since an
// unchanged position sends no signal.
void TFormSestE::refillFunctions(int selected)
{
    refreshTools();
    CbVyberFunkce->setCurrentIndex(std::min(selected, CbVyberFunkce->count() - 1));
    CBVyberFunkceClick();
}

// The list takes over the function, and the new one, being last, becomes the chosen one. No undo
// step is made here; SBFnInsertClick records it afterwards. A null function is ignored.
void TFormSestE::AddFunction(std::unique_ptr<TRadekFunkce> function)
{
    if (!m_sestava || !function)
        return;
    m_sestava->Funkce.Add(std::move(function));
    refillFunctions(m_sestava->Funkce.Count() - 1);
}

// Removes the function with the highest number and chooses the one before it. Like AddFunction it
// leaves the undo step to its caller.
void TFormSestE::DeleteLastFunction()
{
    if (!m_sestava || m_sestava->Funkce.Count() == 0)
        return;
    m_sestava->Funkce.DeleteLast();
    refillFunctions(m_sestava->Funkce.Count() - 1);
}

void TFormSestE::SBFnInsertClick()
{
    if (!m_sestava)
        return;
    StiskniSipku();
    // The new function gets the next number, counting from 1. It belongs to this method until the
    // dialog returns 1, so leaving the dialog otherwise destroys it and the list is never touched.
    auto function = std::make_unique<TRadekFunkce>(m_sestava->Funkce.Count() + 1);
    if (ExecuteFunkceDlg(this, m_sestava, &m_sestava->Funkce, function.get(), groupCount(),
                         DesignerSettings().SledPodle) != 1)
        return;
    AddFunction(std::move(function));
    RecordChange(kStepFunctionAdd);
}

void TFormSestE::SBFnEditClick()
{
    if (!m_sestava)
        return;
    // The position is remembered before the dialog because the chooser is refilled afterwards: the
    // caption may have changed, and the edited function is to stay chosen. With nothing chosen
    // GetFunkce is asked for -1, and the null test ends the method.
    const int selected = CbVyberFunkce->currentIndex();
    TRadekFunkce *function = m_sestava->Funkce.GetFunkce(selected);
    if (!function)
        return;
    ExecuteFunkceDlg(this, m_sestava, &m_sestava->Funkce, function, groupCount(),
                     DesignerSettings().SledPodle);
    RecordChange(kStepFunctionEdit);
    refillFunctions(selected);
    StiskniSipku();
}

void TFormSestE::SBFnDeleteClick()
{
    // Repeats the condition under which the delete button is enabled, because the method removes
    // the last function whatever is chosen; without the test it could delete another one than the
    // user sees.
    if (!m_sestava || m_sestava->Funkce.Count() == 0 ||
        CbVyberFunkce->currentIndex() != m_sestava->Funkce.Count() - 1)
        return;
    if (plat::Prompter::current().message(
            QStringLiteral("Potvrzení"), QStringLiteral("Smazat vybranou funkci?"),
            plat::PromptIcon::Question, {QStringLiteral("Ano"), QStringLiteral("Ne")}, 1) != 0)
        return;
    // The arrow comes back before the removal, so the function tool is not left active for an item
    // that is about to disappear.
    StiskniSipku();
    DeleteLastFunction();
    RecordChange(kStepFunctionDelete);
}

// Follows each change of the chooser and of the list. Of three functions, index 2 enables deletion
// and index 1 does not. The count has to be tested too: with an empty list both the index and
// count - 1 are -1 and would compare as equal.
void TFormSestE::CBVyberFunkceClick()
{
    const int count = m_sestava ? m_sestava->Funkce.Count() : 0;
    const int selected = CbVyberFunkce->currentIndex();
    ActionFnEdit->setEnabled(count > 0 && selected >= 0);
    // Only the last function can go: the elements refer to the others by number.
    ActionFnDelete->setEnabled(count > 0 && selected == count - 1);
}
