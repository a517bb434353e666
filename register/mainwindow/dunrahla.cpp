/*
 * Runs the register's main window from construction to destruction. The constructor creates the
 * data sources and widgets, then FormCreate shows the splash, applies the settings, connects to
 * the server and wires the actions. Each show from inside the program waits out the splash time,
 * does the day's first-start work if due and loads the list. Changes to the filter, the year, the
 * cancelled switch or the statement's order end in UdelejSQL, which builds the count and list
 * statements from m_filter, m_trideni and two widgets. Hiding the window saves the column layout
 * and form state, and the destructor deletes the layout if the user asked for that.
 */
#include "register/mainwindow/dunrahla.h"

#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/os/DirectoryPath.h"
#include "platform/os/ExecutableInfo.h"
#include "platform/os/RunAndWait.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlQuery.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ExceptionDialog.h"
#include "platform/ui/FormStorage.h"
#include "platform/ui/WaitCursor.h"
#include "register/drawingdown/Fcerpani.h"
#include "register/entry/LookupChannel.h"
#include "register/excel/doXLS.h"
#include "register/list/FilterClause.h"
#include "register/list/FilterStep.h"
#include "register/list/ListCaptions.h"
#include "register/list/ListColumns.h"
#include "register/list/ListGrid.h"
#include "register/list/ListStatement.h"
#include "register/list/YearComboBox.h"
#include "register/mainwindow/ApplicationEntry.h"
#include "register/mainwindow/CaptionPanel.h"
#include "register/mainwindow/SplashPicture.h"
#include "register/mainwindow/UsageLog.h"
#include "register/mainwindow/VStartDlgPol.h"
#include "register/mainwindow/WasRunToday.h"
#include "register/mainwindow/mozno.h"
#include "register/search/DBSearch.h"
#include "register/shared/Dotaz.h"
#include "register/shared/RegisterSestava.h"
#include "register/shared/RegisterSettings.h"
#include "register/shared/StringListFile.h"
#include "register/versioncheck/NewVersionCheck.h"
#include "report/engine/template/component/TSestava.h"
#include "report/engine/ui/run/ReportEntryPoints.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QTimer>

