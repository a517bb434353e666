// The editing rules every back end relies on.
#include "platform/error/EDatabaseError.h"
#include "tests/platform/data/ExpectError.h"
#include "tests/platform/data/TestDataSet.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace plat;

namespace
{

// Drives a TestDataSet through its states and checks the state, the current record and the stored
// rows after each step. Most tests use the fixture, which opens three partners with the cursor on
// Agro. There currentName() reads through the fields, so it sees a change before it is posted,
// while storedNames() reads the rows behind them; comparing the two tells a pending edit from a
// saved one. The filter tests build their own sets, because their filter has to be in place before
// open() runs it.
FieldDefs partnerDefs()
{
    FieldDefs defs;
    defs.add("ICO", FieldType::String, 10);
    defs.add("NAZEV", FieldType::String, 30);
    defs.add("KOD", FieldType::Integer);
    return defs;
}

// Built anew for each test, so every test starts in browse state on the first record and sees no
// rows changed by another.
class DataSetEditing : public ::testing::Test
{
protected:
    DataSetEditing() : data(partnerDefs(), {{"111", "Agro", 1}, {"222", "Bramko", 2}, {"333", "Cukrovar", 3}})
    {
        data.open();
    }

    QString currentName() const { return data.fieldByName("NAZEV").asString(); }
    QStringList storedNames() const
    {
        // Column 1 is NAZEV only by the order in partnerDefs(); a field added before it there
        // would shift this index.
        QStringList names;
        for (const QVariantList &row : data.rows())
            names.append(row[1].toString());
        return names;
    }

    TestDataSet data;
};

} // namespace

TEST_F(DataSetEditing, WritingOutsideEditOrInsertIsRefused)
{
    expectError([&] { data.fieldByName("NAZEV").setAsString("X"); }, "Dataset not in edit or insert mode");
    expectError([&] { data.post(); }, "Dataset not in edit or insert mode");
    EXPECT_EQ(currentName(), "Agro");
}

TEST_F(DataSetEditing, EditWhileEditingKeepsTheChangesMadeSoFar)
{
    data.edit();
    data.fieldByName("NAZEV").setAsString("Agrofert");
    // The second edit() must not load the record again, or "Agrofert" would be lost before post().
    data.edit();
    EXPECT_EQ(data.state(), DataSetState::Edit);
    EXPECT_EQ(currentName(), "Agrofert");
    data.post();
    EXPECT_EQ(storedNames(), (QStringList{"Agrofert", "Bramko", "Cukrovar"}));
}

TEST_F(DataSetEditing, CancelRestoresTheStoredRecord)
{
    // Moves off the first record, so that cancel() has to keep the position as well as bring back
    // the value.
    data.next();
    data.edit();
    data.fieldByName("NAZEV").setAsString("Zmeneno");
    data.cancel();
    EXPECT_EQ(data.state(), DataSetState::Browse);
    EXPECT_EQ(currentName(), "Bramko");
    EXPECT_EQ(storedNames(), (QStringList{"Agro", "Bramko", "Cukrovar"}));
}

TEST_F(DataSetEditing, CloseDiscardsPendingChanges)
{
    data.edit();
    data.fieldByName("NAZEV").setAsString("Neulozeno");
    data.close();
    EXPECT_EQ(data.state(), DataSetState::Inactive);
    // The fields go away with the closing, so they are fetched by name again after open(), which
    // starts on the first record.
    EXPECT_EQ(data.fieldCount(), 0);
    data.open();
    EXPECT_EQ(currentName(), "Agro");
}

TEST_F(DataSetEditing, AfterCloseRunsOnceTheDataSetIsClosed)
{
    int calls = 0;
    data.setAfterClose([&](DataSet &closed) {
        ++calls;
        EXPECT_FALSE(closed.isActive());
    });
    data.close();
    // The set is already inactive here, so the handler is not called a second time.
    data.close();
    EXPECT_EQ(calls, 1);
}

