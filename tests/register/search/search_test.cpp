// The search component and its dialog on memory tables: opening per search
// kind, the value list's prefix search and substring filter, the record
// following the chosen value, "převzít" and "storno", the keys, the default
// button and lookup fields.
#include "platform/data/DataSource.h"
#include "platform/error/EDatabaseError.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ScriptedPrompter.h"
#include "register/search/SearchValueList.h"
#include "tests/register/support/SearchTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace dunra
{
namespace
{

using plat::FieldType;
using searchtest::runSearch;
using searchtest::selectedRow;
using searchtest::selectedValue;
using searchtest::shownValues;
using searchtest::typeKey;
using searchtest::typeText;

// One field per way of treating a type: free text, whole number, decimal number, and a memo, which
// the search does not offer.
plat::FieldDefs partnerDefs()
{
    plat::FieldDefs defs;
    defs.add("NAZEV", FieldType::String, 30);
    defs.add("ICO", FieldType::String, 8);
    defs.add("POCET", FieldType::Integer);
    defs.add("CENA", FieldType::Float);
    defs.add("POZNAMKA", FieldType::Memo);
    return defs;
}

// ICO, POCET and CENA rise with the record number while the names stand in no order, so a number
// identifies its record: POCET 3 is HORÁKOVÁ. The mixed case and the accents feed the
// case-insensitive tests.
const QList<QVariantList> kPartners = {
    {"Novák", "111", 1, 1.5, "a"},     {"Šťastná", "222", 2, 2.5, "b"},
    {"HORÁKOVÁ", "333", 3, 3.5, "c"},  {"Dvořák", "444", 4, 4.5, "d"},
    {"Nováková", "555", 5, 5.5, "e"},  {"Řepková Marie", "666", 6, 6.5, "f"},
    {"paškovová", "777", 7, 7.5, "g"}, {"Beneš", "888", 8, 8.5, "h"},
};
// The names in record order, which is also how the value list shows them. The list does not sort.
const QStringList kPartnerNames = {"Novák",    "Šťastná",       "HORÁKOVÁ",  "Dvořák",
                                   "Nováková", "Řepková Marie", "paškovová", "Beneš"};

class Search : public ::testing::Test
{
protected:
    Search() : search(&owner)
    {
        searchtest::fill(table, partnerDefs(), kPartners);
        search.SetDataSet(&table);
    }

    plat::Field *field(const QString &name) const { return table.findField(name); }
    // Reads the field from the table's current record, which is how the tests see where the cursor
    // stands. Where names repeat, pass a field that tells the records apart.
    QString current(const QString &name = "NAZEV") const { return table.fieldByName(name).asString(); }
    // Sets the kind and opens the dialog on the start field. The steps run while it is open, and
    // the result tells whether it was shown and whether it was accepted.
    searchtest::SearchRun run(TSearchKind kind, plat::Field *start,
                              const std::function<void(TSearchForm2 &)> &steps)
    {
        search.SetSearchKind(kind);
        return runSearch(search, start, steps);
    }
    static int panelHeights(const TSearchForm2 &form)
    {
        return form.findChild<QFrame *>("PanelTop")->sizeHint().height() +
               form.findChild<QFrame *>("PanelBottom")->sizeHint().height();
    }

    QWidget owner;
    TDsMemTable table;
    TRaDBSearch search;
    plat::ScriptedPrompter prompter;
    plat::ScopedPrompter scopedPrompter{prompter};
    // Declared before the beep handler, whose lambda counts into it through the fixture.
    int beeps = 0;
    plat::ScopedBeepSound beepSound{[this] { ++beeps; }};
};

TEST_F(Search, OpeningPerKind)
{
    // A search kind with its field list and start field, followed by what the dialog must look
    // like on opening. startItem differs from start when the start field is not among the offered
    // ones.
    struct Case {
        const char *name;
        TSearchKind kind;
        QStringList fieldList;
        const char *start;
        QStringList offered;
        const char *startItem;
        bool showList;
        bool parts;
        QString templateText;
        QStringList values;
    };
    // The offer when no usable field list is given: each field of the table except the memo.
    const QStringList plainFields = {"NAZEV", "ICO", "POCET", "CENA"};
    const QList<Case> cases = {
        {"context", TSearchKind::skContext, {}, "NAZEV", plainFields, "NAZEV", true, true, "", kPartnerNames},
        {"extended",
         TSearchKind::skExtended,
         {},
         "ICO",
         plainFields,
         "ICO",
         true,
         false,
         "111",
         {"111", "222", "333", "444", "555", "666", "777", "888"}},
        {"normal", TSearchKind::skNormal, {}, "POCET", plainFields, "POCET", false, false, "", {}},
        {"list naming missing fields",
         TSearchKind::skNormal,
         {"CHYBI", "ICO", "NAZEV"},
         "NAZEV",
         {"ICO", "NAZEV"},
         "NAZEV",
         false,
         false,
         "",
         {}},
        {"list of missing fields only",
         TSearchKind::skNormal,
         {"CHYBI"},
         "ICO",
         plainFields,
         "ICO",
         false,
         false,
         "",
         {}},
        {"start field not offered",
         TSearchKind::skNormal,
         {},
         "POZNAMKA",
         plainFields,
         "NAZEV",
         false,
         false,
         "",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The component is shared by all cases, so the field list of the previous one has to go.
        search.Fields().Clear();
        for (const QString &name : c.fieldList)
            search.Fields().Add(name);
        // From the first record to the fourth, Dvořák. Storno must come back here, although
        // opening with the list shown moves the cursor to the first record.
        table.moveBy(3);
        const auto result = run(c.kind, field(c.start), [&](TSearchForm2 &form) {
            EXPECT_EQ(form.windowTitle(), "Hledat");
            QStringList offered;
            for (int i = 0; i < form.fieldCombo()->count(); ++i)
                offered.append(form.fieldCombo()->itemText(i));
            EXPECT_EQ(offered, c.offered);
            EXPECT_EQ(form.fieldCombo()->maxVisibleItems(), c.offered.size());
            EXPECT_EQ(form.currentField()->fieldName(), c.startItem);
            EXPECT_EQ(form.showListBox()->isChecked(), c.showList);
            EXPECT_EQ(form.partsBox()->isChecked(), c.parts);
            EXPECT_EQ(form.partsBox()->isVisible(), c.showList) << "only while the list is shown";
            EXPECT_EQ(form.valueList()->isVisible(), c.showList);
            EXPECT_EQ(form.templateEdit()->text(), c.templateText);
            EXPECT_EQ(shownValues(form), c.values);
            // The expected height is computed from the form's own font, size hints and frame
            // width, so the check does not depend on the platform's style. With the list hidden,
            // its ten item heights and its border drop out.
            const int itemHeight = form.fontMetrics().height() + 2;
            const int border = 2 * form.findChild<QFrame *>("PanelList")->frameWidth();
            EXPECT_EQ(form.height(), c.showList ? 10 * itemHeight + panelHeights(form) + border + 45
                                                : panelHeights(form) + 35);
            if (c.showList) {
                EXPECT_EQ(selectedRow(form), 0);
                EXPECT_EQ(current(), "Novák") << "the list starts on the first record";
            }
        });
        // The steps neither accept nor cancel, and a dialog that ends this way must count as not
        // accepted.
        EXPECT_TRUE(result.dialogShown);
        EXPECT_FALSE(result.accepted);
        EXPECT_EQ(current(), "Dvořák") << "storno went back";
        // moveBy is relative, so the next case has to start from the first record again.
        table.first();
    }
}

TEST_F(Search, NothingToSearchGivesNoDialog)
{
    // A memo and a picture are the only fields here, which leaves nothing to offer in the field
    // combo.
    TDsMemTable notes;
    plat::FieldDefs defs;
    defs.add("POZNAMKA", FieldType::Memo);
    defs.add("OBRAZEK", FieldType::Graphic);
    searchtest::fill(notes, defs, {{"a", QVariant()}});
    search.SetDataSet(&notes);
    // With no start field and nothing searchable the steps never run, so an empty lambda is
    // enough.
    const auto blobsOnly = run(TSearchKind::skContext, nullptr, [](TSearchForm2 &) {});
    EXPECT_FALSE(blobsOnly.dialogShown);
    EXPECT_FALSE(blobsOnly.accepted);

    notes.close();
    EXPECT_FALSE(run(TSearchKind::skContext, nullptr, [](TSearchForm2 &) {}).dialogShown) << "closed";

    {
        // Destroyed at the end of the block while still assigned to the component, which must drop
        // its pointer then instead of keeping a dangling one.
        TDsMemTable gone;
        search.SetDataSet(&gone);
    }
    EXPECT_EQ(search.DataSet(), nullptr) << "a data set destroyed is forgotten";
    EXPECT_FALSE(run(TSearchKind::skContext, nullptr, [](TSearchForm2 &) {}).dialogShown);
    EXPECT_FALSE(ShowSearchDialog(nullptr, {}, nullptr, TSearchKind::skContext, nullptr));
}

TEST_F(Search, SubstringFilterIgnoresCaseByCzechRules)
{
    // The text may stand anywhere in a value: "ová" keeps Novák as well as HORÁKOVÁ. An accented
    // letter is a letter of its own, so "ř" does not keep HORÁKOVÁ with its plain R.
    const struct {
        const char *typed;
        QStringList kept;
    } cases[] = {
        {"ová", {"Novák", "HORÁKOVÁ", "Nováková", "Řepková Marie", "paškovová"}},
        {"ŠŤ", {"Šťastná"}},
        {"š", {"Šťastná", "paškovová", "Beneš"}},
        {"ř", {"Dvořák", "Řepková Marie"}},
        {"xyz", {}},
    };
    run(TSearchKind::skContext, field("NAZEV"), [&](TSearchForm2 &form) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed);
            form.templateEdit()->setText(c.typed);
            EXPECT_EQ(shownValues(form), c.kept);
            EXPECT_EQ(form.templateEdit()->text(), c.typed) << "the template stays";
            // With nothing left there is no selected value to compare with.
            if (!c.kept.isEmpty()) {
                EXPECT_EQ(selectedValue(form), c.kept.first());
                EXPECT_EQ(current(), c.kept.first()) << "the record follows the selection";
            }
        }
        form.templateEdit()->setText("ová");
        // Without the parts option the template is no longer a filter. The list fills up again and
        // the template takes the first value, selected so that the next key typed replaces it.
        form.partsBox()->setChecked(false);
        EXPECT_EQ(shownValues(form), kPartnerNames);
        EXPECT_EQ(form.templateEdit()->text(), "Novák") << "the first item's text";
        EXPECT_EQ(selectedRow(form), 0);
        EXPECT_EQ(form.templateEdit()->selectedText(), "Novák");
    });
}

