/*
 * Runs the template designer's window: it builds the tool panels, the sheet and the menu, shows a
 * design on the sheet and carries commands back into it. AttachReport() ties a report to a fresh
 * TDesignModel and must come before editing commands, which do nothing without a design. The
 * design, the undo history in m_varianty and the controls on the sheet are three views of one
 * template: edits are recorded from the design into the history, undo reads the design back, and
 * showDesign() makes the controls anew. Controls point into the design, so they are cleared before
 * it is replaced. Sheet and elements report through NotifyDesign() and NotifyElement().
 */
#include "report/designer/TFormSestE.h"

#include "platform/ui/KeyboardMenu.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WrappingRowLayout.h"
#include "report/designer/TDlgNovaSestava.h"
#include "report/designer/TFormLogo.h"
#include "report/designer/TOddil.h"
#include "report/designer/TPapir.h"
#include "report/designer/TSesPrvek.h"
#include "report/designer/TSestKonfigDlg.h"
#include "report/designer/model/DesignHistory.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/designer/model/TDesignModel.h"
#include "report/designer/model/ToolCodes.h"
#include "report/engine/barcode/sestbarc.h"
#include "report/engine/expr/TListFunkci.h"
#include "report/engine/generate/ReportResolver.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/page/Zoom.h"
#include "report/engine/page/printers/Printers.h"
#include "report/engine/template/TSestavaTyp.h"
#include "report/engine/template/TemplateFile.h"
#include "report/engine/ui/run/ReportEntryPoints.h"
#include "report/engine/ui/run/ReportGeneration.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace
{

constexpr int kScrollStep = 16;

const QString kConfirmCaption = QStringLiteral("Potvrzení");

QAction *newAction(QWidget *owner, const char *text, const char *name)
{
    auto *action = new QAction(QString::fromUtf8(text), owner);
    action->setObjectName(QString::fromUtf8(name));
    return action;
}

QLineEdit *newPositionEdit(const char *name, const char *hint)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::fromUtf8(name));
    edit->setToolTip(QString::fromUtf8(hint));
    // Room for six digits and the frame. This limits what shows at once, not what can be typed.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    return edit;
}

QToolButton *newToolButton(QAction *action)
{
    auto *button = new QToolButton;
    button->setDefaultAction(action);
    // A click does not move the focus to the button, so the sheet keeps it while a tool is used;
    // Tab still reaches the button.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// Runs `rebuild`, which reads a template text into the report and so makes its
// functions anew; each that comes back unchanged keeps what it had accumulated, so
// the sheet's function elements go on showing the same values.
template <typename Rebuild> void keepingFunctionValues(TSestavaTyp &report, Rebuild rebuild)
{
    // Taken before `rebuild` runs: afterwards report.Funkce is already the new list and the old
    // values are out of reach.
    const TListFunkci held = report.Funkce;
    rebuild();
    report.Funkce.TakeValuesOf(held);
}

} // namespace

TFormSestE::TFormSestE(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormSestE"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // A design is drawn in printer units at scale 1.0, whatever printer is current.
    SelectPrinter(-2);
    // Only the way to make each dialog is given here. It is made on first need, which is why
    // AttachReport() asks IsMade() before talking to it.
    m_dlgProstredi = LazyDialog<TSestKonfigDlg>([this] { return new TSestKonfigDlg(this); });
    m_dlgSestavy = LazyDialog<TSestDlg>([this] { return new TSestDlg(*this, this); });

    // The order of building matters: the buttons and the menu show these actions, the menu
    // attaches itself to the panel that holds ToolBar5, and SetZoom() needs both the zoom box and
    // the sheet.
    buildActions();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget *topPanel = buildTopPanel();
    layout->addWidget(topPanel);
    layout->addWidget(buildElementBar());

    PanelElementTree = new QWidget;
    PanelElementTree->setObjectName(QStringLiteral("PanelElementTree"));
    TreeViewElements = new QTreeWidget(PanelElementTree);
    TreeViewElements->setObjectName(QStringLiteral("TreeViewElements"));
    TreeViewElements->setHeaderHidden(true);
    TreeViewElements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeViewElements->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(TreeViewElements, &QTreeWidget::currentItemChanged, this, [this] { TreeViewElementsChange(); });
    connect(TreeViewElements, &QTreeWidget::itemDoubleClicked, this,
            [this](const QTreeWidgetItem *item) { TreeViewElementsDblClick(item); });
    (new QVBoxLayout(PanelElementTree))->addWidget(TreeViewElements);
    ScrollBox = new QScrollArea;
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setBackgroundRole(QPalette::Dark);
    // The scroll area itself takes no focus, so it cannot draw the focus away from the sheet,
    // which sheetHasFocus() tests for the editing keys.
    ScrollBox->setFocusPolicy(Qt::NoFocus);
    ScrollBox->horizontalScrollBar()->setSingleStep(kScrollStep);
    ScrollBox->verticalScrollBar()->setSingleStep(kScrollStep);
    SplitterElementTree = new QSplitter;
    SplitterElementTree->setObjectName(QStringLiteral("SplitterElementTree"));
    SplitterElementTree->addWidget(PanelElementTree);
    SplitterElementTree->addWidget(ScrollBox);
    // Only the sheet's side grows with the window; the element tree keeps its width.
    SplitterElementTree->setStretchFactor(1, 1);
    PanelElementTree->hide();
    layout->addWidget(SplitterElementTree, 1);
    buildPopupMenu();

    m_papir = new TPapir(*this);
    m_papir->setObjectName(QStringLiteral("Papir"));
    // The sheet takes the focus on a click anywhere on it: the editing keys work there.
    m_papir->setFocusPolicy(Qt::StrongFocus);
    // The place in m_fixedBands equals the band's place in the design's Bands. showDesign() pairs
    // them by this number alone.
    for (int i = 0; i < TDesignModel::kFixedBands; ++i)
        m_fixedBands[size_t(i)] = m_papir->CreateBand(i);
    ScrollBox->setWidget(m_papir);
    m_papir->SetPageWidth(GetPrintWidth());
    // Forced, because m_zoom may already equal this step, and the early return would then leave
    // the sheet and the process-wide zoom without it.
    SetZoom(kDefaultZoomStep, true);
    m_papir->LayoutBands();

    buildToolbox();
    connectElementActions();
    m_papir->installEventFilter(this);
    // Set before the signal is connected, so PageControlPrvChange() does not run while the window
    // is still being built.
    PageControlPrv->setCurrentIndex(0);
    connect(PageControlPrv, &QTabWidget::currentChanged, this, [this] { PageControlPrvChange(); });
    EnableElementControls(false);
    refreshUndoRedo();
    // Wide enough for the top panel in one line, as far as the screen has the room.
    QSize opening(std::max(900, topPanel->sizeHint().width()), 640);
    if (screen())
        opening = opening.boundedTo(screen()->availableGeometry().size());
    resize(opening);
}

