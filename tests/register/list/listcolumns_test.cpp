/*
 * Checks the built-in column set of the list and the text file that stores a user's columns. A
 * save followed by a load must keep field, title, width, visibility and order, and a damaged file
 * must still give its readable lines.
 */
#include "register/list/ListColumns.h"
#include "tests/register/support/RegisterTestSupport.h"

#include <gtest/gtest.h>

namespace dunra
{
namespace
{

TEST(ListColumns, BuiltInSetInItsOrder)
{
    const QList<ListColumn> columns = builtInListColumns();
    // The size is asserted first because the checks below index up to column 38.
    ASSERT_EQ(columns.size(), 40);
    EXPECT_EQ(columns.first(), (ListColumn{"ROK", "ROK", 0, true}));
    EXPECT_EQ(columns[16].fieldName, "VYMERA");
    EXPECT_EQ(columns[38].fieldName, "NEUZN_PLO");
    EXPECT_EQ(columns.last().fieldName, "ZRUSENA");
}

TEST(ListColumns, FileKeepsFieldTitleWidthVisibilityAndOrder)
{
    regtest::ProgramFolder folder;
    const QList<ListColumn> columns{{"DATUM", "Datum přihlášky", 120, true},
                                    {"ROK", "Rok\tzaložení", 0, false},
                                    {"NAZEVPODNI", "Název\r\npodniku", 300, true}};
    saveListColumns("dunrahla.slo", columns);
    const QList<ListColumn> loaded = loadListColumns("dunrahla.slo");
    ASSERT_EQ(loaded.size(), 3);
    EXPECT_EQ(loaded[0], columns[0]);
    // The tab inside this title survives, although tabs also separate the parts of a line.
    EXPECT_EQ(loaded[1], columns[1]);
    EXPECT_EQ(loaded[2], (ListColumn{"NAZEVPODNI", "Název podniku", 300, true})) << "one line a column";
}

TEST(ListColumns, DamagedLinesAreSkipped)
{
    regtest::ProgramFolder folder;
    // The parts are field, width, visibility and title. The refused lines have a width that is no
    // number, a flag "yes", a width of -5, an empty field name and too few parts, which leaves ROK
    // and MICO.
    folder.writeFile("dunrahla.slo", {"ROK\t50\t1\tRok", "DATUM\twide\t1\tDatum", "PODNIK\t40\tyes\tPodnik",
                                      "ICO\t-5\t1\tIČO", "\t40\t1\tNic", "MJ\t30", "MICO\t60\t0\tMnožitel"});
    const QList<ListColumn> loaded = loadListColumns("dunrahla.slo");
    EXPECT_EQ(loaded, (QList<ListColumn>{{"ROK", "Rok", 50, true}, {"MICO", "Množitel", 60, false}}));
    EXPECT_TRUE(loadListColumns("missing.slo").isEmpty());
}

} // namespace
} // namespace dunra
