/*
 * Builds the widgets, menus and popup menu of the main window and leaves pointers to them in the
 * fields of TForm1Ui. The two lookup channels stand at the left and right edges; between them the
 * control panel lies above a splitter that holds the list and the entry page. The data sources
 * must exist beforehand, as the grids are bound to them on creation. No signal is connected here:
 * TForm1 does that afterwards through the stored pointers, and it also fills the captions that
 * change at run time.
 */
#include "register/mainwindow/dunrahlaUi.h"

#include "platform/ui/WrappingRowLayout.h"
#include "register/entry/EntryTab.h"
#include "register/entry/LookupChannel.h"
#include "register/list/ListGrid.h"
#include "register/list/YearComboBox.h"
#include "register/mainwindow/CaptionPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace dunra
{
namespace
{

// The menu owns the action it creates, so callers may keep a plain pointer. With no shortcut
// given, the empty key sequence leaves the action without one.
QAction *addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

QPushButton *panelButton(const char *name, const QString &caption)
{
    // Created without a parent; it gets one when the caller adds it to a layout, which every
    // caller here does.
    auto *button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(84, 32);
    return button;
}

} // namespace

// Meant to be called once per window, before anything reads the fields, since they are assigned
// along the way.
void TForm1Ui::setupUi(QMainWindow *window, plat::DataSource *listSource, const EntrySources &entrySources)
{
    window->setObjectName(QStringLiteral("Form1"));
    window->setWindowTitle(QStringLiteral("Polnar05 - Evidence přihlášek porostů"));

    QMenuBar *menuBar = window->menuBar();
    QMenu *main = menuBar->addMenu(QStringLiteral("Hlavní nabídka"));
    Novdoklad1 =
        addItem(main, "Novdoklad1", QStringLiteral("Nový doklad"), QKeySequence(QStringLiteral("Ctrl+N")));
    Opravit1 = addItem(main, "Opravit1", QStringLiteral("Opravit"), QKeySequence(QStringLiteral("Ctrl+O")));
    Tiskdokladu1 =
        addItem(main, "Tiskdokladu1", QStringLiteral("Tisk dokladu"), QKeySequence(QStringLiteral("Ctrl+T")));
    QMenu *reports = main->addMenu(QStringLiteral("Sestavy"));
    erpnUL1 = addItem(reports, "erpnUL1", QStringLiteral("Čerpání ULČ"));
    main->addSeparator();
    Konec1 = addItem(main, "Konec1", QStringLiteral("Konec"));

    QMenu *user = menuBar->addMenu(QStringLiteral("Uživatel"));
    // TForm1 disables this action, and a disabled action does not react to its shortcut either.
    Stedisko1 =
        addItem(user, "Stedisko1", QStringLiteral("Středisko"), QKeySequence(QStringLiteral("Ctrl+S")));

    QMenu *service = menuBar->addMenu(QStringLiteral("Servis"));
    Stediska1 = addItem(service, "Stediska1", QStringLiteral("Střediska"));
    Nastavenprogramu1 = addItem(service, "Nastavenprogramu1", QStringLiteral("Nastavení programu"));
    Smazatnastavenseznamu1 =
        addItem(service, "Smazatnastavenseznamu1", QStringLiteral("Smazat nastavení seznamu"));
    Aktualizaceprogramu1 = addItem(service, "Aktualizaceprogramu1", QStringLiteral("Kontrola nové verze"));

    QMenu *help = menuBar->addMenu(QStringLiteral("Pomoc"));
    Mstnnpovda1 = addItem(help, "Mstnnpovda1", QStringLiteral("Místní nápověda"));
    Popisprogramu1 = addItem(help, "Popisprogramu1", QStringLiteral("Popis programu"));
    Oprogramu1 = addItem(help, "Oprogramu1", QStringLiteral("O programu"));

    // This menu holds a single item, so leaving from the menu bar takes a second click. TForm1
    // connects that item and Konec1 to the same close.
    QMenu *end = menuBar->addMenu(QStringLiteral("Konec"));
    Opravdu1 = addItem(end, "Opravdu1", QStringLiteral("Opravdu"));

    // Has no parent until setCentralWidget near the end hands the whole widget tree to the window.
    auto *central = new QWidget;
    auto *edges = new QHBoxLayout(central);
    edges->setContentsMargins(2, 2, 2, 2);
    edges->setSpacing(2);
    // In each pair the field name comes first and the heading second. A title click passes the
    // field name to searchCodeList, which does nothing if the table has no such field.
    speciesChannel = new LookupChannel(QStringLiteral("Druh, odrůda, stupeň"), SideChannel::Edge::Left,
                                       entrySources.DataSource33,
                                       {{QStringLiteral("NOMENKLA"), QStringLiteral("Nomenklatura")},
                                        {QStringLiteral("NAZEVOSIVA"), QStringLiteral("Název osiva")},
                                        {QStringLiteral("MJ"), QStringLiteral("MJ")},
                                        {QStringLiteral("DAN"), QStringLiteral("dph")}});
    speciesChannel->setObjectName(QStringLiteral("suiSideChannelDruh"));
    // Bound to the other memory table, whose title clicks sort without regard to case. The
    // headings can be reworded freely, while the field names must match the table.
    partnerChannel = new LookupChannel(QStringLiteral("Adresář partnerů"), SideChannel::Edge::Right,
                                       entrySources.DataSource4,
                                       {{QStringLiteral("ico"), QStringLiteral("IČO/stř.")},
                                        {QStringLiteral("zadatel"), QStringLiteral("Žadatel")},
                                        {QStringLiteral("nazevpodni"), QStringLiteral("Název")},
                                        {QStringLiteral("sidlo"), QStringLiteral("Sídlo")},
                                        {QStringLiteral("ulicecislo"), QStringLiteral("Ulice")},
                                        {QStringLiteral("psc"), QStringLiteral("PSČ")},
                                        {QStringLiteral("posta"), QStringLiteral("Pošta")},
                                        {QStringLiteral("kodpar"), QStringLiteral("Kod partnera")}});
    partnerChannel->setObjectName(QStringLiteral("suiSideChannelAdresar"));
    auto *middle = new QWidget;
    auto *centralLayout = new QVBoxLayout(middle);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(2);
    edges->addWidget(speciesChannel);
    // Only the middle column has a stretch factor, so it takes the width gained when the window
    // grows.
    edges->addWidget(middle, 1);
    edges->addWidget(partnerChannel);

    // This caption stands until the first UdelejSQL replaces it with one made from the count and
    // the sum.
    suiPanelOvladani = new CaptionPanel(QStringLiteral("Ovládání programu"));
    suiPanelOvladani->setObjectName(QStringLiteral("suiPanelOvladani"));
    suiPanelOvladani->setPopHeights(94, 60);
    // The buttons and the list's choices stand in one line while the window is wide
    // enough, else they wrap: on a narrow screen the panel takes a second line rather
    // than push the window past the screen's edge.
    auto *controls = new plat::WrappingRowLayout(suiPanelOvladani->content());
    // Ten buttons of 84 pixels, nine gaps of 4 and the side margins of 6 need 840 + 36 + 12 = 888
    // pixels, before the list choices are added.
    controls->setContentsMargins(6, 2, 6, 2);
    controls->setSpacing(4);
    suiButton2 = panelButton("suiButton2", QStringLiteral("aktualizovat"));
    controls->addWidget(suiButton2);
    // Eight placeholders named suiButton3 to suiButton10, as the numbers 1 and 2 belong to the two
    // working buttons.
    for (int i = 0; i < 8; ++i) {
        // The temporary byte array lives until the end of this statement, and panelButton copies
        // the name into a QString, so no pointer to it remains.
        QPushButton *button = panelButton(QStringLiteral("suiButton%1").arg(i + 3).toLatin1().constData(),
                                          QStringLiteral("není def."));
        // Disabled, since no action belongs to these buttons; the list undefinedButtons keeps them
        // reachable as a group.
        button->setEnabled(false);
        undefinedButtons.append(button);
        controls->addWidget(button);
    }
    // Added after the placeholders in spite of its number, so that the button for leaving ends the
    // row.
    suiButton1 = panelButton("suiButton1", QStringLiteral("konec"));
    controls->addWidget(suiButton1);
    // "jen zrušené" and the year choose the list together, so they wrap together.
    auto *listChoice = new QWidget;
    listChoice->setObjectName(QStringLiteral("listChoice"));
    auto *choices = new QHBoxLayout(listChoice);
    // The left margin of 12 sets the group apart from the buttons, which are only 4 pixels from
    // each other.
    choices->setContentsMargins(12, 0, 0, 0);
    suiCheckBoxZrusene = new QCheckBox(QStringLiteral("jen zrušené"));
    suiCheckBoxZrusene->setObjectName(QStringLiteral("suiCheckBoxZrusene"));
    choices->addWidget(suiCheckBoxZrusene);
    choices->addSpacing(10);
    LabelRok = new QLabel(QStringLiteral("Rok"));
    LabelRok->setObjectName(QStringLiteral("LabelRok"));
    choices->addWidget(LabelRok);
    suiComboBoxRok = new YearComboBox;
    // The form storage saves the chosen year under this object name, so renaming it would lose the
    // stored choice.
    suiComboBoxRok->setObjectName(QStringLiteral("suiComboBoxRok"));
    suiComboBoxRok->setFixedWidth(80);
    choices->addWidget(suiComboBoxRok);
    controls->addWidget(listChoice);
    centralLayout->addWidget(suiPanelOvladani);

    OvcSplitter1 = new QSplitter(Qt::Vertical);
    OvcSplitter1->setObjectName(QStringLiteral("OvcSplitter1"));
    // Needed for the start position: FormShow gives the entry pane a size of 0, and a pane that
    // cannot collapse would keep its minimum height.
    OvcSplitter1->setChildrenCollapsible(true);
    suiPanelSeznam = new CaptionPanel(QStringLiteral("Seznam přihlášek"));
    suiPanelSeznam->setObjectName(QStringLiteral("suiPanelSeznam"));
    suiDBGrid1 = new ListGrid(listSource);
    auto *listLayout = new QVBoxLayout(suiPanelSeznam->content());
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(suiDBGrid1);
    // The list must be added before the entry page, because the sizes set in FormShow go by
    // position: the first is the list, the second the entry.
    OvcSplitter1->addWidget(suiPanelSeznam);

    suiPageControl1 = new QTabWidget;
    suiPageControl1->setObjectName(QStringLiteral("suiPageControl1"));
    auto *entryPage = new QWidget;
    entryPage->setObjectName(QStringLiteral("suiTabSheet1"));
    auto *entryLayout = new QVBoxLayout(entryPage);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    entryTab = new EntryTab(entrySources.dsZq2);
    entryLayout->addWidget(entryTab);
    suiPageControl1->addTab(entryPage, QStringLiteral("  Přihláška porostu  "));
    OvcSplitter1->addWidget(suiPageControl1);
    // With the stretch on the splitter, the control panel keeps its own height and the list and
    // entry share the rest.
    centralLayout->addWidget(OvcSplitter1, 1);
    // From here on the window owns everything built above and deletes it together with itself.
    window->setCentralWidget(central);

    // A child of the window and not part of any menu bar; it opens only when TForm1 calls popup on
    // it.
    PopupMenu1 = new QMenu(window);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Setdtpodlesloupce1 = addItem(PopupMenu1, "Setdtpodlesloupce1", QStringLiteral("Setřídit podle sloupce"));
    Hledatpihlkuvseznamu1 =
        addItem(PopupMenu1, "Hledatpihlkuvseznamu1", QStringLiteral("Hledat přihlášku v seznamu"));
    QMenu *print = PopupMenu1->addMenu(QStringLiteral("Tisk aktuálního seznamu"));
    Zkladnopis1 = addItem(print, "Zkladnopis1", QStringLiteral("Základní opis"));
    ExportvybranchdajdoXLS1 =
        addItem(PopupMenu1, "ExportvybranchdajdoXLS1", QStringLiteral("Export vybraných údajů do XLS"));
    PopupMenu1->addSeparator();
    FILTRpidat1 = addItem(PopupMenu1, "FILTRpidat1", QStringLiteral("FILTR - přidat ="));
    FILTRpidatOd1 = addItem(PopupMenu1, "FILTRpidatOd1", QStringLiteral("FILTR - přidat Od"));
    FILTRpidatDo1 = addItem(PopupMenu1, "FILTRpidatDo1", QStringLiteral("FILTR - přidat Do"));
    FILTRzobrazitfiltr1 =
        addItem(PopupMenu1, "FILTRzobrazitfiltr1", QStringLiteral("FILTR - zobrazit filtr"));
    FILTRsmazatcelfiltr1 =
        addItem(PopupMenu1, "FILTRsmazatcelfiltr1", QStringLiteral("FILTR - smazat celý filtr"));
    FILTRsmazatposledn1 =
        addItem(PopupMenu1, "FILTRsmazatposledn1", QStringLiteral("FILTR - smazat poslední"));
    // Without this policy the grid would not emit customContextMenuRequested, and the popup menu
    // would never open.
    suiDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
}

} // namespace dunra
