// The designer window's element editing: the toolbox and its tools, inserting
// elements, the selection of one focused element with the others selected beside
// it, moving, sizing and raster alignment, the z-order, the element clipboard and
// deletion. Every completed change is one undo step.

#include "platform/ui/Prompter.h"
#include "report/designer/TFormSestE.h"
#include "report/designer/TOddil.h"
#include "report/designer/TPapir.h"
#include "report/designer/TSesPrvek.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/designer/model/NewElement.h"
#include "report/designer/model/TDesignModel.h"
#include "report/designer/model/ToolCodes.h"
#include "report/engine/expr/TListFunkci.h"
#include "report/engine/expr/TRadekFunkce.h"
#include "report/engine/page/DesignerCursors.h"
#include "report/engine/template/TSestavaTyp.h"
#include "report/engine/template/TSiReportElement.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

namespace
{

// The values are page indexes of PageControlPrv: newTool, refreshTools and SelectNextItem use them
// directly as tab numbers, so they have to follow the order in which the pages stand in that tab
// widget.
enum ToolboxTab : int { kDataTab = 0, kVariablesTab = 1, kFunctionsTab = 2, kShapesTab = 3, kDetailTab = 4 };

constexpr int kCursorInsert = 1;

const QString kEditingConfirmCaption = QStringLiteral("Potvrzení");

// The prompt answers with the index of the pressed button, and "Ano" stands at index 0. Swapping
// the two captions would turn each confirmation into its opposite.
bool askYesNo(const QString &question)
{
    return plat::Prompter::current().message(kEditingConfirmCaption, question, plat::PromptIcon::Question,
                                             {QStringLiteral("Ano"), QStringLiteral("Ne")}) == 0;
}

// The button takes its icon, hint, enabled state and check mark from the action, so several
// buttons can show one tool. It refuses the focus because the editing keys are read from the
// sheet: a button that took the focus would leave the arrows and Delete without effect after a
// click in the toolbox.
QToolButton *newToolboxButton(QAction *action)
{
    auto *button = new QToolButton;
    button->setDefaultAction(action);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    return button;
}

// The number of a tool's cursor: the insert cursor is 1, then the data, variable,
// graphic and detail cursors.
int toolCursorNumber(int toolCode)
{
    // The kind picks the cursor; the source matters for system values alone. In the default branch
    // a kind of 7 gives 14 and each following kind up to kPaintBox the next number, while a kind
    // outside that range gives 0.
    int kind = 0, source = 0;
    DecodeToolCode(toolCode, kind, source);
    switch (kind) {
    case TSiReportElement::kFieldValue:
        return 2;
    case TSiReportElement::kFieldLabel:
        return 3;
    case TSiReportElement::kParameter:
        return 4;
    case TSiReportElement::kFunctionValue:
        return 5;
    // Sources 0 to 4 give cursors 6 to 10. From 5 upwards each group owns two sources, an odd one
    // for its row and an even one for its number, so source 7, the row in the second group, shows
    // cursor 11 just as source 5 does.
    case TSiReportElement::kSystemValue:
        // Print date, time, row, page, page count; then row in group and group number.
        return source <= 4 ? 6 + source : (source % 2 == 1 ? 11 : 12);
    case TSiReportElement::kText:
        return 13;
    case TSiReportElement::kDetail:
        return 21;
    default:
        // Line, the three shapes, picture, barcode, paint box.
        return kind >= TSiReportElement::kLine && kind <= TSiReportElement::kPaintBox ? 14 + kind - 7 : 0;
    }
}

// The toolbox pictures, made once while the application lives: an icon reads its
// file when made, and every window shows the same ones.
class ToolboxIcons : public QObject
{
public:
    using QObject::QObject;
    // The key is the resource path, so two tools whose names lead to the same picture would share
    // one icon.
    QHash<QString, QIcon> made;
};

// The toolbox picture of a tool: "ActionGrText" shows tool_grtext.png.
QIcon toolIcon(const char *actionName)
{
    // The cache is a child of the application object and dies with it. The QPointer then turns
    // null, so a later application object in the same process gets a new cache and not a dangling
    // pointer.
    static QPointer<ToolboxIcons> icons;
    if (!icons)
        icons = new ToolboxIcons(QCoreApplication::instance());
    // Adding 6 skips the letters of "Action", so each name passed in has to begin with that word;
    // a shorter one would be read past its end.
    const QString path =
        QStringLiteral(":/toolbox/tool_%1.png").arg(QString::fromUtf8(actionName + 6).toLower());
    const auto found = icons->made.constFind(path);
    return found != icons->made.cend() ? *found : *icons->made.insert(path, QIcon(path));
}

} // namespace

// Resources of a static library are registered by hand.
static void registerToolboxIcons()
{
    // Q_INIT_RESOURCE declares a function of the global namespace, so this helper has to stay
    // outside the anonymous namespaces around it.
    Q_INIT_RESOURCE(toolbox_icons);
}