// The prefix search finds the first item in list order, so lists in the
// server's order, sorted case-sensitively or not sorted at all work too.
TEST_F(Search, PrefixSearchFindsTheFirstItemStartingWithTheText)
{
    // A value starting with the text wins, even behind one that sorts later: "B" passes over Zeta
    // and finds Bb. Failing that, the first value ordered after the text is taken, so "B" between
    // A and C gives C. In Czech order "ch" follows "h", which is why "ci" goes past Cena to Chata.
    // An empty text, or one beyond all values, selects nothing.
    const struct {
        const char *name;
        QStringList list;
        const char *typed;
        int found;
    } cases[] = {
        {"exact", {"A", "C"}, "A", 0},
        {"between", {"A", "C"}, "B", 1},
        {"after all", {"A", "C"}, "D", -1},
        {"empty text", {"A", "C"}, "", -1},
        {"other case", {"alfa", "Beta"}, "BE", 1},
        {"duplicates", {"A", "B", "B", "C"}, "B", 1},
        {"unsorted", {"Zeta", "Bb", "Ba", "Cc"}, "B", 1},
        {"case-sensitive order", {"Beta", "Cyril", "alfa"}, "al", 2},
        {"ch after h", {"Hora", "Chata", "Iva"}, "ch", 1},
        {"ch is not c", {"Cena", "Chata"}, "ci", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QVariantList> rows;
        for (const QString &text : c.list)
            rows.append({text});
        plat::FieldDefs defs;
        defs.add("NAZEV", FieldType::String, 20);
        // Refills the table the component already holds, so SetDataSet need not be called again.
        searchtest::fill(table, defs, rows);
        run(TSearchKind::skExtended, field("NAZEV"), [&](TSearchForm2 &form) {
            // Starting on the last item makes a find at row 0 a visible move, and fixes the record
            // expected when nothing is found.
            form.valueList()->setCurrentIndex(form.values()->index(int(c.list.size()) - 1));
            // Selecting the last item has put its text into the template. Clearing drops the
            // selection, so the search below cannot pass on a leftover row.
            form.templateEdit()->clear();
            form.templateEdit()->setText(c.typed);
            EXPECT_EQ(selectedRow(form), c.found);
            EXPECT_EQ(form.templateEdit()->text(), c.typed) << "typing never rewrites the template";
            if (c.found >= 0) {
                EXPECT_EQ(current(), c.list[c.found]);
            } else {
                EXPECT_EQ(current(), c.list.last()) << "no selection leaves the record where it was";
            }
        });
    }
}

TEST_F(Search, StornoGoesBackAndPrevzitKeepsTheChosenRecord)
{
    // Two records on from the first is HORÁKOVÁ, the place storno has to restore after two moves
    // in the list.
    table.moveBy(2);
    auto result = run(TSearchKind::skExtended, field("NAZEV"), [&](TSearchForm2 &form) {
        form.valueList()->setCurrentIndex(form.values()->index(4));
        EXPECT_EQ(current(), "Nováková");
        form.valueList()->setCurrentIndex(form.values()->index(6));
        EXPECT_EQ(current(), "paškovová");
        form.cancelButton()->click();
    });
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(current(), "HORÁKOVÁ");

    result = run(TSearchKind::skExtended, field("NAZEV"), [&](TSearchForm2 &form) {
        form.valueList()->setCurrentIndex(form.values()->index(5));
        form.okButton()->click();
    });
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(current(), "Řepková Marie");

    result = run(TSearchKind::skContext, field("NAZEV"), [&](TSearchForm2 &form) {
        // Escape is sent to the template, where the focus usually is, and must still reach the
        // dialog.
        typeKey(form.templateEdit(), Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(current(), "Řepková Marie") << "Escape is storno";

    // Raises the list's signal directly, so the outcome does not depend on item geometry or mouse
    // timing.
    result = run(TSearchKind::skExtended, field("NAZEV"),
                 [&](TSearchForm2 &form) { emit form.valueList()->doubleClicked(form.values()->index(7)); });
    EXPECT_TRUE(result.accepted) << "a double click is převzít";
}

TEST_F(Search, PrevzitWithoutTheListLocatesIgnoringCase)
{
    // The normal kind opens without the list, so typing moves no record. The table is searched
    // only when the value is taken, here by Enter through the default button.
    auto result = run(TSearchKind::skNormal, field("NAZEV"), [&](TSearchForm2 &form) {
        form.templateEdit()->setText("nováková");
        typeKey(form.templateEdit(), Qt::Key_Return);
    });
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(current(), "Nováková");
    EXPECT_EQ(beeps, 0);

    // Queued ahead, because the message about the missing value waits for an answer inside the
    // click.
    prompter.answer(0);
    result = run(TSearchKind::skNormal, field("POCET"), [&](TSearchForm2 &form) {
        form.templateEdit()->setText("99");
        form.okButton()->click();
        EXPECT_TRUE(form.isVisible()) << "the dialog stays open";
        EXPECT_EQ(beeps, 1);
        ASSERT_EQ(prompter.prompts().size(), 1u);
        EXPECT_EQ(prompter.prompts()[0].text, "Record not found.");
        EXPECT_EQ(prompter.prompts()[0].icon, plat::PromptIcon::Stop);
        // A failed attempt leaves the dialog usable: 99 is no POCET, while 3 is the third record
        // and closes it.
        form.templateEdit()->setText("3");
        form.okButton()->click();
    });
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(current(), "HORÁKOVÁ");
}

// Page and arrow keys typed anywhere but the field combo move in the value list.
TEST_F(Search, KeysMoveInTheListFromAnyControl)
{
    QList<QVariantList> rows;
    // Two digits with a leading zero make text order equal row order, from "Hodnota 00" to
    // "Hodnota 39".
    for (int i = 0; i < 40; ++i)
        rows.append({QString("Hodnota %1").arg(i, 2, 10, QChar('0'))});
    plat::FieldDefs defs;
    defs.add("NAZEV", FieldType::String, 20);
    searchtest::fill(table, defs, rows);
    const auto value = [](int i) { return QString("Hodnota %1").arg(i, 2, 10, QChar('0')); };

    run(TSearchKind::skExtended, field("NAZEV"), [&](TSearchForm2 &form) {
        // The cases form one sequence, each starting on the row the previous one left: 0, 1, 2, 1,
        // a page on, 39, 0, a page on, one further. Changing their order changes the expected
        // rows.
        const struct {
            const char *name;
            QWidget *control;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            // A value of 0 or more is the exact row, -2 means more than one row further, and -3
            // means exactly one row further.
            int row;
        } cases[] = {
            {"down in the template", form.templateEdit(), Qt::Key_Down, Qt::NoModifier, 1},
            {"down on a button", form.okButton(), Qt::Key_Down, Qt::NoModifier, 2},
            {"up on a check box", form.showListBox(), Qt::Key_Up, Qt::NoModifier, 1},
            {"page down", form.templateEdit(), Qt::Key_PageDown, Qt::NoModifier, -2},
            {"ctrl page down is end", form.templateEdit(), Qt::Key_PageDown, Qt::ControlModifier, 39},
            {"ctrl page up is home", form.cancelButton(), Qt::Key_PageUp, Qt::ControlModifier, 0},
            {"ctrl shift page down is a page", form.templateEdit(), Qt::Key_PageDown,
             Qt::ControlModifier | Qt::ShiftModifier, -2},
            {"in the list itself", form.valueList(), Qt::Key_Down, Qt::NoModifier, -3},
        };
        int previous = 0;
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            typeKey(c.control, c.key, c.modifiers);
            const int row = selectedRow(form);
            if (c.row == -2) {
                // How many rows make a page depends on the font and the list's height, so only a
                // move of more than one row is required.
                EXPECT_GT(row, previous + 1) << "a page on";
            } else if (c.row == -3) {
                EXPECT_EQ(row, previous + 1);
            } else {
                EXPECT_EQ(row, c.row);
            }
            EXPECT_EQ(form.templateEdit()->text(), value(row));
            EXPECT_EQ(form.templateEdit()->selectedText(), value(row));
            EXPECT_EQ(current(), value(row));
            // Kept for the relative cases and for the field combo check after the loop.
            previous = row;
        }
        typeKey(form.fieldCombo(), Qt::Key_Down);
        EXPECT_EQ(selectedRow(form), previous) << "the field combo keeps its keys";

        // The option goes on before the text is set, so that "3" filters instead of searching by
        // prefix. The rows left begin with 03 and 13, and one step down from the first gives 13.
        form.partsBox()->setChecked(true);
        form.templateEdit()->setText("3");
        typeKey(form.templateEdit(), Qt::Key_Down);
        EXPECT_EQ(selectedValue(form), value(13));
        EXPECT_EQ(form.templateEdit()->text(), "3") << "with hledat i části the template stays";
    });
}

// The template takes a value's text without searching for it again, which
// would jump back to the first of equal values.
TEST_F(Search, MovingOntoAnEqualValueStaysThere)
{
    plat::FieldDefs defs;
    defs.add("NAZEV", FieldType::String, 20);
    defs.add("ICO", FieldType::String, 8);
    // The last two records share their name and differ in ICO, which alone shows which of them is
    // current.
    searchtest::fill(table, defs, {{"Beneš", "1"}, {"Novák", "2"}, {"Šimek", "3"}, {"Šimek", "4"}});
    run(TSearchKind::skExtended, field("NAZEV"), [&](TSearchForm2 &form) {
        // Ctrl with Page Down jumps to the last row. Searching again for "Šimek" would land on row
        // 2 with ICO 3.
        typeKey(form.templateEdit(), Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(selectedRow(form), 3);
        EXPECT_EQ(form.templateEdit()->text(), "Šimek");
        EXPECT_EQ(current("ICO"), "4");
    });
}

TEST_F(Search, TemplateRefusesWhatTheFieldDoesNotTake)
{
    // Each refused character is dropped with one beep and the rest goes on: "-12a,5" loses the
    // letter and the comma and becomes "-125". The decimal field takes a sign, a comma and an
    // exponent but no point, so "2.5e1" becomes "25e1".
    const struct {
        const char *field;
        const char *typed;
        const char *kept;
        int beeps;
    } cases[] = {
        {"POCET", "-12a,5", "-125", 2},
        {"CENA", "+1,5E3x", "+1,5E3", 1},
        {"CENA", "2.5e1", "25e1", 1},
        {"NAZEV", "Ab1,-", "Ab1,-", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        beeps = 0;
        run(TSearchKind::skNormal, field(c.field), [&](TSearchForm2 &form) {
            // The text is typed rather than set, because the refusal acts on key input.
            typeText(form.templateEdit(), c.typed);
            EXPECT_EQ(form.templateEdit()->text(), c.kept);
            EXPECT_EQ(beeps, c.beeps);
        });
    }

    run(TSearchKind::skContext, field("NAZEV"), [&](TSearchForm2 &form) {
        beeps = 0;
        // No partner's name contains a q, so the first key already empties the list. Further
        // characters could not bring a value back and are swallowed without a beep, unlike those
        // the field type refuses. Backspace has to keep working as the way out.
        typeText(form.templateEdit(), "q");
        EXPECT_TRUE(shownValues(form).isEmpty());
        typeText(form.templateEdit(), "yz");
        EXPECT_EQ(form.templateEdit()->text(), "q") << "an empty list takes no more characters";
        typeKey(form.templateEdit(), Qt::Key_Backspace);
        EXPECT_EQ(shownValues(form), kPartnerNames) << "the user can still take text back";
        EXPECT_EQ(beeps, 0);
    });
}

TEST_F(Search, EnterInTheFieldComboGoesToTheTemplate)
{
    // The focus checks below need a window that can become active, so the owner is shown first.
    owner.show();
    const auto result = run(TSearchKind::skExtended, field("NAZEV"), [&](TSearchForm2 &form) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.fieldCombo()->setFocus();
        // Enter in the combo must not press the default button, although that button is ready: it
        // only moves the focus. The second Enter, in the template, accepts.
        typeKey(form.fieldCombo(), Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.templateEdit()->hasFocus());
        EXPECT_TRUE(form.okButton()->isDefault());
        typeKey(form.templateEdit(), Qt::Key_Return);
    });
    EXPECT_TRUE(result.accepted) << "then Enter takes the value";
}

TEST_F(Search, DefaultButtonRule)
{
    // Without the list the button is the default whatever is typed. With the list, the template
    // must equal the selected value: "Ben" selects Beneš but is not yet its full text. When
    // searching parts, a selected value is enough, since the template is only a fragment of it.
    const struct {
        const char *name;
        TSearchKind kind;
        const char *typed;
        bool isDefault;
    } cases[] = {
        {"without the list", TSearchKind::skNormal, "beneš", true},
        {"the template is the selected value", TSearchKind::skExtended, "Beneš", true},
        {"a prefix of the selected value", TSearchKind::skExtended, "Ben", false},
        {"nothing selected", TSearchKind::skExtended, "Zzz", false},
        {"parts: a value selected", TSearchKind::skContext, "ák", true},
        {"parts: nothing left", TSearchKind::skContext, "xyz", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = run(c.kind, field("NAZEV"), [&](TSearchForm2 &form) {
            form.templateEdit()->setText(c.typed);
            EXPECT_EQ(form.okButton()->isDefault(), c.isDefault);
            EXPECT_FALSE(form.cancelButton()->isDefault());
            // Enter acts through the default button, so the outcome must match the rule: accepted
            // when the button is the default, otherwise no effect.
            typeKey(form.templateEdit(), Qt::Key_Return);
            if (!c.isDefault) {
                EXPECT_TRUE(form.isVisible()) << "Enter does nothing";
            }
        });
        EXPECT_EQ(result.accepted, c.isDefault);
    }
}

TEST_F(Search, FieldChangeWalksTheNewField)
{
    // A listener on the table counts change notices. Filling the value list walks all records, and
    // the listener must not be told about each step.
    plat::DataSource source(&table);
    int changes = 0;
    QObject::connect(&source, &plat::DataSource::dataSetChanged, [&changes] { ++changes; });
    run(TSearchKind::skExtended, field("NAZEV"), [&](TSearchForm2 &form) {
        form.valueList()->setCurrentIndex(form.values()->index(3));
        // Opening and selecting have raised notices of their own, so counting starts just before
        // the field change.
        changes = 0;
        form.fieldCombo()->setCurrentIndex(form.fieldCombo()->findText("ICO"));
        EXPECT_EQ(form.currentField()->fieldName(), "ICO");
        EXPECT_EQ(shownValues(form).mid(0, 3), (QStringList{"111", "222", "333"}));
        EXPECT_EQ(form.templateEdit()->text(), "111");
        EXPECT_EQ(current(), "Novák") << "back on the first record";
        EXPECT_EQ(changes, 1) << "one walk, told once when it ended";
    });

    // A value the field shows through its own handler cannot be located by
    // its text: the list is forced on, and the field change walks just once.
    field("ICO")->setOnGetText([](const plat::Field &f, bool) { return "IČO " + f.asString(); });
    // Opens on NAZEV, which has no handler, so the check box is still free. Changing to ICO
    // switches the list on and locks the box.
    run(TSearchKind::skNormal, field("NAZEV"), [&](TSearchForm2 &form) {
        EXPECT_TRUE(form.showListBox()->isEnabled());
        changes = 0;
        form.fieldCombo()->setCurrentIndex(form.fieldCombo()->findText("ICO"));
        EXPECT_TRUE(form.showListBox()->isChecked());
        EXPECT_FALSE(form.showListBox()->isEnabled());
        EXPECT_TRUE(form.valueList()->isVisible());
        EXPECT_TRUE(form.partsBox()->isVisible());
        // The values are the handler's texts, not the stored "111".
        EXPECT_EQ(shownValues(form).first(), "IČO 111");
        EXPECT_EQ(changes, 1);
    });
}

// A lookup field: applications naming their species by code.
class LookupSearch : public Search
{
protected:
    // Each application carries a species code in DRUH, and the name comes from the species table:
    // A1 has 3, Řepka; A2 has 1, Pšenice; A3 has 2, Ječmen.
    LookupSearch()
    {
        plat::FieldDefs speciesDefs;
        speciesDefs.add("KOD", FieldType::Integer);
        speciesDefs.add("NAZEV", FieldType::String, 20);
        searchtest::fill(species, speciesDefs, {{1, "Pšenice"}, {2, "Ječmen"}, {3, "Řepka"}});

        plat::FieldDefs defs;
        defs.add("CISLO", FieldType::String, 5);
        defs.add("DRUH", FieldType::Integer);
        // Added before the table is filled. Its own type is Integer although the text it shows is
        // a string, a difference the template test depends on.
        applications.addLookupField(plat::FieldDef{"NAZEV_DRUHU", FieldType::Integer, 0});
        searchtest::fill(applications, defs, {{"A1", 3}, {"A2", 1}, {"A3", 2}});
        // CISLO is a data field with the same lookup settings. They have no effect on its text
        // until a test gives it the lookup handler.
        for (const char *name : {"NAZEV_DRUHU", "CISLO"}) {
            plat::Field &f = applications.fieldByName(name);
            f.setKeyFields("DRUH");
            f.setLookupDataSet(&species);
            f.setLookupKeyFields("KOD");
            f.setLookupResultField("NAZEV");
        }
        // Takes the place of the partner table set by the base class. Both tables here are
        // destroyed before the component, which forgets a data set that goes away.
        search.SetDataSet(&applications);
    }

    plat::Field &lookupField() const { return applications.fieldByName("NAZEV_DRUHU"); }

    TDsMemTable species;
    TDsMemTable applications;
};

TEST_F(LookupSearch, LookupFieldGetText)
{
    // The current record is A1 with DRUH 3, the key each expectation below starts from.
    plat::Field &field = lookupField();
    EXPECT_EQ(LookupFieldGetText(field, false), "Řepka");
    EXPECT_EQ(LookupFieldGetText(field, true), "Řepka");
    // An unknown key field leaves no key to fall back on, so the result is empty. With a known key
    // and no usable lookup table the key itself is returned.
    field.setKeyFields("CHYBI");
    EXPECT_EQ(LookupFieldGetText(field, false), "") << "no key field";
    field.setKeyFields("DRUH");
    species.close();
    EXPECT_EQ(LookupFieldGetText(field, false), "3") << "the raw key while the lookup is closed";
    field.setLookupDataSet(nullptr);
    EXPECT_EQ(LookupFieldGetText(field, false), "3");

    // Tells this very handler from any other function and from an unset one. The dialog needs the
    // distinction because a field with a foreign handler gets the list forced on.
    EXPECT_TRUE(isLookupFieldGetText(LookupFieldGetText));
    EXPECT_FALSE(isLookupFieldGetText([](const plat::Field &, bool) { return QString(); }));
    EXPECT_FALSE(isLookupFieldGetText({}));
}

TEST_F(LookupSearch, ListShowsLookedUpTextsAndTheFieldStaysPlain)
{
    // A data field showing the lookup's text through the handler is searched like a plain one.
    applications.fieldByName("CISLO").setOnGetText(LookupFieldGetText);
    run(TSearchKind::skNormal, &applications.fieldByName("CISLO"), [&](TSearchForm2 &form) {
        // The box stays free here, whereas a handler of another kind would lock it.
        EXPECT_TRUE(form.showListBox()->isEnabled());
        EXPECT_FALSE(form.showListBox()->isChecked());
        form.showListBox()->setChecked(true);
        // The species follow the order of the applications, 3, 1, 2, and not that of the species
        // table.
        EXPECT_EQ(shownValues(form), (QStringList{"Řepka", "Pšenice", "Ječmen"}));
    });
}

TEST_F(LookupSearch, PrevzitFindsTheTextAmongTheLookupsResults)
{
    auto result = run(TSearchKind::skNormal, &lookupField(), [&](TSearchForm2 &form) {
        // The text is matched without regard to case among the species names. Ječmen has code 2,
        // and the application with DRUH 2 is A3.
        form.templateEdit()->setText("JEČMEN");
        form.okButton()->click();
    });
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(applications.fieldByName("CISLO").asString(), "A3");
    EXPECT_EQ(species.fieldByName("KOD").asInteger(), 1) << "the lookup data set did not move";

    prompter.answer(0);
    result = run(TSearchKind::skNormal, &lookupField(), [&](TSearchForm2 &form) {
        // No species has this name, so there is no code to look for among the applications.
        form.templateEdit()->setText("Oves");
        form.okButton()->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(beeps, 1);
    });
    // After the message the dialog was left without a second attempt, which counts as not
    // accepted.
    EXPECT_FALSE(result.accepted);
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, "Record not found.");
}

// The lookup field is a number but takes what its result field takes: text.
TEST_F(LookupSearch, TemplateTakesWhatTheResultFieldTakes)
{
    run(TSearchKind::skNormal, &lookupField(), [&](TSearchForm2 &form) {
        // By its own Integer type the field would refuse each of these letters with a beep. It
        // takes them because NAZEV, its result field, is a string.
        typeText(form.templateEdit(), "Rep");
        EXPECT_EQ(form.templateEdit()->text(), "Rep");
        EXPECT_EQ(beeps, 0);
    });
}

} // namespace
} // namespace dunra