TEST_F(DataSetEditing, PostedAppendIsCurrentAndLast)
{
    data.append();
    EXPECT_EQ(data.state(), DataSetState::Insert);
    EXPECT_TRUE(data.fieldByName("NAZEV").isNull());
    data.fieldByName("NAZEV").setAsString("Druzstvo");
    data.post();
    EXPECT_EQ(currentName(), "Druzstvo");
    EXPECT_EQ(storedNames(), (QStringList{"Agro", "Bramko", "Cukrovar", "Druzstvo"}));
    // The new record is the last one, so next() raises eof and leaves the cursor on it instead of
    // moving past the end.
    data.next();
    EXPECT_TRUE(data.eof());
    EXPECT_EQ(currentName(), "Druzstvo");
}

TEST_F(DataSetEditing, PostedInsertGoesBeforeTheCurrentRecordAndIsCurrent)
{
    data.next();
    // With the cursor on Bramko the new row lands at index 1; next() from there reaches Bramko
    // again.
    data.insert();
    data.fieldByName("NAZEV").setAsString("Bobr");
    data.post();
    EXPECT_EQ(currentName(), "Bobr");
    EXPECT_EQ(storedNames(), (QStringList{"Agro", "Bobr", "Bramko", "Cukrovar"}));
    data.next();
    EXPECT_EQ(currentName(), "Bramko");
}

TEST_F(DataSetEditing, CancelledInsertLeavesTheFormerRecordCurrent)
{
    data.last();
    data.append();
    data.fieldByName("NAZEV").setAsString("Nic");
    data.cancel();
    EXPECT_EQ(currentName(), "Cukrovar");
    EXPECT_EQ(data.rows().size(), 3);
}

TEST_F(DataSetEditing, MovingAwayPostsAModifiedRecordAndDropsAnUntouchedInsert)
{
    data.edit();
    data.fieldByName("KOD").setAsInteger(10);
    // Leaving the record posts the edit without a call to post(): KOD of row 0 is 10 in the store
    // afterwards.
    data.next();
    EXPECT_EQ(data.rows()[0][2].toInt(), 10);

    // Nothing is written to this record, so first() drops it instead of storing a blank row.
    data.append();
    data.first();
    EXPECT_EQ(data.state(), DataSetState::Browse);
    EXPECT_EQ(data.rows().size(), 3);
}

TEST_F(DataSetEditing, EditOnAnEmptyDataSetInserts)
{
    TestDataSet empty(partnerDefs());
    empty.open();
    // With no record to edit, edit() goes to insert state, and post() adds a row where it would
    // otherwise replace one.
    empty.edit();
    EXPECT_EQ(empty.state(), DataSetState::Insert);
    empty.fieldByName("ICO").setAsString("999");
    empty.post();
    EXPECT_EQ(empty.recordCount(), 1);
    EXPECT_FALSE(empty.isEmpty());
}

TEST_F(DataSetEditing, DeleteMakesTheNextRecordCurrentOrTheNewLast)
{
    // Starts on Bramko. Deleting it makes Cukrovar current; deleting that leaves no next record,
    // so the cursor falls back to Agro; deleting Agro empties the set.
    data.next();
    data.deleteRecord();
    EXPECT_EQ(currentName(), "Cukrovar");
    data.deleteRecord();
    EXPECT_EQ(currentName(), "Agro");
    data.deleteRecord();
    EXPECT_TRUE(data.isEmpty());
    // An empty set is at both ends at once. Its fields can still be read and give null, but a
    // delete raises.
    EXPECT_TRUE(data.bof() && data.eof());
    EXPECT_TRUE(data.fieldByName("NAZEV").isNull());
    expectError([&] { data.deleteRecord(); }, "Cannot perform this operation on an empty dataset");
}

TEST_F(DataSetEditing, DeleteWhileInsertingOnlyCancels)
{
    data.insert();
    // What goes is the pending record; the three stored rows stay.
    data.deleteRecord();
    EXPECT_EQ(data.state(), DataSetState::Browse);
    EXPECT_EQ(data.rows().size(), 3);
}