TFormSestE::~TFormSestE()
{
    // The controls point into the design: they go first.
    clearControls();
}

void TFormSestE::buildActions()
{
    ActionNew = newAction(this, "Nová předloha", "ActionNew");
    ActionDel = newAction(this, "Výmaz prvku", "ActionDel");
    ActionUndo = newAction(this, "Zrušit změny", "ActionUndo");
    ActionPreview = newAction(this, "Náhled", "ActionPreview");
    ActionCut = newAction(this, "Vystřihnout", "ActionCut");
    ActionCopy = newAction(this, "Kopírovat", "ActionCopy");
    ActionPaste = newAction(this, "Vložit", "ActionPaste");
    ActionSave = newAction(this, "Uložit předlohu", "ActionSave");
    ActionKonfPrv = newAction(this, "Vlastnosti prvku", "ActionKonfPrv");
    ActionRedo = newAction(this, "Znovu změny", "ActionRedo");
    ActionPrint = newAction(this, "Tisk", "ActionPrint");
    ActionKonfSest = newAction(this, "Nastavení sestavy", "ActionKonfSest");
    ActionKonfig = newAction(this, "Prostředí editoru", "ActionKonfig");
    ActionClose = newAction(this, "Konec oprav", "ActionClose");
    ActionPaste->setCheckable(true);
    // The clipboard is empty until the first copy.
    ActionPaste->setEnabled(false);

    connect(ActionNew, &QAction::triggered, this, [this] { ActionNewExecute(); });
    connect(ActionUndo, &QAction::triggered, this, [this] { Undo(); });
    connect(ActionRedo, &QAction::triggered, this, [this] { Redo(); });
    connect(ActionSave, &QAction::triggered, this, [this] { Save(); });
    connect(ActionPreview, &QAction::triggered, this, [this] { Preview(); });
    connect(ActionPrint, &QAction::triggered, this, [this] { Print(); });
    connect(ActionKonfig, &QAction::triggered, this, [this] { ActionKonfigExecute(); });
    connect(ActionKonfSest, &QAction::triggered, this, [this] { ActionKonfSestExecute(); });
    // Goes the same way out as Esc, so FormCloseQuery() can ask about unsaved changes and keep the
    // window open.
    connect(ActionClose, &QAction::triggered, this, [this] { reject(); });
}

QWidget *TFormSestE::buildTopPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelNastroju"));
    // The tool buttons and the toolbox side by side; a window too narrow for both puts
    // the toolbox under the buttons rather than squeezing their captions.
    auto *row = new plat::WrappingRowLayout(panel);
    row->setContentsMargins(2, 2, 2, 2);

    ToolBar5 = new QWidget;
    ToolBar5->setObjectName(QStringLiteral("ToolBar5"));
    auto *rows = new QVBoxLayout(ToolBar5);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // Each inner list becomes one line of seven buttons, so the order written here is the order on
    // the screen.
    const std::initializer_list<QAction *> rowActions[] = {
        {ActionNew, ActionDel, ActionUndo, ActionPreview, ActionCut, ActionCopy, ActionPaste},
        {ActionSave, ActionKonfPrv, ActionRedo, ActionPrint, ActionKonfSest, ActionKonfig, ActionClose}};
    for (const auto &actions : rowActions) {
        auto *line = new QHBoxLayout;
        line->setSpacing(0);
        for (QAction *action : actions)
            line->addWidget(newToolButton(action));
        rows->addLayout(line);
    }
    row->addWidget(ToolBar5);

    PageControlPrv = new QTabWidget;
    PageControlPrv->setObjectName(QStringLiteral("PageControlPrv"));
    for (const char *tab : {"Datové prvky", "Proměnné", "Funkce", "Grafické prvky", "Detaily"}) {
        auto *page = new QWidget;
        new QHBoxLayout(page);
        PageControlPrv->addTab(page, QString::fromUtf8(tab));
    }
    CbVyberDetail = new QComboBox;
    CbVyberDetail->setObjectName(QStringLiteral("CbVyberDetail"));
    // Every tab's caption shows whole.
    PageControlPrv->setMinimumWidth(PageControlPrv->tabBar()->sizeHint().width() + 4);
    auto *toolbox = new QWidget;
    toolbox->setObjectName(QStringLiteral("PanelToolbox"));
    auto *toolboxRow = new QHBoxLayout(toolbox);
    toolboxRow->setContentsMargins(0, 0, 0, 0);
    toolboxRow->addWidget(PageControlPrv, 1);
    row->addWidget(toolbox);

    auto *zoom = new QVBoxLayout;
    CBMeritka1 = new QComboBox;
    CBMeritka1->setObjectName(QStringLiteral("CBMeritka1"));
    QStringList zoomNames;
    GetZoomNames(zoomNames);
    CBMeritka1->addItems(zoomNames);
    // `activated` comes only from the user's choice, not from setCurrentIndex(). SetZoom() can
    // therefore set the box itself without being called again.
    connect(CBMeritka1, &QComboBox::activated, this, [this](int index) { SetZoom(index); });
    zoom->addWidget(CBMeritka1);
    auto *navigation = new QHBoxLayout;
    const char *navigationNames[] = {"BtnF1", "BtnP1", "BtnN1", "BtnL1"};
    const char *navigationTexts[] = {"|<", "<", ">", ">|"};
    for (size_t i = 0; i < BtnFPNL1.size(); ++i) {
        BtnFPNL1[i] = new QToolButton;
        BtnFPNL1[i]->setObjectName(QString::fromUtf8(navigationNames[i]));
        BtnFPNL1[i]->setText(QString::fromUtf8(navigationTexts[i]));
        // Tags 1 to 4 follow the order of the texts above, from "|<" to ">|"; AttachReport() calls
        // the same method with 0. The lambda holds a copy, so each button keeps its own number
        // after the loop.
        const int tag = int(i) + 1;
        connect(BtnFPNL1[i], &QToolButton::clicked, this, [this, tag] { BtnFLNPClick(tag); });
        navigation->addWidget(BtnFPNL1[i]);
    }
    zoom->addLayout(navigation);
    toolboxRow->addLayout(zoom);
    return panel;
}

