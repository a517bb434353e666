/*
 * Opens an application from the list for editing in the lower pane and writes it back to the SQL
 * server. The row is copied into a work table of one record, which the tab edits while rules run
 * on leaving a control compute or look up further fields. Saving turns that record into an insert,
 * preceded by a delete for a correction. m_rezim, "N" for new and "O" for a correction, chooses
 * the path; m_open and the table's edit state together decide whether input is accepted. ZQuery2
 * is shared by loading, checking and writing, so each step closes it before setting its own
 * statement.
 */
#include "register/mainwindow/ApplicationEntry.h"

#include "dbf/components/DsMemTableCopy.h"
#include "platform/error/EDatabaseError.h"
#include "platform/ini/IniFile.h"
#include "platform/sql/ESqlError.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlQuery.h"
#include "platform/sql/SqlTransaction.h"
#include "platform/text/LocalText.h"
#include "platform/text/NumberText.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ExceptionDialog.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "register/entry/DunraInsert.h"
#include "register/entry/EntryFormulas.h"
#include "register/entry/EntryTab.h"
#include "register/entry/LookupChannel.h"
#include "register/mainwindow/dunrahla.h"
#include "register/shared/Dotaz.h"
#include "register/shared/RegisterSettings.h"
#include "register/shared/StringListFile.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>