// A positive code makes a tool: the code travels in the action's data, the action joins the
// exclusive ToolGroup, and triggering it runs ActionCommandExecute. Code 0 makes a plain command
// button that is neither checkable nor connected here; connectElementActions connects those.
// ToolGroup has to exist before the first call.
QAction *TFormSestE::newTool(const char *hint, const char *name, int code, int tab)
{
    auto *action = new QAction(toolIcon(name), QString::fromUtf8(hint), this);
    action->setObjectName(QString::fromUtf8(name));
    action->setToolTip(QString::fromUtf8(hint));
    action->setData(code);
    if (code > 0) {
        action->setCheckable(true);
        ToolGroup->addAction(action);
        connect(action, &QAction::triggered, this, [this, action] { ActionCommandExecute(action); });
    }
    // The button goes to the end of the tab's row, so the order of the newTool calls is the order
    // on screen.
    PageControlPrv->widget(tab)->layout()->addWidget(newToolboxButton(action));
    return action;
}

// The group comes first, since newTool adds to it, and refreshTools comes last, since it touches
// the tools and choosers of all tabs. The edit fields, the clipboard and delete actions and
// CbVyberDetail are used but not made here, so they have to exist before this runs.
void TFormSestE::buildToolbox()
{
    registerToolboxIcons();
    ToolGroup = new QActionGroup(this);
    ToolGroup->setExclusive(true);
    ActionNoSelect = new QAction(toolIcon("ActionNoSelect"), QStringLiteral("Výběr prvku"), this);
    ActionNoSelect->setObjectName(QStringLiteral("ActionNoSelect"));
    ActionNoSelect->setToolTip(ActionNoSelect->text());
    ActionNoSelect->setCheckable(true);
    // One action of the group is checked from the start, and an exclusive group then keeps one
    // checked. refreshTools relies on this when it asks checkedAction() without a null test.
    ActionNoSelect->setChecked(true);
    ToolGroup->addAction(ActionNoSelect);
    connect(ActionNoSelect, &QAction::triggered, this, [this] { ActionNoSelectExecute(); });
    // Each tab gets its own button for the one arrow action, so the arrow is at hand on whichever
    // tab is open and all its buttons go down and up together. The cast needs each page to have
    // been given a QHBoxLayout.
    for (int tab = 0; tab < PageControlPrv->count(); ++tab) {
        auto *row = static_cast<QHBoxLayout *>(PageControlPrv->widget(tab)->layout());
        row->setContentsMargins(2, 2, 2, 2);
        row->setSpacing(1);
        row->addWidget(newToolboxButton(ActionNoSelect));
    }

    // DecodeToolCode turns these codes back into a kind and a source; 8000 to 8006 below are
    // system values that differ in their source. ActionCommandExecute and fillItemChooser compare
    // with 2000, 4000 and 6000 literally, so a code changed here has to be changed there too.
    ActionDb = newTool("Prvek databáze", "ActionDb", 2000, kDataTab);
    ActionLb = newTool("Popis prvku databáze", "ActionLb", 4000, kDataTab);
    ActionPar = newTool("Parametr sestavy", "ActionPar", 6000, kDataTab);
    PanelCbVyberuPrvku = new QWidget;
    PanelCbVyberuPrvku->setObjectName(QStringLiteral("PanelCbVyberuPrvku"));
    CBVyberPrvku = new QComboBox(PanelCbVyberuPrvku);
    CBVyberPrvku->setObjectName(QStringLiteral("CBVyberPrvku"));
    CBVyberPrvku->setMinimumContentsLength(20);
    auto *chooserRow = new QHBoxLayout(PanelCbVyberuPrvku);
    chooserRow->setContentsMargins(0, 0, 0, 0);
    chooserRow->addWidget(CBVyberPrvku);
    PageControlPrv->widget(kDataTab)->layout()->addWidget(PanelCbVyberuPrvku);
    PanelCbVyberuPrvku->hide();

    ActionDate = newTool("Datum tisku", "ActionDate", 8000, kVariablesTab);
    ActionTime = newTool("Čas tisku", "ActionTime", 8001, kVariablesTab);
    ActionRadek = newTool("Pořadové číslo řádku", "ActionRadek", 8002, kVariablesTab);
    ActionStr = newTool("Pořadové číslo strany", "ActionStr", 8003, kVariablesTab);
    ActionStrCelk = newTool("Celkový počet stran", "ActionStrCelk", 8004, kVariablesTab);
    ActionRadSk = newTool("Číslo řádku ve skupině", "ActionRadSk", 8005, kVariablesTab);
    ActionSkCis = newTool("Pořadové číslo skupiny", "ActionSkCis", 8006, kVariablesTab);
    CbVyberSkup = new QComboBox;
    CbVyberSkup->setObjectName(QStringLiteral("CbVyberSkup"));
    PageControlPrv->widget(kVariablesTab)->layout()->addWidget(CbVyberSkup);

    // Code 0 keeps these three out of ToolGroup: pressing one opens a dialog or deletes and never
    // becomes the current tool.
    ActionFnInsert = newTool("Přidat uživatelskou funkci", "ActionFnInsert", 0, kFunctionsTab);
    ActionFnDelete = newTool("Zrušit uživatelskou funkci", "ActionFnDelete", 0, kFunctionsTab);
    ActionFnEdit = newTool("Upravit uživatelskou funkci", "ActionFnEdit", 0, kFunctionsTab);
    ActionFn = newTool("Uživatelská funkce", "ActionFn", 10000, kFunctionsTab);
    CbVyberFunkce = new QComboBox;
    CbVyberFunkce->setObjectName(QStringLiteral("CbVyberFunkce"));
    PageControlPrv->widget(kFunctionsTab)->layout()->addWidget(CbVyberFunkce);

    ActionGrText = newTool("Grafický text", "ActionGrText", 1, kShapesTab);
    ActionGrCara = newTool("Úsečka", "ActionGrCara", 2, kShapesTab);
    ActionGrRect = newTool("Obdélník", "ActionGrRect", 3, kShapesTab);
    ActionRoRect = newTool("Zaoblený obdélník", "ActionRoRect", 4, kShapesTab);
    ActionElip = newTool("Elipsa", "ActionElip", 5, kShapesTab);
    ActionObr = newTool("Obrázek", "ActionObr", 6, kShapesTab);
    ActionBarc = newTool("Čárový kód", "ActionBarc", 7, kShapesTab);
    ActionPaintB = newTool("Kreslicí plocha", "ActionPaintB", 8, kShapesTab);

    ActionDetail = newTool("Detail sestavy", "ActionDetail", 12000, kDetailTab);
    PageControlPrv->widget(kDetailTab)->layout()->addWidget(CbVyberDetail);
    // The stretch goes in after the last widget of each row and keeps the buttons together at the
    // left edge.
    for (int tab = 0; tab < PageControlPrv->count(); ++tab)
        static_cast<QHBoxLayout *>(PageControlPrv->widget(tab)->layout())->addStretch(1);

    connect(ActionDel, &QAction::triggered, this, [this] { ActionDelExecute(); });
    connect(ActionCut, &QAction::triggered, this, [this] { ActionCutExecute(); });
    connect(ActionCopy, &QAction::triggered, this, [this] { ActionCopyExecute(); });
    connect(ActionPaste, &QAction::triggered, this, [this] { ActionPasteExecute(); });
    connect(EditX, &QLineEdit::returnPressed, this, [this] { EditXKeyDown(); });
    connect(EditY, &QLineEdit::returnPressed, this, [this] { EditYKeyDown(); });
    connect(EditW, &QLineEdit::returnPressed, this, [this] { EditWKeyDown(); });
    connect(EditH, &QLineEdit::returnPressed, this, [this] { EditHKeyDown(); });
    EditX->setMaxLength(4);
    EditY->setMaxLength(4);
    EditW->setMaxLength(4);
    EditH->setMaxLength(3);
    connect(SBPrenesP, &QToolButton::clicked, this, [this] { SBPrenesPClick(); });
    connect(SBPrenesZ, &QToolButton::clicked, this, [this] { SBPrenesZClick(); });
    refreshTools();
}

