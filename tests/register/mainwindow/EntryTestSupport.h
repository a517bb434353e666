#pragma once
// The register window with the entry's code lists in its data folder, a fixed
// clock and a scripted prompter, for the tests of entry and correction.

#include "dbf/components/DsDbfTable.h"
#include "platform/ui/ScriptedPrompter.h"
#include "register/mainwindow/dunrahla.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/register/support/RegisterTestSupport.h"

#include <QDateTime>
#include <QList>
#include <QVariantList>
#include <memory>

class QLineEdit;
class QWidget;

namespace dunra
{
class EntryTab;
}

namespace regtest
{

// The clock of the entry's tests: 3 May 2006, 14:05:09.
extern const QDateTime kEntryNow;

// Lays down a dBase table in the folder with the definitions and rows given.
void writeDbfTable(const QString &folder, const QString &name, const plat::FieldDefs &defs,
                   const QList<QVariantList> &rows);

// adresar.dbf: applicants A1 (12345678) and B2 (87654321).
void writePartners(const QString &folder);
// cenik.dbf: the seed kinds PSE-01 and JEC-02, counted in tonnes in the list.
void writeSeedKinds(const QString &folder);

class EntryWindow : public polnartest::SqlTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Settings of ./dunra.ini section TFmozno beyond those of every test.
    void setOwnSettings(const QStringList &keys);
    dunra::TForm1 &start();

    const dunra::TForm1Ui &ui() const { return m_form->ui(); }
    dunra::EntryTab &tab() const;
    TDsDbfTable &work() const { return m_form->Dbf5(); }
    QLineEdit *edit(const QString &fieldName) const;
    QString text(const QString &fieldName) const;
    double number(const QString &fieldName) const;
    bool entryShown() const;
    int rowCount();

    // Types into the edit as the user does, replacing its text, and leaves the focus there.
    void retype(QLineEdit *edit, const QString &text) const;
    void retype(const QString &fieldName, const QString &text) const { retype(edit(fieldName), text); }
    // Moves the focus, as Tab or a click does; the control left runs its rules.
    void focus(QWidget *widget) const;
    // An edit no rule watches, to leave others for.
    QLineEdit *quietEdit() const { return edit(QStringLiteral("UZN_LIST1")); }

    // Answers "OK" to the next prompts.
    void answerOk(int count = 1);
    QStringList promptTexts() const;

    std::unique_ptr<ProgramFolder> m_folder;
    plat::ScriptedPrompter m_prompter;
    plat::ScopedPrompter m_scopedPrompter{m_prompter};
    std::unique_ptr<dunra::TForm1> m_form;
    QStringList m_ownSettings;
};

} // namespace regtest
