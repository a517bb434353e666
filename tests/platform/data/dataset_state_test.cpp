#include "platform/data/EDatabaseError.h"
#include "tests/platform/data/TestDataSet.h"

#include <gtest/gtest.h>

using namespace plat;

TEST(DataSetState, placeholder)
{
    FieldDefs defs;
    defs.add("KOD", FieldType::Integer);
    TestDataSet data(defs, {{1}, {2}});
    data.open();
    EXPECT_EQ(data.fieldByName("kod").asInteger(), 1);
}