namespace
{

// New items for a chooser; the chosen one stays chosen while it is there, else the first.
void refillChooser(QComboBox &chooser, const QStringList &items)
{
    // The index is read before clear(), which resets it to -1. It is the position that is kept,
    // not the text: with item 2 of three chosen, a new list of two items falls back to item 0, and
    // a new list of three keeps position 2 whatever it now says.
    const int chosen = chooser.currentIndex();
    chooser.clear();
    chooser.addItems(items);
    chooser.setCurrentIndex(chosen >= 0 && chosen < items.size() ? chosen : (items.isEmpty() ? -1 : 0));
    chooser.setEnabled(!items.isEmpty());
}

} // namespace

// Brings the toolbox in line with the report and the design, and is to be called when fields,
// parameters, functions, details or groups change. Either may be null: the loops test for it in
// their conditions, the lists stay empty and the tools that need them are disabled. The enabled
// states are set before the last step, which returns to the arrow if the current tool has just
// been disabled.
void TFormSestE::refreshTools()
{
    TSestavaTyp *report = m_sestava;
    const bool fields = report && report->GetFieldCount() > 0;
    ActionDb->setEnabled(fields);
    ActionLb->setEnabled(fields);
    ActionPar->setEnabled(report && !report->Parametry.isEmpty());

    QStringList functions, details, groups;
    for (int i = 0; report && i < report->Funkce.Count(); ++i)
        functions << report->Funkce.GetFunkce(i)->GetCaption();
    for (int i = 0; report && i < report->Detaily().Count(); ++i)
        details << QStringLiteral("Detail %1: %2").arg(i + 1).arg(report->Detaily().GetDetail(i)->Popis);
    // The captions count from 1 but the chooser's index from 0, so "Skupina 1" is index 0, the
    // value InsertElement multiplies by two.
    for (int g = 1; m_design && g <= int(m_design->Skupiny.size()); ++g)
        groups << QStringLiteral("Skupina %1").arg(g);
    refillChooser(*CbVyberFunkce, functions);
    refillChooser(*CbVyberDetail, details);
    refillChooser(*CbVyberSkup, groups);
    ActionFn->setEnabled(!functions.isEmpty());
    // The edit and delete buttons depend on the number of functions as well as on the choice, so
    // they are set outright and not left to the chooser's change signal.
    CBVyberFunkceClick();
    PageControlPrv->setTabVisible(kDetailTab, !details.isEmpty());
    ActionDetail->setEnabled(!details.isEmpty());
    ActionRadSk->setEnabled(!groups.isEmpty());
    ActionSkCis->setEnabled(!groups.isEmpty());
    // A tool whose items are gone is no tool.
    if (m_nastroj != 0 && !ToolGroup->checkedAction()->isEnabled())
        StiskniSipku();
}