QWidget *TFormSestE::buildElementBar()
{
    // Three blocks that wrap when the window is too narrow for one line: the
    // element's place, its kind's property panel, the pointer's coordinates.
    PanelObjektu = new QWidget;
    PanelObjektu->setObjectName(QStringLiteral("PanelObjektu"));
    auto *bar = new plat::WrappingRowLayout(PanelObjektu);
    bar->setContentsMargins(2, 0, 2, 2);

    auto *place = new QWidget;
    // The block does not grow past its size hint, which leaves the spare width of the line to the
    // coordinates.
    place->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(place);
    row->setContentsMargins(0, 0, 0, 0);
    EditX = newPositionEdit("EditX", "Levý okraj");
    EditY = newPositionEdit("EditY", "Horní okraj");
    EditW = newPositionEdit("EditW", "Šířka");
    EditH = newPositionEdit("EditH", "Výška");
    for (QLineEdit *edit : {EditX, EditY, EditW, EditH})
        row->addWidget(edit);
    SBPrenesZ = new QToolButton;
    SBPrenesZ->setObjectName(QStringLiteral("SBPrenesZ"));
    SBPrenesZ->setText(QStringLiteral("Dozadu"));
    SBPrenesZ->setToolTip(QStringLiteral("Přesunout dozadu"));
    SBPrenesP = new QToolButton;
    SBPrenesP->setObjectName(QStringLiteral("SBPrenesP"));
    SBPrenesP->setText(QStringLiteral("Dopředu"));
    SBPrenesP->setToolTip(QStringLiteral("Přenést dopředu"));
    row->addWidget(SBPrenesZ);
    row->addWidget(SBPrenesP);
    bar->addWidget(place);

    // The property panels are made when an element first shows in the bar.
    m_propertyPanels = new QWidget;
    m_propertyPanels->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    (new QHBoxLayout(m_propertyPanels))->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(m_propertyPanels);

    // Takes the spare width of its line and keeps the coordinates at its right.
    auto *coordinates = new QWidget;
    coordinates->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row = new QHBoxLayout(coordinates);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    PanelSouradnicX = new QLabel;
    PanelSouradnicX->setObjectName(QStringLiteral("PanelSouradnicX"));
    PanelSouradnicY = new QLabel;
    PanelSouradnicY->setObjectName(QStringLiteral("PanelSouradnicY"));
    for (QLabel *panel : {PanelSouradnicX, PanelSouradnicY}) {
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // A fixed least width keeps the labels from jumping as the pointer moves, also when
        // NotifyDesign() empties them.
        panel->setMinimumWidth(panel->fontMetrics().horizontalAdvance(QStringLiteral("X: 00000")) + 8);
        row->addWidget(panel);
    }
    bar->addWidget(coordinates);
    return PanelObjektu;
}

void TFormSestE::buildPopupMenu()
{
    PopupMenuFunkci = new QMenu(this);
    PopupMenuFunkci->setObjectName(QStringLiteral("PopupMenuFunkci"));
    PopupMenuFunkci->addAction(ActionNew);
    PopupMenuFunkci->addAction(ActionSave);
    QAction *saveAs = PopupMenuFunkci->addAction(QStringLiteral("Uložit předlohu jako..."));
    saveAs->setObjectName(QStringLiteral("SBUlozJako"));
    connect(saveAs, &QAction::triggered, this, [this] { SBUlozJakoClick(); });
    QMenu *edits = PopupMenuFunkci->addMenu(QStringLiteral("Úpravy"));
    edits->addAction(ActionDel);
    // An action of its own beside ActionUndo, as is the redo item below, so refreshUndoRedo() has
    // to enable or disable both of each pair.
    MenuZrusitZmeny = edits->addAction(QStringLiteral("Zrušit změny"));
    connect(MenuZrusitZmeny, &QAction::triggered, this, [this] { Undo(); });
    MenuZnovuZmeny = edits->addAction(QStringLiteral("Znovu změny"));
    connect(MenuZnovuZmeny, &QAction::triggered, this, [this] { Redo(); });
    MenuVyrovnatDoRastru = edits->addAction(QStringLiteral("Vyrovnat vše do rastru"));
    connect(MenuVyrovnatDoRastru, &QAction::triggered, this, [this] { VyrovnatDoRastruClick(); });
    MenuVyrovnatVybrane = edits->addAction(QStringLiteral("Vyrovnat vybrané"));
    connect(MenuVyrovnatVybrane, &QAction::triggered, this, [this] { VyrovnatVybraneClick(); });
    for (QAction *action : {ActionPreview, ActionPrint, ActionKonfSest, ActionKonfig, ActionClose})
        PopupMenuFunkci->addAction(action);
    // The menu belongs to the whole top panel, so a right click beside the buttons opens it too.
    // ToolBar5 must already sit in that panel when this runs.
    QWidget *toolPanel = ToolBar5->parentWidget();
    toolPanel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(toolPanel, &QWidget::customContextMenuRequested, this,
            [this, toolPanel](QPoint at) { PopupMenuFunkci->popup(toolPanel->mapToGlobal(at)); });
    // From the keyboard anywhere in the window, at the focused element or control.
    new plat::KeyboardMenu(this, PopupMenuFunkci);
}

