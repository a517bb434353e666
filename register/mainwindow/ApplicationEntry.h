#pragma once
// Entry and correction of one application in the tab "  Přihláška porostu  ":
// the work table dunra.dbf (Dbf5) loaded from the list's current row, the
// look-ups in the two side channels, the computed fields, and the save to the
// SQL table `dunra` (a new row after a duplicate test, a correction as one
// transaction of delete and insert). The main window owns it and calls it
// from its menu, its list and the tab's buttons.

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace plat
{
class DataSet;
}

namespace dunra
{

class EntryTab;
class LookupChannel;
class TForm1;

class ApplicationEntry : public QObject
{
    Q_OBJECT

public:
    // The clock gives "now" for the dates and the record identifier.
    ApplicationEntry(TForm1 &form, std::function<QDateTime()> clock);

    // "N" new application, "O" correction; empty before the first.
    const QString &Rezim() const { return m_rezim; }
    // Whether the tab is out with the work table being edited.
    bool isOpen() const;

    void Novdoklad1Click();
    void Opravit1Click();
    void suiDBGrid1DblClick();
    void Tiskdokladu1Click();
    // Loads the row with the id (by default the list's current row) into the
    // work table as a correction; false when the server no longer has that row
    // (another workstation corrected or deleted it), the work record then empty.
    bool CtiSQLOprava(std::optional<int> id = std::nullopt);
    void OtevriDoklad();

    void suiButton15Click(); // "Zapsat"
    void suiButton16Click(); // "Zpět"
    void suiButton19Click(); // "Smazat text"
    void previousClick();
    void nextClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectControls();
    // Runs the action when the user leaves the control for another one of the window.
    void onLeave(QWidget *control, std::function<void()> action);
    // Opening failed: the list stays usable.
    void abandonOpening();
    void setMenuItemsEnabled(bool enabled);
    void disableMenuItems();
    void showModeControls();
    void showZrusena();
    void zrusenaClick(bool checked);

    std::optional<int> currentListId() const;
    // False when a row was asked for and the server has none with that id.
    bool loadWorkTable(std::optional<int> id);
    // The list refreshed and on the new version of its current row (same year,
    // number and applicant), whose id it gives; none when there is none.
    std::optional<int> findNewVersion();
    bool isDuplicate();
    // Delete and insert as one change: the new row's id, none when the old row was gone.
    std::optional<int> Oprava();
    int Novy();
    // Inserts the work record and gives the new row's id.
    int ZapisDunra();
    std::optional<double> coefficientSetting(const QString &key);

    // Locates the field's value on the key column of the code list and takes
    // the row over; warns with notFound ("%1" the value) when there is none.
    void lookUpOnLeave(const QString &fieldName, const QWidget *byHand, plat::DataSet &codeList,
                       const QString &key, void (ApplicationEntry::*take)(), const QString &notFound);
    void lookUpPartner(int tag);
    void lookUpSeedKind();
    void takePartner();
    void takeSeedKind();

    QDate today() const { return m_clock().date(); }

    TForm1 &m_form;
    EntryTab &m_tab;
    LookupChannel &m_partners;
    LookupChannel &m_seedKinds;
    std::function<QDateTime()> m_clock;
    QString m_rezim;
    // From OtevriDoklad to "Zpět"; the work table may be loaded without it ("Tisk dokladu").
    bool m_open = false;
    // "Tisk dokladu" as it was before an opening that may fail.
    bool m_printWasEnabled = false;
    QHash<QObject *, std::function<void()>> m_leaveActions;
    // A warning shown while leaving takes the focus; it must not run the action again.
    bool m_leaving = false;
};

} // namespace dunra