// The position in the chooser is later taken as the element's source index, so the items have to
// stay complete and in the report's own order: sorting or filtering them would bind new elements
// to other fields. m_sestava is dereferenced unchecked; the caller tests it.
void TFormSestE::fillItemChooser()
{
    CBVyberPrvku->clear();
    TSestavaTyp &report = *m_sestava;
    if (m_nastroj == 6000) {
        for (int i = 0; i < report.Parametry.size(); ++i) {
            QString caption;
            report.GetParamCaption(i, caption);
            CBVyberPrvku->addItem(QStringLiteral("Parametr ") + caption);
        }
    } else {
        const QString prefix =
            m_nastroj == 2000 ? QStringLiteral("Položka ") : QStringLiteral("Popis položky ");
        for (int i = 0; i < report.GetFieldCount(); ++i)
            CBVyberPrvku->addItem(prefix + FieldCaption(report, i));
    }
    CBVyberPrvku->setCurrentIndex(CBVyberPrvku->count() > 0 ? 0 : -1);
}

// EndPasteMode sets the arrow cursor, so it has to come before the tool's own cursor is set.
// Clearing the selection first leaves the element the tool is about to insert as the sole focused
// one.
void TFormSestE::ActionCommandExecute(QAction *action)
{
    ClearSelection();
    EndPasteMode();
    m_nastroj = action->data().toInt();
    action->setChecked(true);
    m_papir->setCursor(GetToolCursor(m_nastroj));
    const bool chooser = m_nastroj == 2000 || m_nastroj == 4000 || m_nastroj == 6000;
    if (chooser && m_sestava)
        fillItemChooser();
    PanelCbVyberuPrvku->setVisible(chooser);
}

// Returning to the arrow does not end paste mode: while that is on, the insert cursor stays and
// the next click on a band still pastes. EndPasteMode is the step that ends it.
void TFormSestE::ActionNoSelectExecute()
{
    m_nastroj = 0;
    ActionNoSelect->setChecked(true);
    m_papir->setCursor(m_vkladaniZUschovy ? GetToolCursor(-1) : QCursor(Qt::ArrowCursor));
    CBVyberPrvku->setCurrentIndex(-1);
}

void TFormSestE::StiskniSipku()
{
    ActionNoSelectExecute();
}

// A tool belongs to its tab, so changing the tab drops it; otherwise a click would insert by a
// tool and chooser no longer in view.
void TFormSestE::PageControlPrvChange()
{
    PanelCbVyberuPrvku->hide();
    StiskniSipku();
}

// Steps the chooser of the data or functions tab and wraps round: with three items, index 2 goes
// to 0, and an index of -1 goes to 0 as well. The count is tested first because the remainder by
// zero is undefined.
void TFormSestE::SelectNextItem()
{
    QComboBox *items = PageControlPrv->currentIndex() == kDataTab        ? CBVyberPrvku
                       : PageControlPrv->currentIndex() == kFunctionsTab ? CbVyberFunkce
                                                                         : nullptr;
    if (!items || items->count() == 0)
        return;
    items->setCurrentIndex((items->currentIndex() + 1) % items->count());
}

QCursor TFormSestE::GetToolCursor(int toolCode)
{
    // Paste mode is no tool: its cursor is asked for with -1.
    return DesignerCursor(toolCode == -1 ? kCursorInsert : toolCursorNumber(toolCode));
}

// Makes the sheet's control for an element the model already holds. The zoom and the selection
// marks are left to the callers, InsertElement and PasteAt, which set them differently.
TSesPrvek *TFormSestE::addControl(TOddil *band, TSiReportElement *element)
{
    // A counter made after steps of the sample record shows as many as one made before.
    if (isRowCounter(*element))
        element->Value.Number = m_sampleRow;
    auto *control = new TSesPrvek(*this);
    control->SetElement(element);
    control->ToolTip = GetElementName(*m_sestava, element->Kind, element->SourceIndex);
    m_papir->AddElement(band, control);
    return control;
}