namespace dunra
{
namespace
{

// The filter history is named after this window's unit.
const QString kFilterHistory = QStringLiteral("dunrahla");

} // namespace

// Members are initialised in declaration order, so the connection exists before the queries and
// the queries before their sources. The three sources over the local tables are created in the
// body instead, because those tables are declared after the source pointers and are not
// constructed yet at that point of the list.
TForm1::TForm1(const StartupOptions &options, QWidget *parent)
    : QMainWindow(parent), m_options(options), m_connection(std::make_unique<plat::SqlConnection>()),
      m_listQuery(std::make_unique<plat::SqlQuery>(m_connection.get())),
      m_workQuery(std::make_unique<plat::SqlQuery>(m_connection.get())),
      m_listSource(new plat::DataSource(m_listQuery.get(), this)),
      m_dsQ2(new plat::DataSource(m_workQuery.get(), this)), m_raDBSearch1(new TRaDBSearch(this)),
      m_sestava1(registerSestava(m_listSource, QStringLiteral("dunra1.pts")))
{
    m_raDBSearch1->SetSearchKind(TSearchKind::skContext);
    m_dsZq2 = new plat::DataSource(&m_dbf5, this);
    m_dataSource4 = new plat::DataSource(&m_dsMemTable1, this);
    m_dataSource33 = new plat::DataSource(&m_dsMemTable33, this);
    // The three sources are passed by position and are all plat::DataSource pointers, so a swapped
    // pair would still compile but show the wrong table in a side grid or the entry.
    m_ui.setupUi(this, m_listSource, {m_dsZq2, m_dataSource4, m_dataSource33});
    // An empty clock option is replaced by the system clock here, so the entry always receives a
    // callable. It is created after setupUi because it is handed this window.
    m_entry = std::make_unique<ApplicationEntry>(
        *this, m_options.clock ? m_options.clock : [] { return QDateTime::currentDateTime(); });
    new plat::EnterAsTab(this);
    // Comes last: it uses the widgets, and connectActions inside it takes the pointer from
    // m_entry.
    FormCreate();
}

TForm1::~TForm1()
{
    FormDestroy();
    // The data sources go before the data sets they show.
    for (plat::DataSource *source : {m_listSource, m_dsQ2, m_dsZq2, m_dataSource4, m_dataSource33})
        source->setDataSet(nullptr);
}

void TForm1::FormCreate()
{
    m_connection->disconnect();
    // Maximised when shown; centred on the screen's free area until then.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    m_startDialog = new TStartDialogPol(this);
    m_startDialog->setBitmap(registerSplashPicture());
    m_startDialog->setText1(QStringLiteral("Evidence"));
    m_startDialog->setText2(QStringLiteral("evidence přihlášek žadatelů"));
    m_startDialog->setText1Position(0, 200);
    m_startDialog->setText2Position(0, 245);
    m_startDialog->setVypisverze(true);
    m_startDialog->Show();
    // FormShow measures the splash time against this timer, so reading settings and connecting
    // count towards it. If they take 1500 ms of the default 4000, only 2500 ms are left to wait.
    m_casStartu.start();
    // Taken once at the start. The data folder, the updater's working folder, the version check
    // and the export all use this copy, so a later change of the current folder does not move
    // them.
    m_programFolder = QDir::currentPath();

    const RegisterSettings settings = readRegisterSettings();
    m_cisloPC = settings.computerNumber;
    m_centrum = settings.centrum;
    m_testVerze = settings.testVerze;
    // The connection is fully configured before the guarded connect below uses it.
    m_connection->setHost(settings.host);
    m_connection->setDatabase(settings.database);
    m_connection->setUser(settings.user);
    m_connection->setPassword(settings.password);
    m_connection->setTimeouts(settings.timeouts);
    m_connection->setSettingsFile(settings.sharedFilePath, settings.sharedFileFound);
    // A failed connection stays silent here; the list's first statement reports it.
    plat::runGuarded([&] {
        ConnectAndLogUsage(*m_connection, settings.sqlPort, settings.openPort, QStringLiteral("Přihlášky"),
                           QString(), m_cisloPC);
    });

    // In a fresh program folder data does not exist yet, and the tables below get their path from
    // it.
    plat::createDirectoryPath(m_programFolder + QStringLiteral("/data"));
    m_dsDatabase1.SetDatabaseName(m_programFolder + QStringLiteral("/data"));
    m_dbfA.SetDatabase(&m_dsDatabase1);
    m_dbfA.SetTableName(QStringLiteral("adresar.dbf"));
    m_dsDbfTable33.SetDatabase(&m_dsDatabase1);
    m_dsDbfTable33.SetTableName(QStringLiteral("cenik.dbf"));
    m_dbf5.SetDatabase(&m_dsDatabase1);
    m_dbf5.SetTableName(QStringLiteral("dunra.dbf"));
    // Set while the table is still closed; this method only names the tables and opens none of
    // them.
    m_dbf5.SetExclusive(true);
    m_ui.partnerChannel->setChannelWidth(220);

    // FormHide writes this file and FormDestroy may delete it. Without the file the next start
    // falls back to the built-in columns, which is how a layout is reset.
    m_ui.suiDBGrid1->setListColumns(QFile::exists(QString::fromLatin1(kListColumnsFile))
                                        ? loadListColumns(QString::fromLatin1(kListColumnsFile))
                                        : builtInListColumns());
    keepFormState();
    // Restoring comes before connectActions, so setting the cancelled switch or the year does not
    // yet trigger UdelejSQL. PoShow later runs it once with all restored choices in place.
    m_formStorage->restore();
    connectActions();
}

// Only registers what is to be kept; FormCreate restores the values and FormHide saves them.
void TForm1::keepFormState()
{
    m_formStorage =
        std::make_unique<plat::FormStorage>(plat::FormStorage::defaultFileName(), QStringLiteral("TForm1"));
    m_formStorage->keep(m_ui.OvcSplitter1);
    m_formStorage->keep(m_ui.suiCheckBoxZrusene);
    YearComboBox *years = m_ui.suiComboBoxRok;
    // The year box has its own pair of functions: the position in the box is stored as text, not
    // the year itself.
    m_formStorage->keep(
        years->objectName(), QStringLiteral("ItemIndex"),
        [years] { return QString::number(years->itemIndex()); },
        [years](const QString &text) {
            // Text that is no number leaves the box at its current choice: " 2 " selects index 2,
            // while an empty value changes nothing.
            bool ok = false;
            const int index = text.trimmed().toInt(&ok);
            if (ok)
                years->setItemIndex(index);
        });
}

void TForm1::connectActions()
{
    // Items whose actions this window does not offer stay disabled.
    for (QAction *later : {m_ui.Stedisko1, m_ui.Stediska1})
        later->setEnabled(false);

    // "Tisk dokladu" waits for the first return from the entry.
    m_ui.Tiskdokladu1->setEnabled(false);
    // The slots below may hold the raw pointer because m_entry is set once, before this method
    // runs, and is not replaced later.
    ApplicationEntry *entry = m_entry.get();
    connect(m_ui.Novdoklad1, &QAction::triggered, this,
            [entry] { plat::runGuarded([entry] { entry->Novdoklad1Click(); }); });
    connect(m_ui.Opravit1, &QAction::triggered, this,
            [entry] { plat::runGuarded([entry] { entry->Opravit1Click(); }); });
    connect(m_ui.Tiskdokladu1, &QAction::triggered, this,
            [entry] { plat::runGuarded([entry] { entry->Tiskdokladu1Click(); }); });
    connect(m_ui.suiDBGrid1, &QAbstractItemView::doubleClicked, this,
            [entry] { plat::runGuarded([entry] { entry->suiDBGrid1DblClick(); }); });

    // Both menu items and the button go through QWidget::close, so closeEvent can refuse any of
    // them while a version check is running.
    for (QAction *close : {m_ui.Konec1, m_ui.Opravdu1})
        connect(close, &QAction::triggered, this, &QWidget::close);
    connect(m_ui.suiButton1, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui.suiButton2, &QPushButton::clicked, this, plat::guardedSlot(this, &TForm1::suiButton2Click));
    connect(m_ui.Oprogramu1, &QAction::triggered, this, plat::guardedSlot(this, &TForm1::Oprogramu1Click));
    connect(m_ui.Smazatnastavenseznamu1, &QAction::triggered, this,
            plat::guardedSlot(this, &TForm1::Smazatnastavenseznamu1Click));
    // The lambda drops the bool result. Only FormShow needs it, to break off the start.
    connect(m_ui.Aktualizaceprogramu1, &QAction::triggered, this,
            plat::guardedSlot([this] { Aktualizaceprogramu1Click(); }));

    connect(m_ui.Nastavenprogramu1, &QAction::triggered, this,
            plat::guardedSlot(this, &TForm1::Nastavenprogramu1Click));
    connect(m_ui.ExportvybranchdajdoXLS1, &QAction::triggered, this,
            plat::guardedSlot(this, &TForm1::ExportvybranchdajdoXLS1Click));

    // UdelejSQL reads the switch and the year from the widgets itself, so the two signals only
    // have to call it.
    connect(m_ui.suiCheckBoxZrusene, &QCheckBox::toggled, this, plat::guardedSlot(this, &TForm1::UdelejSQL));
    connect(m_ui.suiComboBoxRok, &YearComboBox::changed, this, plat::guardedSlot(this, &TForm1::UdelejSQL));

    ListGrid *grid = m_ui.suiDBGrid1;
    connect(grid, &ListGrid::titleClicked, this, plat::guardedSlot(this, &TForm1::suiDBGrid1TitleClick));
    // An item view reports this position in viewport coordinates. Mapping it through the grid
    // instead would shift the menu by the size of the header.
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint &pos) { m_ui.PopupMenu1->popup(grid->viewport()->mapToGlobal(pos)); });
    connect(m_ui.Zkladnopis1, &QAction::triggered, this, plat::guardedSlot(this, &TForm1::Zkladnopis1Click));
    connect(m_ui.erpnUL1, &QAction::triggered, this, plat::guardedSlot(this, &TForm1::erpnUL1Click));
    connect(m_ui.Setdtpodlesloupce1, &QAction::triggered, this,
            plat::guardedSlot(this, &TForm1::Setdtpodlesloupce1Click));
    connect(m_ui.Hledatpihlkuvseznamu1, &QAction::triggered, this,
            plat::guardedSlot(this, &TForm1::Hledatpihlkuvseznamu1Click));
    // A side grid's title click sorts its code list on that column and searches it.
    const auto searchOnTitleClick = [this](LookupChannel *channel, TDsMemTable &table, bool caseInsensitive) {
        LookupGrid *grid = channel->grid();
        // The lambda outlives this call. It may keep table by reference because the reference
        // leads to a member of this window, not to a local.
        connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, grid, &table, caseInsensitive](int section) {
                    plat::runGuarded([&] {
                        // The section is a logical index and is turned into a field name at the
                        // click, so the field still fits after columns have been dragged to
                        // another place.
                        searchCodeList(table, grid->dataModel()->columnFieldName(section), caseInsensitive);
                    });
                });
    };
    searchOnTitleClick(m_ui.partnerChannel, m_dsMemTable1, true);
    searchOnTitleClick(m_ui.speciesChannel, m_dsMemTable33, false);
    connect(m_ui.FILTRpidat1, &QAction::triggered, this,
            plat::guardedSlot([this] { UdelejFiltr(QString::fromLatin1(kFilterEqual)); }));
    connect(m_ui.FILTRpidatOd1, &QAction::triggered, this,
            plat::guardedSlot([this] { UdelejFiltr(QString::fromLatin1(kFilterFrom)); }));
    connect(m_ui.FILTRpidatDo1, &QAction::triggered, this,
            plat::guardedSlot([this] { UdelejFiltr(QString::fromLatin1(kFilterTo)); }));
    connect(m_ui.FILTRzobrazitfiltr1, &QAction::triggered, this,
            plat::guardedSlot(this, &TForm1::FILTRzobrazitfiltr1Click));
    connect(m_ui.FILTRsmazatcelfiltr1, &QAction::triggered, this,
            plat::guardedSlot(this, &TForm1::FILTRsmazatcelfiltr1Click));
    connect(m_ui.FILTRsmazatposledn1, &QAction::triggered, this,
            plat::guardedSlot(this, &TForm1::FILTRsmazatposledn1Click));
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window restored from the task bar is not shown anew.
    if (!event->spontaneous())
        plat::runGuarded([this] { FormShow(); });
}

