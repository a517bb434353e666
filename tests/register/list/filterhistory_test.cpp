/*
 * Pushes, pops and clears filter steps and compares both the returned state and the bytes on disk.
 * The history lives in two parallel text files, .Fi_ for clauses and .Te_ for captions, where line
 * n of one belongs to line n of the other. The last line of each is the current step, so a step
 * back drops one line from both.
 */
#include "register/list/VexFiltr.h"
#include "tests/register/support/RegisterTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace dunra
{
namespace
{

using regtest::ProgramFolder;

// The base name of both files: dunrahla.Fi_ and dunrahla.Te_.
const QString kName = QStringLiteral("dunrahla");

class FilterHistory : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so every test starts without history files.
    // The filter functions get a bare name, and their files appear in this folder.
    ProgramFolder folder;
};

TEST_F(FilterHistory, StepsAreLinesAndTheLastIsCurrent)
{
    EXPECT_EQ(GetCurrentFilter(kName), (FilterState{"", ""})) << "no files yet";
    PushFilter(kName, "where ROK = '2006'", "ROK = 2006");
    PushFilter(kName, "where ROK = '2006' AND MJ = 'kg'", "ROK = 2006, MJ = kg");
    // Both files end with a line break, and the empty piece after it must not be taken for the
    // current step.
    EXPECT_EQ(GetCurrentFilter(kName),
              (FilterState{"where ROK = '2006' AND MJ = 'kg'", "ROK = 2006, MJ = kg"}));
    EXPECT_EQ(folder.readFile("dunrahla.Fi_"), "where ROK = '2006'\r\nwhere ROK = '2006' AND MJ = 'kg'\r\n");
    EXPECT_EQ(folder.readFile("dunrahla.Te_"), "ROK = 2006\r\nROK = 2006, MJ = kg\r\n");
}

TEST_F(FilterHistory, CzechCaptionsAreWindows1250)
{
    PushFilter(kName, "where NAZ_DRU = 'pšenice'", "NAZ_DRU = pšenice ozimá");
    // The literal is split because the "e" after \x9a would otherwise be read as one more hex
    // digit. In Windows-1250, \x9a is š and \xe1 is á.
    EXPECT_EQ(folder.readFile("dunrahla.Te_"), QByteArray("NAZ_DRU = p\x9a"
                                                          "enice ozim\xe1\r\n"));
    EXPECT_EQ(GetCurrentFilter(kName).caption, "NAZ_DRU = pšenice ozimá");
}

TEST_F(FilterHistory, LastLineIsTheOneBeforeTheFinalBreak)
{
    folder.writeFile("dunrahla.Fi_", {"where ROK = '2005'", "where ROK = '2006'"});
    folder.writeFile("dunrahla.Te_", {"ROK = 2005", "ROK = 2006"});
    EXPECT_EQ(GetCurrentFilter(kName), (FilterState{"where ROK = '2006'", "ROK = 2006"}));
}

TEST_F(FilterHistory, CaptionWithLineBreaksKeepsTheFilesLineForLine)
{
    // A CR LF pair becomes one space, not two, and a lone LF also becomes one. Without this the
    // caption would take three lines and the two files would no longer match. The clause holds a
    // backslash and an n, so it is one line already.
    PushFilter(kName, "where MNOZITEL = 'A\\nB'", "MNOZITEL = A\r\nB\nC");
    PushFilter(kName, "where ROK = '2006'", "ROK = 2006");
    EXPECT_EQ(folder.readFile("dunrahla.Te_"), "MNOZITEL = A B C\r\nROK = 2006\r\n");
    EXPECT_EQ(PopFilter(kName), (FilterState{"where MNOZITEL = 'A\\nB'", "MNOZITEL = A B C"}));
}

TEST_F(FilterHistory, PopTakesOneStepBack)
{
    PushFilter(kName, "where ROK = '2006'", "ROK = 2006");
    PushFilter(kName, "where ROK = '2006' AND MJ = 'kg'", "ROK = 2006, MJ = kg");
    EXPECT_EQ(PopFilter(kName), (FilterState{"where ROK = '2006'", "ROK = 2006"}));
    // The state is read again from the files, which shows that the step was removed there and not
    // just left out of the result.
    EXPECT_EQ(GetCurrentFilter(kName), (FilterState{"where ROK = '2006'", "ROK = 2006"}));
}

TEST_F(FilterHistory, PopOfTheOnlyStepEmptiesBothFiles)
{
    PushFilter(kName, "where ROK = '2006'", "ROK = 2006");
    EXPECT_EQ(PopFilter(kName), (FilterState{"", "Žádný filtr"}));
    // Going back past the first step empties the files but does not delete them.
    EXPECT_TRUE(QFile::exists(folder.filePath("dunrahla.Fi_")));
    EXPECT_EQ(folder.readFile("dunrahla.Fi_"), "");
    EXPECT_EQ(folder.readFile("dunrahla.Te_"), "");
}

// Each file is popped on its own: a missing one gives its part of no filter.
TEST_F(FilterHistory, PopTakesEachFileOnItsOwn)
{
    folder.writeFile("dunrahla.Fi_", {"where ROK = '2005'", "where ROK = '2006'"});
    // The clause file goes from two lines to one, while the absent caption file yields the caption
    // for no filter and is not created.
    EXPECT_EQ(PopFilter(kName), (FilterState{"where ROK = '2005'", "Žádný filtr"}));
    EXPECT_FALSE(QFile::exists(folder.filePath("dunrahla.Te_")));
}

TEST_F(FilterHistory, ClearEmptiesBothFiles)
{
    PushFilter(kName, "where ROK = '2006'", "ROK = 2006");
    EXPECT_EQ(ClearFilters(kName), (FilterState{"", "Žádný filtr"}));
    EXPECT_EQ(folder.readFile("dunrahla.Fi_"), "");
    EXPECT_EQ(folder.readFile("dunrahla.Te_"), "");
    // ClearFilters itself returns the caption "Žádný filtr", but reading the emptied files
    // afterwards gives an empty caption.
    EXPECT_EQ(GetCurrentFilter(kName), (FilterState{"", ""}));
}

} // namespace
} // namespace dunra