// Answers a click on a band at x, y. Paste mode goes first, then the arrow, which merely clears
// the selection, then the current tool. The band has to exist both on the sheet and in the model.
// The tool stays chosen afterwards, so another click inserts another element.
void TFormSestE::InsertElement(int band, int x, int y)
{
    TOddil *shown = m_papir->GetBand(band);
    TDesignBand *held = m_design ? m_design->Band(band) : nullptr;
    if (!shown || !held)
        return;
    if (m_vkladaniZUschovy) {
        PasteAt(band, x, y);
        return;
    }
    if (m_nastroj == 0) {
        ClearSelection();
        return;
    }
    // The source comes from the chooser of the tool's kind, and an index of -1 counts as the first
    // item. System values above 4 belong to a group: row in group is 5 and group number 6, plus 2
    // for each group before the chosen one, so "Skupina 3", index 2, gives 9 and 10.
    int kind = 0, source = 0;
    DecodeToolCode(m_nastroj, kind, source);
    if (kind >= TSiReportElement::kFieldValue && kind <= TSiReportElement::kParameter)
        source = std::max(CBVyberPrvku->currentIndex(), 0);
    else if (kind == TSiReportElement::kSystemValue && source > 4)
        source += 2 * std::max(CbVyberSkup->currentIndex(), 0);
    else if (kind == TSiReportElement::kFunctionValue)
        source = std::max(CbVyberFunkce->currentIndex(), 0);
    else if (kind == TSiReportElement::kDetail)
        source = std::max(CbVyberDetail->currentIndex(), 0);
    const QString line =
        NewElementLine(*m_sestava, DesignerSettings(), band, kind, source, x, y, m_papir->SheetWidth());
    // The model element is created from its template line first, because the control only refers
    // to it. The focus is moved before the change is recorded.
    TSesPrvek *control = addControl(shown, &m_design->CreateElement(*held, line));
    control->SetZoom(m_zoom);
    FocusElement(control);
    RecordChange(kStepInsert);
    refreshElementTree();
}

// Moves the focus and keeps m_pocetVybranych equal to the number of marked elements. From A alone
// to B alone the count goes 1, 0, 1. Inside a selection of three it goes 3, 2, 3 and the previous
// element stays selected; an element outside that selection dissolves it first.
void TFormSestE::FocusElement(TSesPrvek *element)
{
    if (!element || element == m_aktPrvek)
        return;
    if (m_pocetVybranych > 1 && !element->Selected)
        ClearSelection();
    if (TSesPrvek *previous = m_aktPrvek) {
        previous->Focused = false;
        if (!element->Selected)
            previous->Selected = false;
        previous->Update();
        m_pocetVybranych = std::max(m_pocetVybranych - 1, 0);
    }
    element->Focused = true;
    ++m_pocetVybranych;
    element->Update();
    m_aktPrvek = element;
    ShowElementPanels();
    if (!sheetHasFocus()) {
        // Taking the focus would scroll the sheet to the element: the view stays put.
        const int h = ScrollBox->horizontalScrollBar()->value();
        const int v = ScrollBox->verticalScrollBar()->value();
        m_papir->setFocus();
        ScrollBox->horizontalScrollBar()->setValue(h);
        ScrollBox->verticalScrollBar()->setValue(v);
    }
}

// A lone focused element has Focused without Selected; members of a group have Selected too.
// Adding B to a focused A therefore marks both, leaves the focus on A and raises the count from 1
// to 2. With nothing focused the element takes the focus itself. The z-order buttons go off
// because they act on one element.
void TFormSestE::AddToSelection(TSesPrvek *element)
{
    if (!element || element == m_aktPrvek)
        return;
    if (m_aktPrvek)
        ++m_pocetVybranych;
    else
        FocusElement(element);
    element->Selected = true;
    m_aktPrvek->Selected = true;
    element->Update();
    m_aktPrvek->Update();
    SBPrenesP->setEnabled(false);
    SBPrenesZ->setEnabled(false);
}

void TFormSestE::RemoveFromSelection(TSesPrvek *element)
{
    if (!element || !(element->Focused || element->Selected))
        return;
    m_pocetVybranych = std::max(m_pocetVybranych - 1, 0);
    if (element == m_aktPrvek)
        m_aktPrvek = nullptr;
    element->Focused = element->Selected = false;
    element->Update();
    // The marks of the removed element are already cleared, so it cannot be found here. If it had
    // the focus, the first remaining one in sheet order inherits it; if just one remains, it loses
    // Selected and is a lone focused element again.
    const std::vector<TSesPrvek *> left = markedElements();
    if (!m_aktPrvek && m_pocetVybranych > 0 && !left.empty()) {
        m_aktPrvek = left.front();
        m_aktPrvek->Focused = true;
    }
    if (m_pocetVybranych == 1 && m_aktPrvek)
        m_aktPrvek->Selected = false;
    if (m_aktPrvek)
        m_aktPrvek->Update();
    EnableElementControls(false);
}