void TForm1::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    // Minimising arrives as a spontaneous event and saves nothing; closing the window is not
    // spontaneous and does save.
    if (!event->spontaneous())
        plat::runGuarded([this] { FormHide(); });
}

void TForm1::FormShow()
{
    // A request to delete the layout holds only for the showing in which it was made.
    m_smazatSeznam = false;
    // The splash keeps painting while it waits out its time.
    while (m_casStartu.elapsed() < m_options.splashMilliseconds) {
        QEventLoop wait;
        // Waits in steps of at most 500 ms and cuts the last one short: at 3700 ms of 4000 the
        // step is 300 ms.
        QTimer::singleShot(std::min<qint64>(500, m_options.splashMilliseconds - m_casStartu.elapsed()), &wait,
                           &QEventLoop::quit);
        // The nested loop delivers all events, so slots of this window can run before the list is
        // loaded. That is one reason why the list slots test isActive first.
        wait.exec();
    }
    // The splash frees itself when its window closes, which clears this QPointer, so a later show
    // skips the call.
    if (m_startDialog)
        m_startDialog->Close();
    // The list gets the whole height and the entry pane 0, whatever split was restored earlier.
    // The lower bound of 1 keeps the two sizes from both being zero.
    m_ui.OvcSplitter1->setSizes({std::max(m_ui.OvcSplitter1->height(), 1), 0});

    // The day's first start checks for a new version and refreshes the code lists;
    // an installer started by the check ends the start here.
    if (!WasRunToday(QStringLiteral("dunra"))) {
        // Stays false when the check throws, because the assignment is then never reached, and the
        // start goes on.
        bool ending = false;
        // A faulty version file ends the check, not the start.
        if (m_testVerze)
            plat::runGuarded([this, &ending] { ending = Aktualizaceprogramu1Click(); });
        // Leaves out the code-list refresh and the list. WasRunToday has already stored today's
        // date, so another start on the same day goes straight to PoShow.
        if (ending)
            return;
        suiButton2Click();
    }
    PoShow();
}

