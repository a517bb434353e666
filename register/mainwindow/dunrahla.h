#pragma once
// TForm1: the register's main window. It starts the program (splash, settings,
// connection and usage row, the day's first-start work), shows the list of
// applications with its filter, year, cancelled switch and order, and keeps
// the list's column layout and form state between runs.

#include "dbf/components/DsDatabase.h"
#include "dbf/components/DsDbfTable.h"
#include "dbf/components/DsMemTable.h"
#include "register/list/VexFiltr.h"
#include "register/mainwindow/dunrahlaUi.h"
// The caption of every box of the window, which the program gives the application too.
#include "register/shared/Dotaz.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

namespace plat
{
class DataSource;
class FormStorage;
class SqlConnection;
class SqlQuery;
} // namespace plat
class TSestava;

namespace dunra
{

class TRaDBSearch;
class ApplicationEntry;
class TStartDialogPol;

// What a start may differ in; the program uses the defaults.
struct StartupOptions {
    // How long the splash stays up at least, from the window's creation.
    int splashMilliseconds = 4000;
    // The code-list updater; empty: kertu beside this program's executable.
    QString codeListUpdater;
    // "Now" for the entry's dates and record identifiers; empty: the system clock.
    std::function<QDateTime()> clock;
    // The file whose time stamps this program's build for the new-version check;
    // empty: this program's executable.
    QString versionStampFile = {};
};

class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(const StartupOptions &options = {}, QWidget *parent = nullptr);
    ~TForm1() override;

    const TForm1Ui &ui() const { return m_ui; }
    plat::SqlConnection &ZConnection1() const { return *m_connection; }
    plat::SqlQuery &ZQuery1() const { return *m_listQuery; }
    plat::SqlQuery &ZQuery2() const { return *m_workQuery; }
    TDsDatabase &DsDatabase1() { return m_dsDatabase1; }
    TDsDbfTable &DbfA() { return m_dbfA; }
    TDsDbfTable &DsDbfTable33() { return m_dsDbfTable33; }
    TRaDBSearch &RaDBSearch1() const { return *m_raDBSearch1; }
    TDsDbfTable &Dbf5() { return m_dbf5; }
    const TDsDbfTable &Dbf5() const { return m_dbf5; }
    TDsMemTable &DsMemTable1() { return m_dsMemTable1; }
    TDsMemTable &DsMemTable33() { return m_dsMemTable33; }
    ApplicationEntry &entry() const { return *m_entry; }
    // The list print "Základní opis" over the list's data source.
    TSestava &Sestava1() const { return *m_sestava1; }

    const QString &CisloPC() const { return m_cisloPC; }
    bool Centrum() const { return m_centrum; }
    bool TestVerze() const { return m_testVerze; }
    const FilterState &filter() const { return m_filter; }
    const QString &Trideni() const { return m_trideni; }

    // Rebuilds and runs the count and list statements.
    void UdelejSQL();
    // One filter step from the selected grid cell, with " = ", " >= " or " <= ".
    void UdelejFiltr(const QString &filtrOperator);
    // Closes the code-list tables, runs the updater and waits for it.
    void suiButton2Click();
    // A side grid's title click: sorts its memory table on the column's field
    // (partners ignoring case, species not) and searches it from that field.
    void searchCodeList(TDsMemTable &table, const QString &fieldName, bool caseInsensitive);

    // The new-version check; true when it started a newer build's installer and the
    // window is about to close.
    bool Aktualizaceprogramu1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void PoShow();
    void FormHide();
    void FormDestroy();
    void connectActions();
    void keepFormState();

    // A filter read from the history is checked against the list's columns
    // when the statement is next built, so with the server reachable; a check
    // that cannot reach the server keeps the filter for the next try. A
    // damaged clause warns once and counts as no filter.
    void takeStoredFilter(const FilterState &filter);
    void checkStoredFilter();
    QString textLiteral(const QString &text) const;

    void suiDBGrid1TitleClick(const QString &fieldName);
    void Hledatpihlkuvseznamu1Click();
    // The search dialog on the list, from the field of that name.
    void searchList(const QString &fieldName);
    void Setdtpodlesloupce1Click();
    void FILTRzobrazitfiltr1Click();
    void FILTRsmazatcelfiltr1Click();
    void FILTRsmazatposledn1Click();
    void Oprogramu1Click();
    void Smazatnastavenseznamu1Click();
    void Zkladnopis1Click();
    // "Sestavy" > "Čerpání ULČ": the drawing-down dialog, modal.
    void erpnUL1Click();

    // The dialogs of the service menu and the list's popup menu.
    void Nastavenprogramu1Click();
    void ExportvybranchdajdoXLS1Click();

    StartupOptions m_options;
    TForm1Ui m_ui;
    std::unique_ptr<plat::SqlConnection> m_connection;
    std::unique_ptr<plat::SqlQuery> m_listQuery;
    std::unique_ptr<plat::SqlQuery> m_workQuery;
    plat::DataSource *m_listSource;
    // The drawing-down reports read their rows from the work query through it.
    plat::DataSource *m_dsQ2;
    plat::DataSource *m_dsZq2;
    plat::DataSource *m_dataSource4;
    plat::DataSource *m_dataSource33;
    // The local code lists and the entry's work table; the entry opens them.
    TDsDatabase m_dsDatabase1;
    TDsDbfTable m_dbfA;
    TDsDbfTable m_dsDbfTable33;
    TDsDbfTable m_dbf5;
    TDsMemTable m_dsMemTable1;
    TDsMemTable m_dsMemTable33;
    std::unique_ptr<plat::FormStorage> m_formStorage;
    TRaDBSearch *m_raDBSearch1;
    // After the tables it works on, so it goes before them.
    std::unique_ptr<ApplicationEntry> m_entry;
    QPointer<TStartDialogPol> m_startDialog;
    std::unique_ptr<TSestava> m_sestava1;

    // The current folder at start: settings, data and the list's files live there.
    QString m_programFolder;
    QString m_cisloPC;
    bool m_centrum = false;
    bool m_testVerze = true;
    QElapsedTimer m_casStartu;
    FilterState m_filter;
    // False for a filter read from the history and not yet checked.
    bool m_filterChecked = true;
    QString m_trideni;
    bool m_smazatSeznam = false;
    // While the new-version check runs, neither a second one nor closing may start.
    bool m_checkingVersion = false;
};

} // namespace dunra