void TFormSestE::ClearSelection()
{
    for (TSesPrvek *control : markedElements()) {
        control->Focused = control->Selected = false;
        control->Update();
    }
    m_aktPrvek = nullptr;
    m_pocetVybranych = 0;
    EnableElementControls(false);
}

// Returns a list of its own in sheet order, so callers may change marks or remove controls while
// walking it. A loop over the sheet itself would skip elements once one is removed.
std::vector<TSesPrvek *> TFormSestE::markedElements() const
{
    std::vector<TSesPrvek *> marked;
    for (int i = 0; i < m_papir->ElementCount(); ++i)
        if (TSesPrvek *control = m_papir->GetElement(i); control->Focused || control->Selected)
            marked.push_back(control);
    return marked;
}

// Moving and sizing differ in the method called for each marked element and share the rest: the
// panels are refreshed to show the new numbers, and one undo step covers the whole selection.
void TFormSestE::stepSelection(void (TSesPrvek::*step)(float, float), float a, float b)
{
    if (!m_aktPrvek)
        return;
    for (TSesPrvek *control : markedElements())
        (control->*step)(a, b);
    ShowElementPanels();
    RecordChange(kStepMove);
}

void TFormSestE::MoveSelection(float dX, float dY)
{
    stepSelection(&TSesPrvek::MoveBy, dX, dY);
}

void TFormSestE::ResizeSelection(float dW, float dH)
{
    stepSelection(&TSesPrvek::SizeBy, dW, dH);
}

// Reads one of the four place and size fields. Text that is no number brings back the current
// value; a number below the minimum is raised to it, so -5 typed as X becomes 0, and the field
// shows what was really used.
void TFormSestE::applyEdit(QLineEdit *edit, int (TSesPrvek::*get)() const, void (TSesPrvek::*set)(int),
                           int minimum)
{
    if (!m_aktPrvek)
        return;
    bool ok = false;
    const int typed = edit->text().trimmed().toInt(&ok);
    if (!ok) {
        edit->setText(QString::number((m_aktPrvek->*get)()));
        return;
    }
    // What a drag keeps: no negative place, no element too small to grab.
    const int value = std::max(typed, minimum);
    edit->setText(QString::number(value));
    // An unchanged value makes no undo step for a lone element. With others selected it goes on,
    // because they may still have different values that are to become the same.
    if (value == (m_aktPrvek->*get)() && !m_aktPrvek->Selected)
        return;
    const std::vector<TSesPrvek *> targets =
        m_pocetVybranych < 2 ? std::vector<TSesPrvek *>{m_aktPrvek} : markedElements();
    for (TSesPrvek *control : targets) {
        (control->*set)(value);
        control->SetZoom(m_zoom);
        control->ElementChanged();
    }
    RecordChange(kStepMove);
}

void TFormSestE::EditXKeyDown()
{
    applyEdit(EditX, &TSesPrvek::GetElementX, &TSesPrvek::SetElementX, 0);
}

void TFormSestE::EditYKeyDown()
{
    applyEdit(EditY, &TSesPrvek::GetElementY, &TSesPrvek::SetElementY, 0);
}

void TFormSestE::EditWKeyDown()
{
    applyEdit(EditW, &TSesPrvek::GetElementWidth, &TSesPrvek::SetElementWidth, kMinElementSize);
}

void TFormSestE::EditHKeyDown()
{
    applyEdit(EditH, &TSesPrvek::GetElementHeight, &TSesPrvek::SetElementHeight, kMinElementSize);
}

// The whole rectangle is snapped in one calculation, and an element already on the raster is left
// untouched. Nothing is recorded here: both callers snap their elements first and then record one
// step. They also make sure that m_design is set.
void TFormSestE::SnapToRaster(TSesPrvek *element)
{
    const TElementRect before = element->ElementRect();
    const TElementRect after =
        SnapRectToRaster(before, UsableGridStep(m_design->KrokX), UsableGridStep(m_design->KrokY));
    if (after == before)
        return;
    element->SetElementX(after.X);
    element->SetElementY(after.Y);
    element->SetElementWidth(after.Width);
    element->SetElementHeight(after.Height);
    element->SetZoom(m_zoom);
    element->ElementChanged();
}

void TFormSestE::VyrovnatDoRastruClick()
{
    if (!m_design)
        return;
    for (int i = 0; i < m_papir->ElementCount(); ++i)
        SnapToRaster(m_papir->GetElement(i));
    ShowElementPanels();
    RecordChange(kStepMove);
}

void TFormSestE::VyrovnatVybraneClick()
{
    if (!m_design || !m_aktPrvek)
        return;
    for (TSesPrvek *control : markedElements())
        SnapToRaster(control);
    ShowElementPanels();
    RecordChange(kStepMove);
}