void TForm1::PoShow()
{
    // Must come before UdelejSQL, which checks this filter and builds both statements from it.
    takeStoredFilter(GetCurrentFilter(kFilterHistory));
    UdelejSQL();
}

void TForm1::FormHide()
{
    // Two files in two folders: a failure of one must not cost the other.
    plat::runGuarded(
        [this] { saveListColumns(QString::fromLatin1(kListColumnsFile), m_ui.suiDBGrid1->listColumns()); });
    plat::runGuarded([this] { m_formStorage->save(); });
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // The check is still on the call stack and holds a reference to this window. The close is
    // dropped, not postponed, so the user has to close again afterwards.
    if (m_checkingVersion)
        event->ignore();
    else
        QMainWindow::closeEvent(event);
}

bool TForm1::Aktualizaceprogramu1Click()
{
    // A second call answers false, the same as a check that started no installer, so its caller
    // carries on.
    if (m_checkingVersion)
        return false;
    m_checkingVersion = true;
    // Clears the flag on a normal return and on an exception alike. If it stayed set, closeEvent
    // would refuse every later close.
    const auto checked = qScopeGuard([this] { m_checkingVersion = false; });
    const QString stampFile = m_options.versionStampFile.isEmpty() ? QCoreApplication::applicationFilePath()
                                                                   : m_options.versionStampFile;
    return runNewVersionCheck(*this, {m_programFolder, stampFile});
}

