// Field definitions and handing them from one data set to another.
#include "platform/error/EDatabaseError.h"
#include "tests/platform/data/TestDataSet.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace plat;

namespace
{

// Checks the list of field definitions by itself and then as it passes between data sets. A set
// takes definitions through setFieldDefs() while closed, makes its fields from them in open(), and
// can fetch its own with updateFieldDefs() without opening.
FieldDefs queryDefs()
{
    FieldDefs defs;
    defs.add("ROK", FieldType::String, 4);
    defs.add("VYMERA", FieldType::Float);
    FieldDef date{"DATUM", FieldType::Date, 0, 0, true, false};
    defs.add(date);
    return defs;
}

// A back end whose definitions come from what was assigned, as a memory table's do.
class AssignedDefsDataSet : public TestDataSet
{
public:
    AssignedDefsDataSet() : TestDataSet(FieldDefs()) {}

protected:
    // Neither defines fields nor loads rows, so whatever the opened set has must come from
    // setFieldDefs().
    void internalOpen() override {}
};

} // namespace

TEST(FieldDefinitions, NamesAreUniqueIgnoringCase)
{
    FieldDefs defs = queryDefs();
    EXPECT_EQ(defs.indexOf("vymera"), 1);
    EXPECT_EQ(defs.find("Datum")->type, FieldType::Date);
    EXPECT_EQ(defs.find("X"), nullptr);
    try {
        // Differs from "ROK" in case alone and is refused; the list keeps its three entries.
        defs.add("rok", FieldType::Integer);
        ADD_FAILURE();
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(error.message(), "Duplicate field name 'rok'");
    }
    EXPECT_EQ(defs.count(), 3);
    // Later definitions move up, so an index kept from before a removal no longer fits.
    defs.removeAt(0);
    EXPECT_EQ(defs.at(0).name, "VYMERA");
}

TEST(FieldDefinitions, AssignedFromAnotherDataSetTheyMakeItsFields)
{
    TestDataSet query(queryDefs(), {{"2006", 1.5, QVariant()}});
    query.open();
    AssignedDefsDataSet table;
    // Hands over the definitions but not the rows: the query has one record, the table opens
    // empty.
    table.setFieldDefs(query.fieldDefs());
    EXPECT_EQ(table.fieldDefs(), query.fieldDefs());
    table.open();
    ASSERT_EQ(table.fieldCount(), 3);
    EXPECT_EQ(table.field(1).fieldName(), "VYMERA");
    EXPECT_EQ(table.fieldByName("ROK").size(), 4);
    EXPECT_TRUE(table.fieldByName("DATUM").isRequired());
    EXPECT_TRUE(table.isEmpty());
}

TEST(FieldDefinitions, CannotBeReplacedWhileOpen)
{
    TestDataSet data(queryDefs());
    data.open();
    // The fields of an open set were made from its definitions, so the replacement is refused and
    // all three remain.
    EXPECT_THROW(data.setFieldDefs(FieldDefs()), EDatabaseError);
    EXPECT_EQ(data.fieldDefs().count(), 3);
}

TEST(FieldDefinitions, BroughtUpToDateFromAClosedSource)
{
    TestDataSet table(queryDefs());
    // The set does not show its definitions until it is opened or asked to update them.
    EXPECT_TRUE(table.fieldDefs().isEmpty());
    table.updateFieldDefs();
    EXPECT_EQ(table.fieldDefs(), queryDefs());
}