// The sheet and the model each keep an order of elements, and both have to make the same move, or
// what lies on top on screen would differ from the design. The tree is rebuilt because the order
// has changed.
void TFormSestE::reorderFocused(bool toFront)
{
    if (!m_aktPrvek || m_pocetVybranych > 1)
        return;
    m_papir->ReorderElement(m_aktPrvek, toFront);
    m_design->ReorderElement(m_aktPrvek->Element(), toFront);
    RecordChange(kStepElementSettings);
    refreshElementTree();
}

void TFormSestE::SBPrenesPClick()
{
    reorderFocused(true);
}

void TFormSestE::SBPrenesZClick()
{
    reorderFocused(false);
}

// Copy and cut work within the focused element's band, since a paste puts everything into one
// band. Elements selected in other bands are left out. The result is empty if the focused element
// is in no band.
std::vector<TSesPrvek *> TFormSestE::markedInFocusedBand() const
{
    std::vector<TSesPrvek *> marked;
    const TOddil *band = m_papir->FindBand(m_aktPrvek);
    for (int i = 0; band && i < band->ElementCount(); ++i)
        if (TSesPrvek *control = band->GetElement(i); control->Focused || control->Selected)
            marked.push_back(control);
    return marked;
}

void TFormSestE::copyFocusedBand()
{
    // Pasted copies keep what the template can hold.
    recordTypedText();
    // The elements are kept as template lines, independent of the design, so they survive a cut.
    // The place of the focused element is stored as the reference point from which PasteAt works
    // out the shift.
    m_uschova.Lines().clear();
    m_uschovaX = m_aktPrvek->GetElementX();
    m_uschovaY = m_aktPrvek->GetElementY();
    m_uschovaIndex = -1;
    for (const TSesPrvek *control : markedInFocusedBand()) {
        // The count before the line is appended is the index the focused element's line is about
        // to get.
        if (control->Focused)
            m_uschovaIndex = m_uschova.Count();
        m_uschova.Lines() << control->Element()->SaveToLine(QStringLiteral("X"));
    }
    ActionPaste->setEnabled(true);
}

void TFormSestE::ActionCopyExecute()
{
    if (m_aktPrvek)
        copyFocusedBand();
}

void TFormSestE::ActionCutExecute()
{
    if (!m_aktPrvek)
        return;
    copyFocusedBand();
    // The list is made while m_aktPrvek is still set, because the band is found through it. It is
    // copied out before the removals, which change the band being read.
    const std::vector<TSesPrvek *> cut = markedInFocusedBand();
    m_aktPrvek = nullptr;
    for (TSesPrvek *control : cut)
        removeControl(control);
    // What stays selected in other bands has lost its focused element.
    ClearSelection();
    RecordChange(kStepCut);
    refreshElementTree();
}

// Works as a switch: the first call turns paste mode on and a second one turns it off. The tool is
// dropped first, and the insert cursor is set last because StiskniSipku sets a cursor of its own.
void TFormSestE::ActionPasteExecute()
{
    StiskniSipku();
    ClearSelection();
    if (m_vkladaniZUschovy) {
        EndPasteMode();
        return;
    }
    m_vkladaniZUschovy = true;
    ActionPaste->setChecked(true);
    m_papir->setCursor(GetToolCursor(-1));
}

void TFormSestE::EndPasteMode()
{
    m_vkladaniZUschovy = false;
    ActionPaste->setChecked(false);
    m_papir->setCursor(Qt::ArrowCursor);
}

// Inserts the clipboard so that the element focused when copying lands on the clicked point and
// the others keep their distance from it. Copied at X 40, Y 10 and clicked at 100, 30, all shift
// by 60 across and 20 down, so a neighbour from X 60 lands at 120. CreateElement takes the
// vertical shift first. The clipboard stays filled for another paste.
void TFormSestE::PasteAt(int band, int x, int y)
{
    TOddil *shown = m_papir->GetBand(band);
    TDesignBand *held = m_design ? m_design->Band(band) : nullptr;
    if (!shown || !held || m_uschova.Count() == 0) {
        EndPasteMode();
        return;
    }
    ClearSelection();
    const bool several = m_uschova.Count() > 1;
    TSesPrvek *anchor = nullptr;
    for (int i = 0; i < m_uschova.Count(); ++i) {
        TSiReportElement &element =
            m_design->CreateElement(*held, m_uschova.Lines()[i], y - m_uschovaY, x - m_uschovaX);
        TSesPrvek *control = addControl(shown, &element);
        control->Selected = several;
        control->SetZoom(m_zoom);
        if (i == m_uschovaIndex)
            anchor = control;
    }
    // The marks are set directly and not through FocusElement, so the count has to be set by hand
    // as well. One pasted element is just focused; several are all selected, with the anchor
    // focused.
    m_pocetVybranych = m_uschova.Count();
    if (anchor) {
        anchor->Focused = true;
        m_aktPrvek = anchor;
    }
    ShowElementPanels();
    RecordChange(kStepPaste);
    EndPasteMode();
    refreshElementTree();
}