void TForm1::FormDestroy()
{
    // Done at destruction and not at the menu click, because closing hides the window and FormHide
    // then writes the file again.
    if (m_smazatSeznam)
        QFile::remove(QString::fromLatin1(kListColumnsFile));
}

void TForm1::suiButton2Click()
{
    // The updater rewrites these; the entry opens them again when it next loads them.
    m_dbfA.close();
    m_dsMemTable1.close();
    m_dsDbfTable33.close();
    m_dsMemTable33.close();
    // The default updater is looked up beside the executable but runs in the program folder; the
    // two can differ.
    const QString updater = m_options.codeListUpdater.isEmpty()
                                ? QCoreApplication::applicationDirPath() + QStringLiteral("/kertu")
                                : m_options.codeListUpdater;
    {
        plat::WaitCursor busy(Qt::BusyCursor);
        // A failed start leaves the tables as they are.
        plat::runAndWait(updater, {}, m_programFolder, plat::WhileWaiting::BlockEvents);
    }
    // Stands outside the braces, so the busy cursor is already gone when pending events are
    // handled. During the start this happens before PoShow loads the list.
    QCoreApplication::processEvents();
}

QString TForm1::textLiteral(const QString &text) const
{
    // Quoting is left to the connection. The filter and statement builders receive this method as
    // a callback and so need no connection of their own.
    return m_connection->literal(text);
}