void TFormSestE::LockPrintAction()
{
    // The flag is needed beside the disabled action: setBusy(false) enables printing again after a
    // preview unless this is set, and Print() tests it as well.
    m_printLocked = true;
    ActionPrint->setEnabled(false);
}

// Returns false only when the template was empty and the wizard ended with "Storno"; after
// "&Ručně" the window opens on the design as it stands. The settings are read before the history
// starts, because StartHistory() takes its depth, PocetUndo, from them.
bool TFormSestE::AttachReport(TSestavaTyp &report, bool, bool keepOwnDescription)
{
    // The controls of a report attached earlier point into the old design, which the assignment to
    // m_design below destroys.
    clearControls();
    m_sestava = &report;
    m_design = std::make_unique<TDesignModel>(report);
    m_design->PopisPredlohy = report.Popis;
    m_design->PonechatPopis = keepOwnDescription;
    refreshCaption();
    InstallResolver(report);
    BtnFLNPClick(0);

    // A dialog not made yet shows the settings read when it is.
    if (m_dlgProstredi.IsMade())
        m_dlgProstredi->LoadSettings(report);
    else
        TSestKonfigDlg::ReadReportSettings(report);
    const TDesignerSettings &settings = DesignerSettings();
    m_design->TakeSettingsRaster(settings);
    // Reading the settings puts the process-wide zoom back to 100 %, where this window starts.
    SetZoom(kDefaultZoomStep, true);

    const bool empty = report.Predloha.Lines().isEmpty();
    // The functions keep what the sample record gave them.
    keepingFunctionValues(report,
                          [&] { StartHistory(*m_design, m_varianty, report.Predloha, settings.PocetUndo); });
    // FormCloseQuery() compares the design with this text to see whether anything differs from
    // what was opened or last saved.
    m_savedText = m_varianty.GetCurrent();
    rememberTemplateFile();
    showDesign();
    refreshUndoRedo();
    if (empty && VytvorNovouPredlohu() == TDlgNovaSestava::kStorno)
        return false;
    return true;
}

int TFormSestE::ShowModal()
{
    return exec();
}

// Runs the wizard and returns its result code. Only kNavrhnout replaces the design; after the
// other answers the present design is written into the current step and stays. Callers must have a
// report and a design attached.
int TFormSestE::VytvorNovouPredlohu()
{
    TDlgNovaSestava wizard(this, [this] { EditReportSettings(1); });
    QStringList names;
    // Each field is added, in order and without skipping, because the wizard knows a field only by
    // its place in the list: leaving one out would shift all that follow.
    for (int i = 0; i < m_sestava->GetFieldCount(); ++i) {
        QString name;
        m_sestava->GetFieldName(i, name);
        names << name;
    }
    wizard.SetFields(names);
    wizard.CBPopisyPolozek->setChecked(true);
    wizard.CBSledovatPodle->setChecked(DesignerSettings().SledPodle);
    // The start-up notice stands on top in the screen's middle: it gives way to the wizard.
    HideFormLogo();
    const int result = wizard.exec();
    if (result != TDlgNovaSestava::kNavrhnout) {
        // By hand: the design as it is (empty, or with the paper chosen) is the current step.
        WriteTemplate(*m_design, m_varianty.GetCurrent());
        return result;
    }
    // The generated design goes into the current step, not the first: a paper chosen
    // in the wizard has recorded a step, and undoing it must not bring back the empty
    // design. Page setup and raster stay as they are in memory.
    TPredloha generated;
    // The printable size is asked for after the wizard has closed, so a paper format chosen inside
    // it already counts.
    wizard.GenerateTemplate(generated, *m_sestava, GetPrintWidth(), GetPrintHeight());
    // Clearing also frees the controls, and it has to come first so that the generated elements
    // are read into an empty design.
    ClearDesign();
    ReadTemplate(*m_design, generated);
    m_varianty.KeepCurrentOnly();
    WriteTemplate(*m_design, m_varianty.GetCurrent());
    showDesign();
    refreshUndoRedo();
    m_zmeneno = true;
    return result;
}

void TFormSestE::ActionNewExecute()
{
    if (!m_design)
        return;
    // A sheet without elements is cleared without a question. Otherwise only answer 0, "Ano", goes
    // on; each other answer leaves the design and its history untouched.
    if (m_papir->ElementCount() > 0 &&
        plat::Prompter::current().message(
            kConfirmCaption, QStringLiteral("Zrušit všechny prvky a začít s návrhem nové předlohy?"),
            plat::PromptIcon::Question, {QStringLiteral("Ano"), QStringLiteral("Ne")}, 1) != 0)
        return;
    ClearDesign();
    m_varianty.KeepCurrentOnly();
    m_varianty.GetCurrent().Lines().clear();
    showDesign();
    refreshUndoRedo();
    // The answer is not looked at: the old design and its undo steps are gone by now, so after
    // "Storno" the user stays in the window with the cleared design, which counts as changed.
    VytvorNovouPredlohu();
    m_zmeneno = true;
}