// Takes the element out of both sheet and model. The model's element is read from the control
// before the control is deleted, and removed last, because the control refers to it while it
// lives. The selection count is not adjusted; the callers reset it after the last removal.
void TFormSestE::removeControl(TSesPrvek *element)
{
    if (element == m_aktPrvek)
        m_aktPrvek = nullptr;
    // Text typed into an element that goes goes with it.
    if (element == m_typing.element)
        m_typing = {};
    const TSiReportElement *held = element->Element();
    m_papir->RemoveElement(element);
    delete element;
    m_design->RemoveElement(held);
}

// Selected on the focused element means a group, which decides both the question and the setting
// that may suppress it. Unlike cut, deletion takes the marked elements of all bands. The marks are
// reset only after the confirmation, so a refusal leaves the selection as it was.
void TFormSestE::ActionDelExecute()
{
    if (!m_aktPrvek)
        return;
    const TDesignerSettings &settings = DesignerSettings();
    if (m_aktPrvek->Selected) {
        if (settings.MazaniVice && !askYesNo(QStringLiteral("Smazat všechny vybrané prvky?")))
            return;
        std::vector<TSesPrvek *> doomed = markedElements();
        // From the sheet's last element to its first.
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
            removeControl(*it);
    } else {
        if (settings.MazaniJedne && !askYesNo(QStringLiteral("Smazat vybraný prvek?")))
            return;
        removeControl(m_aktPrvek);
    }
    m_aktPrvek = nullptr;
    m_pocetVybranych = 0;
    EnableElementControls(false);
    RecordChange(kStepDelete);
    refreshElementTree();
}

void TFormSestE::BandHeightChanged(int band)
{
    TOddil *shown = m_papir->GetBand(band);
    TDesignBand *held = m_design ? m_design->Band(band) : nullptr;
    if (!shown || !held)
        return;
    held->Height = shown->BandHeight;
    // Behind the fixed bands each group has two bands, header then footer: the fourth of them,
    // offset 3, is group 1 and odd, hence its footer. The test for a fixed band below is needed
    // because an offset of -1 divided by 2 gives 0 in C++, a valid group.
    const int group = (band - TDesignModel::kFixedBands) / 2;
    if (band >= TDesignModel::kFixedBands && group < int(m_design->Skupiny.size())) {
        TDesignGroup &designGroup = *m_design->Skupiny[size_t(group)];
        TPolSkupE *shownGroup = m_skupiny.GetGroup(group);
        const bool head = (band - TDesignModel::kFixedBands) % 2 == 0;
        (head ? designGroup.HeaderHeight : designGroup.FooterHeight) = shown->BandHeight;
        if (shownGroup)
            (head ? shownGroup->HeaderHeight : shownGroup->FooterHeight) = shown->BandHeight;
    }
    RecordChange(kStepBandHeight);
    UpdateBands();
}

// Returns true when the key is used up. The clipboard and delete keys are tried first, with both
// the Ctrl letters and the older Insert and Delete forms, then the arrows; other keys go on to the
// window.
bool TFormSestE::editingKey(QKeyEvent *event)
{
    // Keys of the numeric pad carry an extra modifier; without masking it they would match none of
    // the exact comparisons below.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    // The key counts as used even when the action is disabled, so it does not travel on and do
    // something else.
    const auto fire = [](QAction *action) {
        if (action->isEnabled())
            action->trigger();
        return true;
    };
    const bool ctrl = mods == Qt::ControlModifier;
    const bool shift = mods == Qt::ShiftModifier;
    if ((ctrl && key == Qt::Key_C) || (ctrl && key == Qt::Key_Insert))
        return fire(ActionCopy);
    if ((ctrl && key == Qt::Key_X) || (shift && key == Qt::Key_Delete))
        return fire(ActionCut);
    if ((ctrl && key == Qt::Key_V) || (shift && key == Qt::Key_Insert))
        return fire(ActionPaste);
    if (mods == Qt::NoModifier && key == Qt::Key_Delete)
        return fire(ActionDel);

    int dx = 0, dy = 0;
    switch (key) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        return false;
    }
    // Ctrl+Shift moves by a raster step, Ctrl by one unit, and Shift sizes by one unit. With KrokX
    // at 5, Ctrl+Shift+Left moves by -5. The modifiers are compared exactly, so Ctrl+Shift without
    // a design matches neither of the other branches.
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && m_design)
        MoveSelection(float(dx * m_design->KrokX), float(dy * m_design->KrokY));
    else if (ctrl)
        MoveSelection(float(dx), float(dy));
    else if (shift)
        ResizeSelection(float(dx), float(dy));
    // A plain arrow does nothing here, and the scroll area does not scroll with it.
    return true;
}

// The sheet's key presses are looked at before the sheet gets them; true keeps a used key from it.
// Other objects and events go to the dialog's own filter.
bool TFormSestE::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_papir && event->type() == QEvent::KeyPress &&
        editingKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}