namespace dunra
{
namespace
{

const QString kSettingsSection = QStringLiteral("TFmozno");
// Height of the tab when the entry is out.
constexpr int kEntryHeight = 390;
constexpr int kPartnerChannelWidth = 900;
constexpr int kSeedKindChannelWidth = 385;
// A cancellation date on or before this day counts as none.
const QDate kNoCancellationUntil{1900, 1, 1};

const QString kChangedElsewhere =
    QStringLiteral("Přihláška byla mezitím změněna nebo smazána na jiném počítači.");
// How long a correction waits for a row that another workstation is writing.
constexpr int kLockWaitSeconds = 5;

// The columns checked when the partner list is loaded, before the entry opens, so that a list
// lacking one fails there and not in the middle of editing.
const QStringList kPartnerColumns = {QStringLiteral("ico"),        QStringLiteral("zadatel"),
                                     QStringLiteral("nazevpodni"), QStringLiteral("sidlo"),
                                     QStringLiteral("ulicecislo"), QStringLiteral("psc"),
                                     QStringLiteral("posta"),      QStringLiteral("kodpar")};
const QStringList kSeedKindColumns = {
    QStringLiteral("NOMENKLA"), QStringLiteral("NAZEVOSIVA"), QStringLiteral("MJ"),
    QStringLiteral("DAN"),      QStringLiteral("DRUH"),       QStringLiteral("ODRUDA"),
    QStringLiteral("STUPEN"),   QStringLiteral("NAZ_DRU"),    QStringLiteral("NAZ_ODRU")};

// Runs a step on a dBase table; its error names the file, which the engine's
// messages do not.
void onTable(const TDsDbfTable &table, const std::function<void()> &step)
{
    try {
        step();
    } catch (const plat::EDatabaseError &error) {
        // The error is thrown anew as a plain EDatabaseError, so callers can't tell a more
        // specific type of it apart.
        throw plat::EDatabaseError(table.TableName() + QStringLiteral(": ") + error.message());
    }
}

// The memory copy of a code list; a list without a column the look-ups read is refused.
void loadCodeList(TDsMemTable &copy, TDsDbfTable &codeList, const QStringList &columns)
{
    onTable(codeList, [&] {
        // The lookup of each column is made only for its error: it runs inside onTable, so the
        // message names the code list's file.
        copy.LoadFromDataSet(codeList, 0, false);
        for (const QString &column : columns)
            copy.fieldByName(column);
    });
}

void copyField(const plat::DataSet &from, const QString &fromName, plat::DataSet &to, const QString &toName)
{
    to.fieldByName(toName).setValue(from.fieldByName(fromName).value());
}

// Moving the focus within the window leaves a control; a dialog or a menu
// taking it for a moment does not.
bool leavesControl(const QFocusEvent &event)
{
    const Qt::FocusReason reason = event.reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

// The references are taken from the form's controls, which must therefore exist before this object
// is built and outlive it. The clock is passed in and supplies the time for the record identifier.
ApplicationEntry::ApplicationEntry(TForm1 &form, std::function<QDateTime()> clock)
    : m_form(form), m_tab(*form.ui().entryTab), m_partners(*form.ui().partnerChannel),
      m_seedKinds(*form.ui().speciesChannel), m_clock(std::move(clock))
{
    connectControls();
}

void ApplicationEntry::connectControls()
{
    // Qt does not support exceptions leaving a slot, so handlers that touch the tables or the
    // server run through plat::runGuarded.
    auto guarded = [](auto handler) { return [handler] { plat::runGuarded(handler); }; };
    // suiButton15 saves the entry, suiButton16 leaves it without saving, and suiButton19 blanks a
    // new application.
    connect(m_tab.suiButton15(), &QPushButton::clicked, this, guarded([this] { suiButton15Click(); }));
    connect(m_tab.suiButton16(), &QPushButton::clicked, this, guarded([this] { suiButton16Click(); }));
    connect(m_tab.suiButton19(), &QPushButton::clicked, this, guarded([this] { suiButton19Click(); }));
    connect(m_tab.previousButton(), &QPushButton::clicked, this, guarded([this] { previousClick(); }));
    connect(m_tab.nextButton(), &QPushButton::clicked, this, guarded([this] { nextClick(); }));
    connect(m_tab.zrusena(), &QCheckBox::clicked, this,
            [this](bool checked) { plat::runGuarded([this, checked] { zrusenaClick(checked); }); });
    // After the group's binder has written JAKYKOEF.
    connect(m_tab.koef(), &QButtonGroup::buttonClicked, this, guarded([this] {
                if (isOpen())
                    computePlan(m_form.Dbf5());
            }));

    connect(m_tab.propagatorLookup(), &QPushButton::clicked, this, [this] { lookUpPartner(1); });
    connect(m_tab.applicantLookup(), &QPushButton::clicked, this, [this] { lookUpPartner(2); });
    connect(m_tab.seedKindLookup(), &QPushButton::clicked, this, [this] { lookUpSeedKind(); });
    connect(&m_partners, &LookupChannel::taken, this, guarded([this] { takePartner(); }));
    connect(&m_seedKinds, &LookupChannel::taken, this, guarded([this] { takeSeedKind(); }));

    // The actions below keep this reference for as long as the controls live, so the work table
    // object must stay the same one; only its contents are rebuilt for each application.
    plat::DataSet &work = m_form.Dbf5();
    for (int i = 1; i <= 4; ++i)
        onLeave(m_tab.edit(QStringLiteral("MNOZSTVI%1").arg(i)), [&work] { sumQuantities(work); });
    for (const char *name : {"VYMERA", "MNOZSTVI", "KOEF", "KOEF_M"})
        onLeave(m_tab.edit(QString::fromLatin1(name)), [&work] { computePlan(work); });
    for (const char *name : {"PLAN", "POPLATEK"})
        onLeave(m_tab.edit(QString::fromLatin1(name)), [&work] { computeFee(work); });
    onLeave(m_tab.edit(QStringLiteral("SKUTEK")), [&work] { computeActualFee(work); });
    onLeave(m_tab.datum()->lineEdit(), [&work] { applyDateRule(work); });

    // The partner channel learns on leaving which party it serves.
    onLeave(m_tab.edit(QStringLiteral("MICO")), [this] {
        // The tag must be set before the look-up, because takePartner chooses the fields it fills
        // by it: 1 for MICO and MNOZITEL, 2 for PODNIK and the applicant's other fields.
        m_partners.setTag(1);
        lookUpOnLeave(QStringLiteral("MICO"), m_tab.propagatorLookup(), m_form.DsMemTable1(),
                      QStringLiteral("ico"), &ApplicationEntry::takePartner,
                      QStringLiteral("IČO %1 nenalezeno!"));
    });
    onLeave(m_tab.edit(QStringLiteral("PODNIK")), [this] {
        m_partners.setTag(2);
        lookUpOnLeave(QStringLiteral("PODNIK"), m_tab.applicantLookup(), m_form.DsMemTable1(),
                      QStringLiteral("zadatel"), &ApplicationEntry::takePartner,
                      QStringLiteral("Kod žadatele %1 nenalezen!"));
    });
    onLeave(m_tab.edit(QStringLiteral("NOMENKLA")), [this] {
        lookUpOnLeave(QStringLiteral("NOMENKLA"), m_tab.seedKindLookup(), m_form.DsMemTable33(),
                      QStringLiteral("nomenkla"), &ApplicationEntry::takeSeedKind,
                      QStringLiteral("Nomenklatura %1 nenalezena!"));
    });
}

void ApplicationEntry::lookUpOnLeave(const QString &fieldName, const QWidget *byHand, plat::DataSet &codeList,
                                     const QString &key, void (ApplicationEntry::*take)(),
                                     const QString &notFound)
{
    // None when the user went on to back out or to look up by hand.
    const QWidget *to = QApplication::focusWidget();
    if (to == m_tab.suiButton16() || to == byHand)
        return;
    const QString value = m_form.Dbf5().fieldByName(fieldName).asString();
    // A successful locate leaves the code list on the matching row, and the take method copies
    // from that current row. It is the same method that serves a choice made by hand in the
    // channel.
    if (codeList.locate(key, value))
        (this->*take)();
    else
        plat::Prompter::current().warning(notFound.arg(value));
}

void ApplicationEntry::onLeave(QWidget *control, std::function<void()> action)
{
    control->installEventFilter(this);
    m_leaveActions.insert(control, std::move(action));
}

bool ApplicationEntry::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested first because the cast to QFocusEvent is valid only for a focus
    // event. m_leaving ignores the further FocusOut events that an action can cause, for example
    // by showing a warning.
    if (event->type() != QEvent::FocusOut || m_leaving || !isOpen() ||
        !leavesControl(*static_cast<QFocusEvent *>(event)))
        return false;
    const auto action = m_leaveActions.constFind(watched);
    if (action == m_leaveActions.cend())
        return false;
    m_leaving = true;
    // Resets the flag on every way out, an exception included; left set, it would silence all
    // later leave rules.
    const auto done = qScopeGuard([this] { m_leaving = false; });
    plat::runGuarded([this, &action, watched] {
        // The edit writes what was typed only after this filter; the rule needs it now.
        // Only this edit: a value refused elsewhere has had its message when its edit was left.
        m_tab.commitEdit(watched);
        (*action)();
    });
    // The event is passed on in every case, so the control still does its own work on losing the
    // focus.
    return false;
}

// The edit state alone is not enough: while an application is being opened the table is already in
// edit, but m_open is set only at the end of OtevriDoklad. m_open alone is not enough either,
// since a post during saving ends the edit state.
bool ApplicationEntry::isOpen() const
{
    const plat::DataSet &work = m_form.Dbf5();
    const bool editing =
        work.state() == plat::DataSetState::Edit || work.state() == plat::DataSetState::Insert;
    return m_open && editing;
}

std::optional<int> ApplicationEntry::currentListId() const
{
    const plat::SqlQuery &list = m_form.ZQuery1();
    // A list that is closed or empty has no current row, and reading its id would make no sense;
    // callers get no value and decide themselves.
    if (!list.isActive() || list.isEmpty())
        return std::nullopt;
    return list.fieldByName(QStringLiteral("id")).asInteger();
}

void ApplicationEntry::setMenuItemsEnabled(bool enabled)
{
    for (QAction *item : {m_form.ui().Novdoklad1, m_form.ui().Opravit1, m_form.ui().Tiskdokladu1})
        item->setEnabled(enabled);
}

void ApplicationEntry::disableMenuItems()
{
    // Must be read before the items are disabled, or abandonOpening would always restore printing
    // as disabled.
    m_printWasEnabled = m_form.ui().Tiskdokladu1->isEnabled();
    setMenuItemsEnabled(false);
}

// Undoes a half-finished opening: the work table is closed, the lower pane gets no height and the
// menu works again. It is called after an error as well as when a changed row can't be found
// again.
void ApplicationEntry::abandonOpening()
{
    m_open = false;
    m_form.Dbf5().close();
    QSplitter *splitter = m_form.ui().OvcSplitter1;
    splitter->setSizes({splitter->height(), 0});
    // As before: "Tisk dokladu" waits for a return from an entry that opened.
    setMenuItemsEnabled(true);
    m_form.ui().Tiskdokladu1->setEnabled(m_printWasEnabled);
}

// Rebuilds the work table with the fields of the SQL table and one posted record, a copy of the
// row with the given id or a blank one without an id. The table is left outside edit state, so
// callers that want input must call edit() afterwards. The result is false when an id was asked
// for and no row has it; the work table exists even then.
bool ApplicationEntry::loadWorkTable(std::optional<int> id)
{
    plat::WaitCursor wait;
    TDsDbfTable &work = m_form.Dbf5();
    plat::SqlQuery &query = m_form.ZQuery2();
    work.close();
    query.close();
    query.clearParams();
    if (id) {
        query.setSql(QStringLiteral("select * from dunra where id = :ID1"));
        query.setParam(QStringLiteral("ID1"), *id);
    } else {
        // Only the columns are wanted.
        query.setSql(QStringLiteral("select * from dunra limit 0,1"));
    }
    query.open();
    // Taken now because the query is closed before the method returns. Without an id nothing was
    // searched for, so that counts as found.
    const bool found = !id || !query.isEmpty();
    onTable(work, [&] {
        work.setFieldDefs(query.fieldDefs());
        work.CreateTable();
        work.open();
        work.append();
        if (id)
            CopyQueryRowToDbf(query, work, true);
        // The record is posted so that a later cancel() drops only the user's changes and not the
        // loaded row.
        work.post();
    });
    query.close();
    return found;
}

void ApplicationEntry::Novdoklad1Click()
{
    // Disabled before anything is loaded, so that no second entry can be started from the menu
    // while this one is open; leaving the entry or abandoning the opening enables the items again.
    disableMenuItems();
    try {
        // Set before OtevriDoklad, which shows the button for blanking only in this mode.
        m_rezim = QStringLiteral("N");
        // A new application starts as a copy of the current row.
        loadWorkTable(currentListId());
        plat::DataSet &work = m_form.Dbf5();
        work.edit();
        // A copy of a cancelled application must not start out cancelled, so the date goes before
        // showZrusena reads it.
        work.fieldByName(QStringLiteral("ZRUSENA")).clear();
        work.fieldByName(QStringLiteral("DATUM")).setValue(today());
        const plat::IniFile settings(QString::fromLatin1(kOwnSettingsFile));
        const bool byQuantity =
            settings.readString(kSettingsSection, QStringLiteral("suiRadioGroupVypocPlanu_ItemIndex"),
                                QStringLiteral("0")) == QLatin1String("1");
        // Only the setting "1" gives "M"; a missing setting reads as "0" and gives "P", like any
        // other text.
        work.fieldByName(QStringLiteral("JAKYKOEF"))
            .setAsString(byQuantity ? QStringLiteral("M") : QStringLiteral("P"));
        // Inspection results of the copied application, not of the new one.
        work.fieldByName(QStringLiteral("UZN_PLOCH")).setAsFloat(0);
        work.fieldByName(QStringLiteral("NEUZN_PLO")).setAsFloat(0);
        showZrusena();
        OtevriDoklad();
    } catch (...) {
        // The menu and the pane are put back first, then the error goes on to the caller, which
        // still has to report it.
        abandonOpening();
        throw;
    }
}

void ApplicationEntry::Opravit1Click()
{
    const std::optional<int> id = currentListId();
    if (!id)
        return;
    disableMenuItems();
    try {
        // A correction saved elsewhere deletes the row and inserts it under a new id, so an id
        // from an older list may no longer exist. The row is then searched for by its year, number
        // and applicant.
        if (!CtiSQLOprava(id)) {
            // The list was older than the row: say so and open the row as it is now.
            dotaz(kChangedElsewhere, plat::PromptIcon::Warning);
            const std::optional<int> newVersion = findNewVersion();
            // The second load can fail as well, if the row is replaced or deleted once more after
            // the list was refreshed; the opening is then given up without a further message.
            if (!newVersion || !CtiSQLOprava(newVersion)) {
                abandonOpening();
                return;
            }
        }
        m_form.Dbf5().edit();
        OtevriDoklad();
    } catch (...) {
        abandonOpening();
        throw;
    }
}

void ApplicationEntry::suiDBGrid1DblClick()
{
    // Not while an application is open: its changes would go unasked.
    if (m_form.ui().Opravit1->isEnabled())
        Opravit1Click();
}

void ApplicationEntry::Tiskdokladu1Click()
{
    // No template prints a single application: the row is only loaded.
    if (const std::optional<int> id = currentListId())
        CtiSQLOprava(id);
}

// Loads a row as a correction and returns whether it was found. Without an id it takes the current
// row of the list, which is how the previous and next buttons use it. It does not put the table
// into edit; that is left to the caller, as printing only wants the row loaded.
bool ApplicationEntry::CtiSQLOprava(std::optional<int> id)
{
    m_rezim = QStringLiteral("O");
    const bool found = loadWorkTable(id ? id : currentListId());
    showZrusena();
    return found;
}

std::optional<int> ApplicationEntry::findNewVersion()
{
    const plat::SqlQuery &list = m_form.ZQuery1();
    QVariantList key;
    // The three values are copied out before UdelejSQL, because afterwards the list can no longer
    // be relied on to stand on the same row.
    for (const char *name : {"ROK", "CISLO_PRIH", "PODNIK"})
        key.append(list.fieldByName(QString::fromLatin1(name)).value());
    m_form.UdelejSQL();
    if (!m_form.ZQuery1().locate(QStringLiteral("rok;cislo_prih;podnik"), key))
        return std::nullopt;
    return currentListId();
}

void ApplicationEntry::showZrusena()
{
    const QDate cancelled = m_form.Dbf5().fieldByName(QStringLiteral("ZRUSENA")).asDateTime().date();
    // A date of 1 January 1900 still counts as not cancelled, 2 January 1900 as cancelled. An
    // empty field gives an invalid date and is not cancelled either.
    const bool isCancelled = cancelled.isValid() && cancelled > kNoCancellationUntil;
    // Setting the box is no click: it does not warn or write.
    m_tab.zrusena()->setChecked(isCancelled);
    m_tab.zrusena()->setToolTip(isCancelled ? QStringLiteral("Zrušena ") + plat::dateToText(cancelled)
                                            : QStringLiteral("Není"));
}

void ApplicationEntry::showModeControls()
{
    const bool centrum = m_form.Centrum();
    m_tab.previousButton()->setVisible(centrum);
    m_tab.nextButton()->setVisible(centrum);
    m_tab.suiButton19()->setVisible(m_rezim == QLatin1String("N"));
}

// Finishes an opening once the work table is loaded and in edit. The code lists come first because
// they can fail; the callers then abandon the opening before the pane has been shown.
void ApplicationEntry::OtevriDoklad()
{
    // The code-list refresh closed them; they are read afresh every time.
    loadCodeList(m_form.DsMemTable1(), m_form.DbfA(), kPartnerColumns);
    loadCodeList(m_form.DsMemTable33(), m_form.DsDbfTable33(), kSeedKindColumns);
    m_tab.fitToWorkTable(m_form.Dbf5());

    const TForm1Ui &ui = m_form.ui();
    ui.suiPageControl1->setCurrentIndex(0);
    // The handle takes its share of the height; the parts get the rest.
    const QList<int> parts = ui.OvcSplitter1->sizes();
    // Parts of 500 and 0 give 110 for the list and 390 for the entry. With only 200 in all, the
    // sum is raised to 391, so the list's share stays at 1 and never turns negative.
    const int height = std::max(parts.value(0) + parts.value(1), kEntryHeight + 1);
    ui.OvcSplitter1->setSizes({height - kEntryHeight, kEntryHeight});
    showModeControls();
    // Set only when everything is ready, so no leave rule runs on a half-opened entry. The focus
    // is moved afterwards.
    m_open = true;
    m_tab.edit(QStringLiteral("ROK"))->setFocus();
}

void ApplicationEntry::zrusenaClick(bool checked)
{
    if (!isOpen()) {
        // The click has already changed the box, so it is set back to what the work table says.
        showZrusena();
        return;
    }
    dotaz(QStringLiteral("Pozor! Zrušení přihlášky."), plat::PromptIcon::Warning);
    plat::Field &zrusena = m_form.Dbf5().fieldByName(QStringLiteral("ZRUSENA"));
    if (checked)
        zrusena.setValue(today());
    else
        zrusena.clear();
    // Reads the field back, so that the box and its tip show the stored date and not just the
    // click.
    showZrusena();
}

std::optional<double> ApplicationEntry::coefficientSetting(const QString &key)
{
    const QString text = plat::IniFile(QString::fromLatin1(kOwnSettingsFile))
                             .readString(kSettingsSection, key, QStringLiteral("0"));
    // The settings dialog writes the local format; older files have '.'.
    if (const std::optional<double> number = plat::textToNumber(QString(text).replace(u',', u'.')))
        return number;
    dotaz(QStringLiteral("Nastavení %1 v dunra.ini (\"%2\") není číslo. Nic nebylo vymazáno.").arg(key, text),
          plat::PromptIcon::Stop);
    return std::nullopt;
}

void ApplicationEntry::suiButton19Click()
{
    if (m_rezim != QLatin1String("N") || !isOpen())
        return;
    // Both coefficients are read before the question and before anything is emptied, so an
    // unreadable setting leaves the entry as it was.
    const std::optional<double> koef = coefficientSetting(QStringLiteral("suiNumberEditPlocha_Text"));
    if (!koef)
        return;
    const std::optional<double> koefM = coefficientSetting(QStringLiteral("suiNumberEditMnozstvi_Text"));
    if (!koefM)
        return;
    if (!dotaz(QStringLiteral("Opravdu vymazat vše na této přihlášce?"), plat::PromptIcon::Question,
               DotazButtons::OkZpet))
        return;
    TDsDbfTable &work = m_form.Dbf5();
    // The id must be saved before the table is emptied; it is written into the blank record below.
    const QVariant id = work.fieldByName(QStringLiteral("id")).value();
    // Ends the pending edit before the table is emptied. The append that follows puts it into
    // insert state, so isOpen() stays true and the user can go on typing.
    work.cancel();
    work.EmptyTable();
    work.append();
    work.fieldByName(QStringLiteral("DATUM")).setValue(today());
    work.fieldByName(QStringLiteral("ROK")).setAsString(QString::number(today().year()));
    work.fieldByName(QStringLiteral("KOEF")).setAsFloat(*koef);
    work.fieldByName(QStringLiteral("KOEF_M")).setAsFloat(*koefM);
    work.fieldByName(QStringLiteral("id")).setValue(id);
    showZrusena();
    m_tab.edit(QStringLiteral("ROK"))->setFocus();
}

// Tells whether the SQL table already has a row with the same year, number and applicant. It reads
// the posted values of the work table, which is why the save posts first.
bool ApplicationEntry::isDuplicate()
{
    const plat::DataSet &work = m_form.Dbf5();
    plat::SqlQuery &query = m_form.ZQuery2();
    query.close();
    query.clearParams();
    query.setSql(QStringLiteral("select * from dunra where rok = :ROK and cislo_prih = :CISLO_PRIH and "
                                "podnik = :PODNIK"));
    for (const char *name : {"ROK", "CISLO_PRIH", "PODNIK"})
        query.setParam(QString::fromLatin1(name), work.fieldByName(QString::fromLatin1(name)).asString());
    query.open();
    const bool found = !query.isEmpty();
    query.close();
    return found;
}

void ApplicationEntry::suiButton15Click()
{
    if (!isOpen() ||
        !dotaz(QStringLiteral("Zapsat provedené změny?"), plat::PromptIcon::Question, DotazButtons::OkZpet))
        return;
    TDsDbfTable &work = m_form.Dbf5();
    // Completes the record for the checks and the insert that read it, and ends the edit state, so
    // the guard below has to restore that if the save does not succeed.
    work.post();
    // Whatever stops the save, the user's values stay open for editing.
    bool saved = false;
    const auto keepEditing = qScopeGuard([&] {
        // Runs on the early returns and on exceptions alike. The table is tested first because a
        // closed one can't be put into edit.
        if (!saved && work.isActive())
            work.edit();
    });
    std::optional<int> id;
    if (m_rezim == QLatin1String("O")) {
        try {
            id = Oprava();
        } catch (const plat::ESqlError &error) {
            // Only a timeout while waiting for the row's lock is answered here; any other SQL
            // error goes on to the guarded button handler.
            if (!error.isLockWaitTimeout())
                throw;
            dotaz(QStringLiteral("Přihlášku právě zapisuje jiný počítač. Změny nebyly zapsány, "
                                 "zapište je prosím znovu."),
                  plat::PromptIcon::Warning);
            return;
        }
        if (!id) {
            dotaz(kChangedElsewhere + QStringLiteral(" Změny nebyly zapsány."), plat::PromptIcon::Warning);
            return;
        }
    } else {
        // Checked for new applications only: a correction with an unchanged key would find the
        // very row it is about to replace.
        if (isDuplicate()) {
            dotaz(QStringLiteral("Přihláška ") + work.fieldByName(QStringLiteral("CISLO_PRIH")).asString() +
                      QStringLiteral(" z roku ") + work.fieldByName(QStringLiteral("ROK")).asString() +
                      QStringLiteral(" u tohoto žadatele již existuje."),
                  plat::PromptIcon::Stop);
            return;
        }
        id = Novy();
    }
    // Set as soon as the row is written. An error while the list is refreshed afterwards must not
    // make the guard reopen the old record for editing.
    saved = true;

    if (!m_form.Centrum()) {
        suiButton16Click();
        return;
    }
    // The saved row stays open as a correction, found by its new id even
    // where the list's filter, year or cancelled switch hides it.
    m_form.UdelejSQL();
    m_form.ZQuery1().locate(QStringLiteral("id"), *id);
    // Loading by id also switches m_rezim to "O", so the next save replaces the row just written
    // instead of adding another one.
    CtiSQLOprava(id);
    work.edit();
    showModeControls();
}

// Replaces the row by deleting it and inserting the work record within one transaction, so the new
// row gets a new id, which is returned. No value means that the old row was gone; nothing is
// inserted then.
std::optional<int> ApplicationEntry::Oprava()
{
    plat::SqlQuery &query = m_form.ZQuery2();
    const int id = qRound(m_form.Dbf5().fieldByName(QStringLiteral("id")).asFloat());
    // Another workstation's open save holds the row: wait for it only a few seconds.
    m_form.ZConnection1().execute(
        QStringLiteral("set session innodb_lock_wait_timeout = %1").arg(kLockWaitSeconds));
    plat::SqlTransaction change(m_form.ZConnection1());
    query.close();
    query.clearParams();
    query.setSql(QStringLiteral("delete from dunra where id = :ID1"));
    query.setParam(QStringLiteral("ID1"), id);
    // No deleted row means that the id vanished since loading. Going on would add a second version
    // beside the one another workstation saved.
    if (query.execSql() == 0)
        return std::nullopt;
    const int newId = ZapisDunra();
    // Reached only when both the delete and the insert went through; an exception from ZapisDunra
    // leaves the method before the commit.
    change.commit();
    return newId;
}

int ApplicationEntry::Novy()
{
    plat::WaitCursor wait;
    return ZapisDunra();
}

// Writes the work record as a new row and returns its id. It serves both new applications and
// corrections, and starts no transaction itself; Oprava calls it inside its own.
int ApplicationEntry::ZapisDunra()
{
    plat::SqlQuery &query = m_form.ZQuery2();
    plat::SqlConnection &connection = m_form.ZConnection1();
    query.close();
    const InsertStatement statement =
        dunraInsert(m_form.Dbf5(), recordIdentifier(m_form.CisloPC(), m_clock()));
    // The dump shows the statement as the server receives it.
    const QString sent =
        plat::bindSqlParams(statement.lines.join(u'\n'), statement.params,
                            [&connection](const QVariant &value) { return connection.literal(value); });
    // Saved before the statement is run, so a statement that the server refuses can still be read
    // in the file.
    saveStringList(statementDumpFile(), sent.split(u'\n'));
    // The values are already written into the text as literals, so no parameters may be left over
    // from an earlier statement.
    query.clearParams();
    query.setSql(sent);
    query.execSql();
    query.close();
    return int(connection.lastInsertId());
}

// Closes the entry and goes back to the list. It serves the button as well as a finished save
// outside Centrum, where the row is already written and only the pane has to close.
void ApplicationEntry::suiButton16Click()
{
    TDsDbfTable &work = m_form.Dbf5();
    QVariantList key;
    // The key is read while the table is still open, to find the row again in the refreshed list.
    // With no open table it stays empty and the list isn't positioned.
    if (work.isActive())
        key = {work.fieldByName(QStringLiteral("ROK")).asString(),
               work.fieldByName(QStringLiteral("CISLO_PRIH")).asString()};
    // Unsaved changes are dropped.
    m_open = false;
    work.close();
    QSplitter *splitter = m_form.ui().OvcSplitter1;
    splitter->setSizes({splitter->height(), 0});
    setMenuItemsEnabled(true);
    m_tab.suiButton15()->setEnabled(true);
    m_form.UdelejSQL();
    if (!key.isEmpty())
        m_form.ZQuery1().locate(QStringLiteral("rok;cislo_prih"), key);
}

void ApplicationEntry::previousClick()
{
    m_form.ZQuery1().prior();
    // Called without an id, so it takes the row the list has just moved to. The work table is
    // rebuilt for it, and changes that were not saved do not carry over.
    CtiSQLOprava();
    m_form.Dbf5().edit();
}

void ApplicationEntry::nextClick()
{
    m_form.ZQuery1().next();
    CtiSQLOprava();
    // Loading leaves the table outside edit state; without this call isOpen() would be false and
    // the buttons and leave rules would ignore the user.
    m_form.Dbf5().edit();
}

void ApplicationEntry::lookUpPartner(int tag)
{
    // Set before the channel opens, since the choice made there comes back later through
    // takePartner, which reads the tag.
    m_partners.setTag(tag);
    m_partners.open(kPartnerChannelWidth);
}

void ApplicationEntry::lookUpSeedKind()
{
    m_seedKinds.open(kSeedKindChannelWidth);
}

// Copies the current row of the partner list into the party chosen by the tag. It is reached both
// from the channel and from leaving a code field, so the list may be closed or empty and the entry
// may no longer be open; nothing is copied then.
void ApplicationEntry::takePartner()
{
    const plat::DataSet &partners = m_form.DsMemTable1();
    plat::DataSet &work = m_form.Dbf5();
    if (!isOpen() || !partners.isActive() || partners.isEmpty())
        return;
    if (m_partners.tag() == 2) {
        copyField(partners, QStringLiteral("zadatel"), work, QStringLiteral("PODNIK"));
        copyField(partners, QStringLiteral("ico"), work, QStringLiteral("ICO"));
        copyField(partners, QStringLiteral("nazevpodni"), work, QStringLiteral("NAZEVPODNI"));
        copyField(partners, QStringLiteral("kodpar"), work, QStringLiteral("KODPAR"));
    } else if (m_partners.tag() == 1) {
        copyField(partners, QStringLiteral("ico"), work, QStringLiteral("MICO"));
        copyField(partners, QStringLiteral("nazevpodni"), work, QStringLiteral("MNOZITEL"));
    }
    m_partners.closeChannel();
}

// Copies the current row of the seed kind list by the same path as takePartner, but with one fixed
// set of fields, as there is only one target and no tag.
void ApplicationEntry::takeSeedKind()
{
    const plat::DataSet &kinds = m_form.DsMemTable33();
    plat::DataSet &work = m_form.Dbf5();
    if (!isOpen() || !kinds.isActive() || kinds.isEmpty())
        return;
    for (const char *name : {"NOMENKLA", "NAZEVOSIVA", "DRUH", "ODRUDA", "STUPEN", "NAZ_DRU", "NAZ_ODRU"})
        copyField(kinds, QString::fromLatin1(name), work, QString::fromLatin1(name));
    // Seed kinds are counted in kilograms on hectares whatever the list says.
    work.fieldByName(QStringLiteral("MJ")).setAsString(QStringLiteral("kg"));
    work.fieldByName(QStringLiteral("MJ_P")).setAsString(QStringLiteral("ha"));
    m_seedKinds.closeChannel();
}

} // namespace dunra