void TFormSestE::ClearDesign()
{
    clearControls();
    m_design->ClearDesign();
}

// Finished edits come here, from this window and through NotifyDesign(). The free function of the
// same name, called with `::`, turns the design into a new history step; the flag makes
// FormCloseQuery() ask on closing.
void TFormSestE::RecordChange(int actionCode)
{
    if (!m_design)
        return;
    ::RecordChange(*m_design, m_varianty, actionCode);
    refreshUndoRedo();
    m_zmeneno = true;
}

void TFormSestE::Undo()
{
    stepHistory(&UndoChange);
}

void TFormSestE::Redo()
{
    stepHistory(&RedoChange);
}

// Undo and redo differ only in the model function passed in. The sheet is shown anew even when
// that function returns false, because its controls have been cleared by then; only a step that
// was really made counts as a change.
void TFormSestE::stepHistory(bool (*step)(TDesignModel &, TListVariant &))
{
    if (!m_design)
        return;
    // Text still being typed is a step of its own before the history moves.
    recordTypedText();
    // The controls point into the design that the step reads anew.
    clearControls();
    keepingFunctionValues(*m_sestava, [&] {
        if (step(*m_design, m_varianty))
            m_zmeneno = true;
    });
    showDesign();
    refreshUndoRedo();
}

// Brings the report up to the design before it is saved, previewed or printed. Typed text is
// recorded first, or it would be absent from the template. The write goes into the current history
// step and adds none of its own.
void TFormSestE::handDesignToReport()
{
    // The report gets what the element bar holds, as far as the template can hold it.
    recordTypedText();
    WriteTemplate(*m_design, m_varianty.GetCurrent());
    // The sheet's function elements go on showing what they hold on the sample record.
    keepingFunctionValues(*m_sestava, [this] { m_sestava->SetPredloha(m_varianty.GetCurrent()); });
}

// Saves the design and returns true only when it was stored. A detail has no save of its own: it
// asks its parent window, whose NotifyDesign() runs that window's Save() and answers 0 or
// kSaveFailed. If the parent is not a TDesignNotify, the result stays kSaveFailed and the message
// below is shown.
bool TFormSestE::Save()
{
    if (!m_design)
        return false;
    handDesignToReport();
    int result = kSaveFailed;
    // Whether the user has already been told why nothing was saved.
    bool explained = false;
    if (m_sestava->MasterSestava()) {
        if (auto *master = dynamic_cast<TDesignNotify *>(parentWidget())) {
            result = master->NotifyDesign(kSaveThroughOwner, 0, 0, nullptr);
            explained = true;
        }
    } else {
        result = m_sestava->SaveTemplateChecked(templateVersionCheck());
        explained = m_sestava->SaveFailureExplained();
    }
    if (result != 0) {
        if (!explained)
            reportSaveFailure();
        return false;
    }
    markSaved();
    return true;
}

// Unlike Save(), this passes no version check. The result 0 means saved; for other results the
// user gets a message here unless the report has already given one.
bool TFormSestE::SBUlozJakoClick()
{
    if (!m_design)
        return false;
    handDesignToReport();
    const bool saved = m_sestava->SaveTemplateAs() == 0;
    if (saved)
        markSaved();
    else if (!m_sestava->SaveFailureExplained())
        reportSaveFailure();
    // Refreshed after success and failure alike, since the caption shows the template's path and
    // saving under another name may have changed it.
    refreshCaption();
    return saved;
}

// Pairs the digest this window last knew with the question to put when the file no longer matches
// it. The question returns true only for "Ano", which means overwrite. It holds its own copy of
// `path`, because it is called after this method has returned.
TemplateVersionCheck TFormSestE::templateVersionCheck()
{
    QString path;
    m_sestava->GetTemplatePath(path);
    return {m_fileDigest, [path] {
                return plat::Prompter::current().message(
                           kConfirmCaption,
                           QStringLiteral("Soubor s předlohou „%1“ mezitím uložila jiná pracovní stanice. "
                                          "Přepsat její verzi?")
                               .arg(QFileInfo(path).absoluteFilePath()),
                           plat::PromptIcon::Question, {QStringLiteral("Ano"), QStringLiteral("Ne")}, 1) == 0;
            }};
}

// Notes the state of the file as it was opened, for templateVersionCheck() to hand on at the next
// save. A report that does not save to a template file gets an empty digest.
void TFormSestE::rememberTemplateFile()
{
    QString path;
    m_sestava->GetTemplatePath(path);
    m_fileDigest = m_sestava->SavesTemplateFile() ? TemplateFileDigest(path) : QByteArray();
}

void TFormSestE::reportSaveFailure()
{
    plat::Prompter::current().message(QStringLiteral("Chyba"),
                                      QStringLiteral("Předlohou se nepodařilo uložit."),
                                      plat::PromptIcon::Stop, {QStringLiteral("OK")});
}

void TFormSestE::markSaved()
{
    // What this window wrote, not what the file holds by now: a save that another
    // workstation has made since is still put to the question.
    m_fileDigest = m_sestava->SavesTemplateFile() ? TemplateTextDigest(m_sestava->Predloha) : QByteArray();
    m_zmeneno = false;
    m_savedText = m_varianty.GetCurrent();
    TrimAfterSave(m_varianty, DesignerSettings().UndoSave);
    refreshUndoRedo();
}

void TFormSestE::setBusy(bool busy)
{
    ActionPreview->setEnabled(!busy);
    ActionPrint->setEnabled(!busy && !m_printLocked);
}