void TForm1::takeStoredFilter(const FilterState &filter)
{
    m_filter = filter;
    // An empty clause has nothing to check, which saves the query in checkStoredFilter.
    m_filterChecked = filter.clause.isEmpty();
}

void TForm1::checkStoredFilter()
{
    if (m_filterChecked)
        return;
    // A limit of 0 returns the column names without fetching a single row.
    const plat::SqlResult listShape = m_connection->execute(QStringLiteral("select * from dunra limit 0"));
    QStringList columns;
    for (const plat::SqlColumn &column : listShape.columns())
        columns.append(column.name);
    // The check gets the same quoting function that UdelejFiltr gives to addFilterStep, so texts
    // are written alike when a clause is built and when it is checked.
    if (!isWellFormedFilterClause(m_filter.clause, columns,
                                  [this](const QString &text) { return textLiteral(text); })) {
        dotaz(QStringLiteral(
                  "Uložený filtr seznamu je poškozený a nepoužije se. Seznam se zobrazí bez filtru."),
              plat::PromptIcon::Warning);
        // Clause and caption are replaced together, so the list caption agrees with the statement.
        // The stored history is not touched here.
        m_filter = FilterState{QString(), QString::fromUtf16(kNoFilterCaption)};
    }
    // Set only after the server has answered; set any earlier, a failed attempt would count as a
    // passed check.
    m_filterChecked = true;
}

void TForm1::UdelejSQL()
{
    plat::WaitCursor wait;
    // Has to run before the choices are gathered, since it may replace m_filter.
    checkStoredFilter();
    const TextLiteral literal = [this](const QString &text) { return textLiteral(text); };
    // One set of choices feeds both statements, so the count and sum in the upper caption describe
    // the same rows as the list.
    const ListChoices choices{m_filter.clause, m_ui.suiCheckBoxZrusene->isChecked(),
                              m_ui.suiComboBoxRok->year(), m_trideni};

    m_workQuery->close();
    m_workQuery->setSqlLines(countStatementLines(choices, literal));
    m_workQuery->open();
    m_ui.suiPanelOvladani->setCaption(
        controlPanelCaption(m_workQuery->fieldByName(QStringLiteral("pocet")).value().toLongLong(),
                            m_workQuery->fieldByName(QStringLiteral("sumvym")).asFloat()));
    // Closed again at once, because the drawing-down dialog borrows this query.
    m_workQuery->close();

    m_listQuery->close();
    const QStringList lines = listStatementLines(choices, literal);
    // Written before the query opens, so the file holds the statement even when the server rejects
    // it.
    saveStringList(statementDumpFile(), lines);
    m_listQuery->setSqlLines(lines);
    m_listQuery->open();
    m_ui.suiPanelSeznam->setCaption(listPanelCaption(m_filter));
}

void TForm1::UdelejFiltr(const QString &filtrOperator)
{
    ListGrid *grid = m_ui.suiDBGrid1;
    // The step takes its value from the current row, so without an open list, a row and a known
    // column there is no field and the filter stays as it is.
    const plat::Field *field = m_listQuery->isActive() && !m_listQuery->isEmpty()
                                   ? m_listQuery->findField(grid->selectedFieldName())
                                   : nullptr;
    if (!field)
        return;
    m_filter = addFilterStep(m_filter, *field, grid->selectedTitle(), filtrOperator,
                             [this](const QString &text) { return textLiteral(text); });
    // Stored as a step of its own, so FILTRsmazatposledn1Click can later take back just this one.
    PushFilter(kFilterHistory, m_filter.clause, m_filter.caption);
    UdelejSQL();
}

void TForm1::suiDBGrid1TitleClick(const QString &fieldName)
{
    if (!m_listQuery->isActive() || !m_listQuery->findField(fieldName))
        return;
    // Leaves m_trideni alone: the order by of the statement stays what it was, unlike in
    // Setdtpodlesloupce1Click.
    m_listQuery->setSortedFields(fieldName);
    searchList(fieldName);
}

