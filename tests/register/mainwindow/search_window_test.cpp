// The register's searches: the list's popup item and title click on the list
// query from the server, and a side grid's title click on a memory table.
#include "platform/data/widgets/DataSetTableModel.h"
#include "platform/sql/SqlQuery.h"
#include "platform/text/DayNumber.h"
#include "platform/ui/FormStorage.h"
#include "platform/ui/ScriptedPrompter.h"
#include "register/entry/LookupChannel.h"
#include "register/list/ListGrid.h"
#include "register/mainwindow/dunrahla.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/register/support/RegisterTestSupport.h"
#include "tests/register/support/SearchTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace dunra
{
namespace
{

using searchtest::selectedValue;
using searchtest::shownValues;
using searchtest::whileSearching;

// Every test starts from a freshly shown main window on the test database, with its own program
// folder and the same five applications. m_scopedPrompter is declared after m_prompter because it
// is built from it, and the window is declared last so that it never outlives the members it was
// started with.
class RegisterSearch : public polnartest::SqlTest
{
protected:
    void SetUp() override
    {
        SqlTest::SetUp();
        // Test mode makes QStandardPaths hand out separate test locations, so it comes before the
        // removal of the form storage, whose leftovers could otherwise carry window state from one
        // test into the next.
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(plat::FormStorage::defaultFileName());
        m_folder = std::make_unique<regtest::ProgramFolder>();
        // Both files must be in place before the window is constructed, since it takes its log-on
        // and settings from them at start.
        m_folder->writeFile("../Polnar05.ini", regtest::logOnLines(db()));
        // The version check has to be switched off by an explicit "False"; with the key missing it
        // counts as on.
        m_folder->writeFile("dunra.ini", {"[TFmozno]", "suiCheckBoxTestVerze_Checked=False"});
        // The names are deliberately unsorted and mix capitals, small letters and Czech accents.
        // Unsorted, "Šimek" is in row 3 and "Cyril" in row 2; sorted, "Cyril" is in row 3 and
        // "Šimek" in row 4.
        for (const char *name : {"Beneš", "adam", "Cyril", "Šimek", "Bára"})
            regtest::insertApplication(
                db(), {{"NAZEVPODNI", name}, {"ROK", "2006"}, {"ZRUSENA", plat::zeroDate()}});
        // No updater: the day's first start goes on without one.
        m_form = std::make_unique<TForm1>(StartupOptions{0, m_folder->filePath("../none"), {}});
        m_form->show();
    }

    void TearDown() override
    {
        // The window goes first, while its program folder still exists; test mode ends last.
        m_form.reset();
        m_folder.reset();
        QStandardPaths::setTestModeEnabled(false);
    }

    ListGrid &grid() const { return *m_form->ui().suiDBGrid1; }
    // Compares the field name exactly, letter case included, and gives -1 when no column shows it.
    int column(const QString &fieldName) const
    {
        for (int c = 0; c < grid().dataModel()->columnCount(); ++c) {
            if (grid().dataModel()->columnFieldName(c) == fieldName)
                return c;
        }
        return -1;
    }
    // Reads the query's record rather than the grid's cell, so a test can check separately that
    // the data and the selection moved together.
    QString currentName() const { return m_form->ZQuery1().fieldByName("NAZEVPODNI").asString(); }

    std::unique_ptr<regtest::ProgramFolder> m_folder;
    plat::ScriptedPrompter m_prompter;
    plat::ScopedPrompter m_scopedPrompter{m_prompter};
    std::unique_ptr<TForm1> m_form;
};

TEST_F(RegisterSearch, PopupItemSearchesTheSelectedColumnAndMovesTheGrid)
{
    ASSERT_TRUE(m_form->ui().Hledatpihlkuvseznamu1->isEnabled());
    // The current column picks the searched field, and row 1 ("adam") is not the row looked for,
    // so the later move to row 3 is a real one.
    grid().setCurrentIndex(grid().dataModel()->index(1, column("NAZEVPODNI")));
    const bool shown = whileSearching(
        [&] { m_form->ui().Hledatpihlkuvseznamu1->trigger(); },
        [&](TSearchForm2 &form) {
            EXPECT_EQ(form.currentField()->fieldName(), "NAZEVPODNI");
            EXPECT_TRUE(form.showListBox()->isChecked());
            EXPECT_TRUE(form.partsBox()->isChecked());
            EXPECT_EQ(form.templateEdit()->text(), "");
            EXPECT_EQ(shownValues(form), (QStringList{"Beneš", "adam", "Cyril", "Šimek", "Bára"}))
                << "the server's order";
            // "IME" sits inside "Šimek", so it is found only when parts of a value match and
            // letter case is ignored.
            form.templateEdit()->setText("IME");
            EXPECT_EQ(selectedValue(form), "Šimek");
            form.okButton()->click();
        });
    EXPECT_TRUE(shown);
    EXPECT_EQ(currentName(), "Šimek");
    // The popup item does not sort, so the found record keeps its place as the fourth inserted,
    // counting from 0.
    EXPECT_EQ(grid().dataModel()->currentRow(), 3);
    EXPECT_EQ(grid().currentIndex().row(), 3);
    EXPECT_EQ(grid().currentIndex().column(), column("NAZEVPODNI"));
    EXPECT_TRUE(m_prompter.prompts().empty());
}

TEST_F(RegisterSearch, TitleClickSortsThenSearchesThatColumn)
{
    // The current cell is in another column, which shows that the clicked title and not the
    // selection decides the field. The record is "Cyril", the one the sort has to hold on to.
    grid().setCurrentIndex(grid().dataModel()->index(2, column("ROK")));
    const bool shown = whileSearching(
        [&] { emit grid().titleClicked("NAZEVPODNI"); },
        [&](TSearchForm2 &form) {
            EXPECT_EQ(form.currentField()->fieldName(), "NAZEVPODNI");
            EXPECT_EQ(shownValues(form), (QStringList{"adam", "Bára", "Beneš", "Cyril", "Šimek"}));
            // With parts off a value must begin with the typed text. The "š" typed below therefore
            // passes over "Beneš", which ends in it and stands earlier in the list, and reaches
            // "Šimek".
            form.partsBox()->setChecked(false);
            form.templateEdit()->setText("be");
            EXPECT_EQ(selectedValue(form), "Beneš");
            EXPECT_EQ(grid().currentIndex().row(), 2) << "the grid follows while the dialog is up";
            form.templateEdit()->setText("š");
            EXPECT_EQ(currentName(), "Šimek");
            form.cancelButton()->click();
        });
    EXPECT_TRUE(shown);
    EXPECT_EQ(m_form->ZQuery1().sortedFields(), "NAZEVPODNI");
    // The search had moved the record to "Beneš" and then "Šimek". Cancelling returns to "Cyril",
    // which the sort carried from row 2 to row 3.
    EXPECT_EQ(currentName(), "Cyril") << "storno goes back to where the sort left the record";
    EXPECT_EQ(grid().currentIndex().row(), 3);
}

TEST_F(RegisterSearch, ClosedListGivesNoDialog)
{
    // With the query closed neither way in may open the dialog, and the empty prompter shows that
    // no message replaces it.
    m_form->ZQuery1().close();
    EXPECT_FALSE(
        whileSearching([&] { m_form->ui().Hledatpihlkuvseznamu1->trigger(); }, [](TSearchForm2 &) {}));
    EXPECT_FALSE(whileSearching([&] { emit grid().titleClicked("NAZEVPODNI"); }, [](TSearchForm2 &) {}));
    EXPECT_TRUE(m_prompter.prompts().empty());
}

// Partners sort ignoring case, species by case; the search then follows the sort.
TEST_F(RegisterSearch, SideGridTitleClickSortsTheMemoryTableAndSearches)
{
    plat::FieldDefs defs;
    defs.add("nazevpodni", plat::FieldType::String, 30);
    // "Alfa" comes before "alfa" and "beta" before "Beta", so a sort ignoring case must leave
    // these equal pairs in this order, while a sort by case must swap the first pair.
    const QList<QVariantList> rows = {{"beta"}, {"Alfa"}, {"Cyril"}, {"alfa"}, {"Beta"}};
    const struct {
        bool caseInsensitive;
        QStringList order;
        const char *typed;
        const char *found;
    } cases[] = {
        {true, {"Alfa", "alfa", "beta", "Beta", "Cyril"}, "B", "beta"},
        // Small letters before capitals by Czech rules.
        {false, {"alfa", "Alfa", "beta", "Beta", "Cyril"}, "B", "beta"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caseInsensitive);
        // The table lives for one pass only, while the window and its search component live on.
        // The component must let go of the table when it is destroyed, which the check after the
        // loop relies on.
        TDsMemTable table;
        searchtest::fill(table, defs, rows);
        const bool shown =
            whileSearching([&] { m_form->searchCodeList(table, "nazevpodni", c.caseInsensitive); },
                           [&](TSearchForm2 &form) {
                               EXPECT_EQ(shownValues(form), c.order);
                               form.partsBox()->setChecked(false);
                               form.templateEdit()->setText(c.typed);
                               form.okButton()->click();
                           });
        EXPECT_TRUE(shown);
        // In the second case "Beta" begins with exactly the typed "B", yet "beta" is found,
        // because the search ignores letter case under either sort.
        EXPECT_EQ(table.fieldByName("nazevpodni").asString(), c.found);
        EXPECT_EQ(m_form->RaDBSearch1().DataSet(), &table);
    }
    EXPECT_EQ(m_form->RaDBSearch1().DataSet(), nullptr) << "the tables are gone";
}

// A click on a side grid's column title sorts that channel's code list and
// opens the search on the column's field.
TEST_F(RegisterSearch, SideGridTitleClickInTheWindowSearchesItsCodeList)
{
    const QList<QVariantList> rows = {{"beta"}, {"Alfa"}, {"alfa"}};
    // The tables are held by reference because they belong to the window; the loop fills, searches
    // and closes the window's own tables, not copies.
    const struct {
        LookupChannel *channel;
        TDsMemTable &table;
        QString field;
        QStringList order;
    } cases[] = {
        {m_form->ui().partnerChannel, m_form->DsMemTable1(), "nazevpodni", {"Alfa", "alfa", "beta"}},
        {m_form->ui().speciesChannel, m_form->DsMemTable33(), "NAZEVOSIVA", {"alfa", "Alfa", "beta"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        plat::FieldDefs defs;
        defs.add(c.field, plat::FieldType::String, 30);
        searchtest::fill(c.table, defs, rows);
        const LookupGrid *grid = c.channel->grid();
        int column = -1;
        // Field names are compared without regard to letter case here, unlike in column(). If
        // nothing matches, column stays -1 and the test stops before clicking a section that does
        // not exist.
        for (int i = 0; i < grid->dataModel()->columnCount(); ++i)
            if (grid->dataModel()->columnFieldName(i).compare(c.field, Qt::CaseInsensitive) == 0)
                column = i;
        ASSERT_GE(column, 0) << "the grid shows the field";
        // Emitting the header's own signal takes the whole route of a real click, where the
        // previous test calls searchCodeList() directly and passes the sort flag itself.
        const bool shown = whileSearching([&] { emit grid->horizontalHeader()->sectionClicked(column); },
                                          [&](TSearchForm2 &form) {
                                              EXPECT_EQ(form.currentField()->fieldName(), c.field);
                                              EXPECT_EQ(shownValues(form), c.order);
                                              form.cancelButton()->click();
                                          });
        EXPECT_TRUE(shown);
        EXPECT_EQ(m_form->RaDBSearch1().DataSet(), &c.table);
        c.table.close();
    }
}

} // namespace
} // namespace dunra