// Generates the pages from the design as it stands, saved or not, and shows them. The run changes
// the functions, the resolver, the zoom and the current record, so each is put back afterwards,
// whether or not the pages were generated.
void TFormSestE::Preview()
{
    if (!m_design)
        return;
    setBusy(true);
    handDesignToReport();
    // A run accumulates the functions over every record.
    const TListFunkci shownFunctions = m_sestava->Funkce;
    bool closeDesigner = false;
    if (GenerateReportPages(*m_sestava) == seDone) {
        const TWindowPlacement placement{geometry(), TFormPosition::Designed, Qt::WindowMaximized};
        // Rounded, not cut off: a factor of 0.7 held as a float gives 69.9999988 when multiplied
        // by 100, and cutting would pass 69 instead of 70.
        closeDesigner = ShowPreview(*m_sestava, placement, int(std::lround(m_zoom * 100.0)), true);
    }
    m_sestava->Funkce = shownFunctions;
    takeBackResolverAndZoom();
    returnToSampleRecord();
    setBusy(false);
    // Comes last, when the report is back in its editing state: reject() may ask about changes and
    // save them.
    if (closeDesigner)
        reject();
}

// Works like Preview(), but afterwards the report gets back the template it had before. The design
// being edited stays in the history, so printing does not hand unsaved changes to the report for
// good.
void TFormSestE::Print()
{
    if (!m_design || m_printLocked)
        return;
    setBusy(true);
    // Must be taken before handDesignToReport() replaces the template, while `shownFunctions` must
    // be taken after it, when the functions are those of the design.
    const TPredloha before = m_sestava->Predloha;
    handDesignToReport();
    // A run accumulates the functions over every record, and the report's own
    // template given back brings its own functions, which need not be the design's.
    const TListFunkci shownFunctions = m_sestava->Funkce;
    if (GenerateReportPages(*m_sestava) == seDone)
        ::Print(*m_sestava);
    // The template goes back first, because setting it makes the report's functions anew. In the
    // other order the functions given back would be overwritten at once.
    m_sestava->SetPredloha(before);
    m_sestava->Funkce = shownFunctions;
    takeBackResolverAndZoom();
    returnToSampleRecord();
    setBusy(false);
}

// Opens the detail at `index` for editing; an index without a detail does nothing. The template
// lines before and after are compared, so a visit that changed nothing adds no undo step to the
// master.
void TFormSestE::EditDetail(int index)
{
    if (!m_design)
        return;
    TSestavaTyp *detail = m_sestava->Detaily().GetDetail(index);
    if (!detail)
        return;
    const QStringList before = detail->Predloha.Lines();
    EditOwned(*detail, this, true);
    takeBackResolverAndZoom();
    if (detail->Predloha.Lines() != before)
        RecordChange(kStepDetail);
}

// The resolver and the zoom are shared by the whole process, and a preview, a print run or a
// detail's editor may leave its own there. Call this after each of them, before the sheet is used
// again.
void TFormSestE::takeBackResolverAndZoom()
{
    InstallResolver(*m_sestava);
    CurrentZoom() = m_zoom;
}

void TFormSestE::ActionKonfigExecute()
{
    if (m_dlgProstredi->exec() == QDialog::Accepted) {
        showElementTree();
        UpdateBands();
        PanelCbVyberuPrvku->hide();
    }
    // Done after a cancelled dialog too, when it applies the limit that the settings hold. A new
    // limit may alter what can be undone, so the buttons follow.
    m_varianty.SetCapacity(DesignerSettings().PocetUndo);
    refreshUndoRedo();
}

// `index` is both the row of the zoom box and the place in ZoomSteps, so the two lists must keep
// the same order. It is held within the table: -1, a box with nothing chosen, becomes 0. `force`
// applies the step again even if the zoom is unchanged.
void TFormSestE::SetZoom(int index, bool force)
{
    index = std::clamp(index, 0, int(ZoomSteps.size()) - 1);
    if (CBMeritka1->currentIndex() != index)
        CBMeritka1->setCurrentIndex(index);
    const float zoom = ZoomSteps[size_t(index)];
    // Comparing floats exactly works here, since m_zoom was itself copied from the same table.
    if (!force && zoom == m_zoom)
        return;
    m_zoom = zoom;
    CurrentZoom() = zoom;
    m_papir->SetZoom(zoom);
    placeBackground();
}

void TFormSestE::refreshCaption()
{
    QString path;
    if (m_sestava)
        m_sestava->GetTemplatePath(path);
    const QString description = m_design ? m_design->PopisPredlohy : QString();
    setWindowTitle(QStringLiteral("Oprava předlohy tiskové sestavy - ") + description + QStringLiteral(" (") +
                   path + u')');
}

void TFormSestE::refreshUndoRedo()
{
    ActionUndo->setEnabled(m_varianty.CanUndo());
    MenuZrusitZmeny->setEnabled(m_varianty.CanUndo());
    ActionRedo->setEnabled(m_varianty.CanRedo());
    MenuZnovuZmeny->setEnabled(m_varianty.CanRedo());
    ActionUndo->setToolTip(m_varianty.GetUndoCaption());
    ActionRedo->setToolTip(m_varianty.GetRedoCaption());
}

// Frees what is shown and leaves the design alone. The tree, the focused element, the typing state
// and the selection count go first, so none of them still refers to a control while the controls
// are freed. Calling it twice in a row does no more than once.
void TFormSestE::clearControls()
{
    // No tree item may outlive the element it names.
    TreeViewElements->clear();
    m_aktPrvek = nullptr;
    m_typing = {};
    m_pocetVybranych = 0;
    if (!m_papir)
        return;
    // Runs from the last group to the first. With no groups left the index is -1, and the null
    // that GetGroup() gives for it ends the loop. The bands go before the group they were made
    // from.
    while (TPolSkupE *last = m_skupiny.GetGroup(m_skupiny.Count() - 1)) {
        m_papir->RemoveGroupBands(*last);
        m_skupiny.TakeLast();
    }
    // The fixed bands live as long as the sheet and are only emptied, whereas the group bands
    // above are removed whole.
    for (TOddil *band : m_fixedBands)
        m_papir->FreeBandElements(band);
    EnableElementControls(false);
}