void TForm1::Zkladnopis1Click()
{
    // The report object lives as long as the window. Without clearing, the word would pile up with
    // each print and remain after the switch is turned off.
    m_sestava1->Parametry.clear();
    if (m_ui.suiCheckBoxZrusene->isChecked())
        m_sestava1->Parametry << QStringLiteral("Zrušené");
    Preview(*m_sestava1);
}

void TForm1::erpnUL1Click()
{
    // Lends out the work query that UdelejSQL leaves closed. As the dialog is modal, the user
    // cannot start a list rebuild that would need the query meanwhile.
    TFcerpani dialog(*m_workQuery, m_dsQ2, m_cisloPC, this);
    dialog.exec();
}

void TForm1::Hledatpihlkuvseznamu1Click()
{
    searchList(m_ui.suiDBGrid1->selectedFieldName());
}

void TForm1::searchList(const QString &fieldName)
{
    // One search component serves the list and both code lists, so each search sets its data set
    // first; otherwise it would work on the one used last.
    m_raDBSearch1->SetDataSet(m_listQuery.get());
    m_raDBSearch1->Execute(m_listQuery->isActive() ? m_listQuery->findField(fieldName) : nullptr);
}

void TForm1::searchCodeList(TDsMemTable &table, const QString &fieldName, bool caseInsensitive)
{
    // After suiButton2Click the tables are closed, and a title click then does nothing until the
    // entry has loaded them again.
    if (!table.isActive() || !table.findField(fieldName))
        return;
    table.SortOnFields(fieldName, caseInsensitive, false);
    m_raDBSearch1->SetDataSet(&table);
    m_raDBSearch1->Execute(table.findField(fieldName));
}

void TForm1::Setdtpodlesloupce1Click()
{
    // Only a column of the list may go into the statement.
    const plat::Field *field =
        m_listQuery->isActive() ? m_listQuery->findField(m_ui.suiDBGrid1->selectedFieldName()) : nullptr;
    if (!field)
        return;
    // Replaces the former order instead of adding to it: a column named ico gives "order by ico".
    // It holds for each later UdelejSQL but is not kept between runs.
    m_trideni = QStringLiteral("order by ") + field->fieldName();
    UdelejSQL();
}

void TForm1::FILTRzobrazitfiltr1Click()
{
    dotaz(m_filter.caption, plat::PromptIcon::Information);
}

void TForm1::FILTRsmazatcelfiltr1Click()
{
    takeStoredFilter(ClearFilters(kFilterHistory));
    UdelejSQL();
}

void TForm1::FILTRsmazatposledn1Click()
{
    // The filter that remains comes from the history, so it is checked again before use. With two
    // steps stored, the first call leaves one and the second ends in the branch that clears
    // everything.
    takeStoredFilter(PopFilter(kFilterHistory));
    if (m_filter.clause.isEmpty())
        FILTRsmazatcelfiltr1Click();
    else
        UdelejSQL();
}

void TForm1::Oprogramu1Click()
{
    dotaz(QStringLiteral("Verze ") + plat::versionText(plat::executableVersion()),
          plat::PromptIcon::Information);
}

void TForm1::Smazatnastavenseznamu1Click()
{
    // The flag outlives a close that closeEvent refuses; the file then goes when the window is
    // finally destroyed.
    m_smazatSeznam = true;
    close();
}

void TForm1::Nastavenprogramu1Click()
{
    TFmozno dialog(m_cisloPC, QString::fromLatin1(kOwnSettingsFile), this);
    dialog.exec();
}

void TForm1::ExportvybranchdajdoXLS1Click()
{
    // Receives pointers to the live grid, list query and connection, not a copy of the rows.
    TFdoXLS dialog({m_ui.suiDBGrid1, m_listQuery.get(), m_connection.get()}, m_programFolder, this);
    dialog.exec();
}

} // namespace dunra