TEST_F(DataSetEditing, ReadOnlyDataSetsAndFieldsRefuseChanges)
{
    data.fieldByName("KOD").setReadOnly(true);
    // A read-only field does not stop the record from being edited; the refusal comes with the
    // write to that field.
    data.edit();
    expectError([&] { data.fieldByName("KOD").setAsInteger(5); }, "Field 'KOD' cannot be modified");
    data.cancel();

    data.setReadOnly(true);
    expectError([&] { data.edit(); }, "Cannot modify a read-only dataset");
    expectError([&] { data.append(); }, "Cannot modify a read-only dataset");
    expectError([&] { data.deleteRecord(); }, "Cannot modify a read-only dataset");
    EXPECT_EQ(data.state(), DataSetState::Browse);
}

TEST_F(DataSetEditing, RequiredFieldMustHaveAValueToPost)
{
    Field &name = data.fieldByName("NAZEV");
    name.setRequired(true);
    name.setDisplayLabel("Název");
    data.append();
    // The check comes at post() and names the field by its display label. The insert stays
    // pending, so the value can be filled in and posted again.
    expectError([&] { data.post(); }, "Field 'Název' must have a value");
    EXPECT_EQ(data.state(), DataSetState::Insert);
    name.setAsString("Druzstvo");
    data.post();
    EXPECT_EQ(data.rows().size(), 4);
}

TEST_F(DataSetEditing, EmptyTextReadsBackAsNullWhereTheStoreCannotTellThem)
{
    data.edit();
    // By default an empty string is a value and not null; with setEmptyTextIsNull(true) the same
    // write reads back as null, even before a post.
    data.fieldByName("NAZEV").setAsString("");
    EXPECT_FALSE(data.fieldByName("NAZEV").isNull());

    TestDataSet blanks(partnerDefs(), {{"1", "A", 1}});
    blanks.setEmptyTextIsNull(true);
    blanks.open();
    blanks.edit();
    blanks.fieldByName("NAZEV").setAsString("");
    EXPECT_TRUE(blanks.fieldByName("NAZEV").isNull());
}

TEST_F(DataSetEditing, TextLongerThanItsFieldKeepsWhatFits)
{
    data.edit();
    // ICO has size 10, so the last two of these twelve characters are cut off without an error.
    data.fieldByName("ICO").setAsString("123456789012");
    EXPECT_EQ(data.fieldByName("ICO").asString(), "1234567890");
}

TEST(DataSetFilterState, FieldsReadTheRecordUnderTestAndCannotBeWritten)
{
    TestDataSet data(partnerDefs(), {{"1", "Agro", 1}, {"2", "Bramko", 2}, {"3", "Cukrovar", 3}});
    bool writeRefused = false;
    // Runs while open() looks for records, with the fields showing the record under test. The
    // refused write is caught here, as it would otherwise escape through open(). The result
    // rejects KOD 2, which leaves Agro and Cukrovar.
    data.setFilter([&](TestDataSet &set) {
        EXPECT_EQ(set.state(), DataSetState::Filter);
        try {
            set.fieldByName("KOD").setAsInteger(0);
        } catch (const EDatabaseError &) {
            writeRefused = true;
        }
        return set.fieldByName("KOD").asInteger() != 2;
    });
    data.open();
    EXPECT_EQ(data.state(), DataSetState::Browse);
    EXPECT_TRUE(writeRefused);
    QStringList seen;
    for (; !data.eof(); data.next())
        seen.append(data.fieldByName("NAZEV").asString());
    EXPECT_EQ(seen, (QStringList{"Agro", "Cukrovar"}));
}

TEST(DataSetFilterState, StateIsRestoredWhenTheTestThrows)
{
    TestDataSet data(partnerDefs(), {{"1", "Agro", 1}});
    // Throws in the middle of open(), which must pass the error on and end up inactive, not stuck
    // in the filter state.
    data.setFilter([](TestDataSet &) -> bool { throw EDatabaseError("filter failed"); });
    EXPECT_THROW(data.open(), EDatabaseError);
    EXPECT_EQ(data.state(), DataSetState::Inactive);
    data.setFilter({});
    data.open();
    EXPECT_EQ(data.state(), DataSetState::Browse);
    EXPECT_EQ(data.fieldByName("NAZEV").asString(), "Agro");
}