// Rebuilds the sheet from the design: page width, fixed bands, group bands, then a control for
// each element. Call it after the design was read anew or cleared; selection and focus do not
// survive it.
void TFormSestE::showDesign()
{
    clearControls();
    // The design's page may differ from the last one shown (undo of the settings);
    // given before the elements come, it places no element twice.
    m_papir->SetPageWidth(GetPrintWidth());
    TDesignModel &design = *m_design;
    for (int i = 0; i < TDesignModel::kFixedBands; ++i) {
        TOddil *band = m_fixedBands[size_t(i)];
        band->BandHeight = design.Bands[size_t(i)].Height;
        band->setVisible(design.Bands[size_t(i)].Visible);
    }
    // A detail prints inside its master's body: it has no page head or foot.
    if (m_sestava->IsDetail()) {
        m_fixedBands[TOddil::kPageHead]->hide();
        m_fixedBands[TOddil::kPageFoot]->hide();
    }
    for (const auto &group : design.Skupiny) {
        auto shown = std::make_unique<TPolSkupE>();
        shown->GroupNo = group->Index;
        shown->FieldIndex = group->FieldIndex;
        shown->FieldName = group->FieldName;
        shown->GroupNewPage = group->NewPage;
        shown->HeaderVisible = group->Header.Visible;
        shown->HeaderHeight = group->Header.Height;
        shown->FooterVisible = group->Footer.Visible;
        shown->FooterHeight = group->Footer.Height;
        m_papir->AddGroupBands(*m_skupiny.Add(std::move(shown)));
    }
    // Number b means the same band in the design and on the sheet only once the group bands stand
    // in the design's order, so the elements have to wait until the loop above is done.
    for (int b = 0; b < design.BandCount(); ++b) {
        TOddil *band = m_papir->GetBand(b);
        for (const auto &element : design.Band(b)->Elements)
            addControl(band, element.get());
    }
    UpdateBands();
    // The step is the same as before, but the bands and controls are new and have not been given
    // it yet, hence the force.
    SetZoom(CBMeritka1->currentIndex(), true);
    refreshCaption();
    refreshTools();
    refreshElementTree();
}

// Hands the raster and the column settings to each band, then lays the bands out. Needed after a
// change of the design's settings, which the bands hold as values of their own.
void TFormSestE::UpdateBands()
{
    if (!m_design)
        return;
    for (int b = 0; b < m_papir->BandCount(); ++b) {
        TOddil *band = m_papir->GetBand(b);
        band->SetGrid(m_design->ZobrazitRastr, m_design->ZarovnatRastr, m_design->KrokX, m_design->KrokY);
        band->ColumnCount = m_sestava->ColumnCount;
        band->ColumnGap = m_sestava->ColumnGap;
    }
    // Loaded before placeBackground() below, which gives the bands whatever picture the design
    // holds at that moment.
    m_design->LoadBackground();
    m_papir->LayoutBands();
    placeBackground();
}

// The background lies on the page: each visible band shows the part of it at the
// band's place on the paper. The bands stack from the top margin in print order;
// the page foot stands on the bottom margin.
void TFormSestE::placeBackground()
{
    if (!m_design)
        return;
    const TDesignModel &d = *m_design;
    const TPageSetup &page = PageSetup();
    // With PozadiVyrez set the picture gets its own rectangle, where a width or height of 0 means
    // that of the page: on a page 2000 wide, PozadiW = 0 gives 2000. Otherwise it covers the whole
    // page.
    const QRect rect = d.PozadiVyrez ? QRect(d.PozadiX, d.PozadiY, d.PozadiW ? d.PozadiW : page.PageWidth,
                                             d.PozadiH ? d.PozadiH : page.PageHeight)
                                     : QRect(0, 0, page.PageWidth, page.PageHeight);
    const QImage *picture = d.Pozadi.isNull() ? nullptr : &d.Pozadi;
    // Summed in 64 bits, as thousands of bands or heights typed without bound may
    // stack; an origin that far off shows none of the picture, and held within half
    // the integer range it leaves the band room to add the rectangle's place.
    const auto originAt = [](qint64 units) {
        constexpr qint64 farthest = std::numeric_limits<int>::max() / 2;
        return int(std::clamp(units, -farthest, farthest));
    };
    // The page's top edge as seen from the next band. With a top margin of 100 and bands 300 and
    // 200 high, the first band gets -100, the second -400 and a third -600.
    qint64 top = -qint64(page.MarginTop);
    for (int index : m_papir->PrintOrder()) {
        TOddil *band = m_papir->GetBand(index);
        // Hidden bands take no height on the paper. isHidden() is asked rather than isVisible(),
        // which is false for every band until the window itself is shown.
        if (!band || band->isHidden())
            continue;
        // The page foot is reckoned from the bottom and leaves `top` alone. On a page 3000 high
        // with a bottom margin of 100, a foot 150 high gets -2750: it starts at 2750 and ends at
        // 2900.
        qint64 y = top;
        if (index == TOddil::kPageFoot)
            y = qint64(band->BandHeight) + page.MarginBottom - page.PageHeight;
        else
            top -= band->BandHeight;
        band->SetBackground(picture, rect, QPoint(originAt(-qint64(page.MarginLeft)), originAt(y)));
    }
}

