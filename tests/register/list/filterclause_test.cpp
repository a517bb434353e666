/*
 * Runs isWellFormedFilterClause over a table of stored clauses, some as the filter steps write
 * them and some altered by hand. The check receives the clause, the known columns and a function
 * that quotes text. That function comes from a live connection shared by the whole suite, so
 * quoting follows the server's rules.
 */
#include "register/list/FilterClause.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/register/support/RegisterTestSupport.h"

#include <gtest/gtest.h>

namespace dunra
{
namespace
{

struct ClauseCase {
    const char *clause;
    bool wellFormed;
};

// GoogleTest finds this overload by argument type and prints the clause of a failing case in place
// of raw bytes.
void PrintTo(const ClauseCase &c, std::ostream *out)
{
    *out << c.clause;
}

class FilterClauseCheck : public ::testing::TestWithParam<ClauseCase>
{
protected:
    // The connection is opened once for the suite and not per clause. It is static because the
    // suite hooks are static.
    static void SetUpTestSuite() { s_connection = polnartest::fixtureConnection(); }
    static void TearDownTestSuite() { s_connection.reset(); }
    static std::unique_ptr<plat::SqlConnection> s_connection;
};

std::unique_ptr<plat::SqlConnection> FilterClauseCheck::s_connection;

// A stored clause runs only when it is exactly what a filter step writes.
TEST_P(FilterClauseCheck, AcceptsOnlyWhatAFilterStepWrites)
{
    // NEEXISTUJE is absent from this list, so a clause on it is refused however well it is built.
    const QStringList columns{"ROK", "DATUM", "MNOZITEL", "NAZEVPODNI", "VYMERA", "id"};
    const TextLiteral literal = [](const QString &text) { return s_connection->literal(text); };
    EXPECT_EQ(isWellFormedFilterClause(QString::fromUtf8(GetParam().clause), columns, literal),
              GetParam().wellFormed);
}

// Column names match in either case, but a lower-case "and", a doubled space or a leading space is
// refused. " AND " inside quotes belongs to the value. The id takes an unquoted whole number, so 7
// and -7 pass while 7.5 and 7abc do not.
INSTANTIATE_TEST_SUITE_P(
    Clauses, FilterClauseCheck,
    ::testing::Values(
        ClauseCase{"", true}, ClauseCase{"where ROK = '2006'", true},
        ClauseCase{"where DATUM >= '2006-3-1' AND DATUM <= '2006-3-31'", true},
        ClauseCase{"where rok = '2006' AND id = 7 AND id >= -7", true},
        ClauseCase{"where VYMERA = '12.5'", true}, ClauseCase{R"(where MNOZITEL = 'O\'Brien \\ syn')", true},
        ClauseCase{R"(where MNOZITEL = 'dvě\r\nřádky a \"uvozovky\"')", true},
        ClauseCase{"where NAZEVPODNI = 'A AND B = 1'", true},
        ClauseCase{"where ROK = '2006'; drop table dunra", false},
        ClauseCase{"where ROK = '2006' OR 1=1", false}, ClauseCase{"where NEEXISTUJE = '1'", false},
        ClauseCase{"where ROK LIKE '2%'", false}, ClauseCase{"where ROK <> '2006'", false},
        ClauseCase{"where id = 7abc", false}, ClauseCase{"where id = 7.5", false},
        ClauseCase{"where ROK = ''' OR ''='", false}, ClauseCase{"where ROK = '2006", false},
        ClauseCase{R"(where ROK = '2006\')", false}, ClauseCase{R"(where ROK = '\x')", false},
        ClauseCase{R"(where MNOZITEL = 'a"b')", false}, ClauseCase{"where MNOZITEL = 'a\nb'", false},
        ClauseCase{"where ", false}, ClauseCase{"ROK = '2006'", false},
        ClauseCase{"where ROK  = '2006'", false}, ClauseCase{"where ROK = '2006' AND ", false},
        ClauseCase{"where ROK = '2006' and ROK = '2007'", false}, ClauseCase{"where `ROK` = '2006'", false},
        ClauseCase{" where ROK = '2006'", false}));

} // namespace
} // namespace dunra