// Takes the elements' messages. Only ArmedTool and SelectedCount are questions with an answer of
// their own; the other codes return 0, so 0 does not tell whether anything was done.
int TFormSestE::NotifyElement(int code, TSesPrvek *element)
{
    switch (code) {
    case ElementNote::EndInsert:
        StiskniSipku();
        break;
    case ElementNote::Focus:
        FocusElement(element);
        break;
    case ElementNote::Deselect:
        RemoveFromSelection(element);
        break;
    case ElementNote::AddToSelection:
        AddToSelection(element);
        break;
    case ElementNote::ArmedTool:
        // While m_vkladaniZUschovy is set the answer is -1, whatever tool number m_nastroj still
        // holds.
        return m_vkladaniZUschovy ? -1 : m_nastroj;
    case ElementNote::SelectedCount:
        return m_pocetVybranych;
    case ElementNote::NextItem:
        SelectNextItem();
        break;
    case ElementNote::Open:
        OpenElement(element);
        break;
    default:
        // The focused element is asked for through AktPrvek(): an address does not
        // fit the answer.
        break;
    }
    return 0;
}

int TFormSestE::NotifyDesign(int code, int a, int b, TSesPrvek *sender)
{
    // A press on a band carries the band's number inside the code: BandPress + 3 with a and b
    // inserts into band 3 at that place. The 2000 codes from BandPress on are reserved for this,
    // so no other note may fall among them.
    if (code >= DesignNote::BandPress && code < DesignNote::BandPress + 2000) {
        InsertElement(code - DesignNote::BandPress, a, b);
        return 0;
    }
    switch (code) {
    case DesignNote::Position:
        EditX->setText(QString::number(a));
        EditY->setText(QString::number(b));
        break;
    case DesignNote::Size:
        EditW->setText(QString::number(a));
        EditH->setText(QString::number(b));
        break;
    case DesignNote::MoveSelection:
        // The sender is left out because it reports a move of its own; the other marked elements
        // follow by the same distance.
        for (TSesPrvek *control : markedElements())
            if (control != sender)
                control->MoveBy(float(a), float(b));
        break;
    case DesignNote::RecordChange:
        RecordChange(a);
        break;
    case DesignNote::MousePosition:
        // A negative coordinate empties its label. Each is tested by itself, so a = -1 and b = 40
        // leaves X blank and shows "Y: 40".
        PanelSouradnicX->setText(a < 0 ? QString() : QStringLiteral("X: %1").arg(a));
        PanelSouradnicY->setText(b < 0 ? QString() : QStringLiteral("Y: %1").arg(b));
        break;
    case DesignNote::BandHeight:
        BandHeightChanged(a);
        break;
    case DesignNote::BandOpen:
        EditBandSettings(a);
        break;
    case kSaveThroughOwner:
        // The other end of a detail's Save(): this window saves its own report, and true or false
        // becomes the code the detail expects.
        return Save() ? 0 : kSaveFailed;
    default:
        break;
    }
    return 0;
}

// True for the sheet itself and for any widget inside it, such as an element. focusWidget() names
// this window's own focus, so the answer does not depend on the window being active.
bool TFormSestE::sheetHasFocus() const
{
    const QWidget *focused = focusWidget();
    return focused && (focused == m_papir || m_papir->isAncestorOf(focused));
}

void TFormSestE::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for instance on restoring a minimised
    // window, and leaves the tree as it is.
    if (!event->spontaneous())
        showElementTree();
}

void TFormSestE::keyPressEvent(QKeyEvent *event)
{
    // The editing and undo keys work only here, so that Ctrl+Z in a field of the element bar
    // undoes typing there and not a design step.
    if (sheetHasFocus()) {
        if (editingKey(event)) {
            event->accept();
            return;
        }
        // The combinations below are compared exactly, so a stray keypad flag would spoil the
        // match. It also keeps Ctrl+Shift+Z from counting as undo.
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        const bool undo = (event->key() == Qt::Key_Z && mods == Qt::ControlModifier) ||
                          (event->key() == Qt::Key_Backspace && mods == Qt::AltModifier);
        const bool redo =
            (event->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)) ||
            (event->key() == Qt::Key_Backspace && mods == (Qt::AltModifier | Qt::ShiftModifier));
        if (undo || redo) {
            undo ? Undo() : Redo();
            event->accept();
            return;
        }
    }
    // Esc closes the window through the close query; F1 has no help to open.
    if (event->key() == Qt::Key_F1) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Returns true when the window may close. "Ano" closes only after a successful save, "Ne" drops
// the changes, and "Storno" keeps the window.
bool TFormSestE::FormCloseQuery()
{
    if (!m_design)
        return true;
    recordTypedText();
    // The design is written into a text of its own, so that asking to close leaves the history
    // untouched.
    TPredloha now;
    WriteTemplate(*m_design, now);
    // Either sign is enough to ask. The flag stays set even after undoing back to the saved text,
    // while the comparison finds differences that were not recorded as a step.
    if (!m_zmeneno && now.Lines() == m_savedText.Lines())
        return true;
    const int answer = plat::Prompter::current().message(
        kConfirmCaption, QStringLiteral("V předloze sestavy byly provedeny změny. Uložit?"),
        plat::PromptIcon::Question, {QStringLiteral("Ano"), QStringLiteral("Ne"), QStringLiteral("Storno")});
    if (answer == 0)
        return Save(); // a failed save keeps the window and the changes
    return answer == 1;
}

// Esc, "Konec oprav" and the close box all arrive here, since QDialog answers a close event by
// calling reject(). Not passing the call on is what keeps the window open.
void TFormSestE::reject()
{
    if (FormCloseQuery())
        QDialog::reject();
}

namespace
{

// Lets the report component show the notice and make the designer through the interface alone. The
// caller owns both results and decides by destroying the first how long the notice stays.
class TFormSestEFactory : public TDesignerFactory
{
public:
    std::unique_ptr<QObject> ShowFormLogo() override { return ShowFormLogoUntilDestroyed(); }
    std::unique_ptr<TDesignerWindow> CreateDesigner(QWidget *owner) override
    {
        return std::make_unique<TFormSestE>(owner);
    }
};

} // namespace

TDesignerFactory &ReportDesignerFactory()
{
    // Made at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static TFormSestEFactory factory;
    return factory;
}
