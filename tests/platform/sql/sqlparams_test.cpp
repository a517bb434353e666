#include "platform/error/EDatabaseError.h"
#include "platform/sql/SqlParams.h"

#include <gtest/gtest.h>

using plat::bindSqlParams;
using plat::SqlParams;

namespace
{

QString markedLiteral(const QVariant &value)
{
    return QStringLiteral("<") + value.toString() + QStringLiteral(">");
}

struct BindCase {
    const char *sql;
    const char *bound;
};

const BindCase kBindCases[] = {
    {"select * from dunra where id = :ID1", "select * from dunra where id = <7>"},
    {"where a = :id1 and b = :Id1 or c=:X", "where a = <7> and b = <7> or c=<v>"},
    {"where a = ':x' and b = :x", "where a = ':x' and b = <v>"},
    {"where a = \":x\" and b = :x", "where a = \":x\" and b = <v>"},
    {"select `:x`, `a``:x` from t", "select `:x`, `a``:x` from t"},
    {"where a = 'it''s :x' and b = :x", "where a = 'it''s :x' and b = <v>"},
    {"where a = 'it\\' :x' and b = :x", "where a = 'it\\' :x' and b = <v>"},
    {"where a = 'end\\\\' and b = :x", "where a = 'end\\\\' and b = <v>"},
    {"select 1 -- :x\nfrom t where a = :x", "select 1 -- :x\nfrom t where a = <v>"},
    {"select 5--:x", "select 5--<v>"},
    {"select 1 # :x\n, :x", "select 1 # :x\n, <v>"},
    {"select /* :x */ :x", "select /* :x */ <v>"},
    {"set @a := :x", "set @a := <v>"},
    {"select '10:30', :x:x", "select '10:30', <v><v>"},
    {"where a = ':x", "where a = ':x"},
    {"where a = 'Čeština :x' and b = :x", "where a = 'Čeština :x' and b = <v>"},
};

TEST(BindSqlParams, ReplacesParametersOnlyOutsideTextsIdentifiersAndComments)
{
    const SqlParams params = {{QStringLiteral("ID1"), 7}, {QStringLiteral("x"), QStringLiteral("v")}};
    for (const BindCase &c : kBindCases) {
        EXPECT_EQ(bindSqlParams(QString::fromUtf8(c.sql), params, markedLiteral), QString::fromUtf8(c.bound))
            << c.sql;
    }
}

TEST(BindSqlParams, NameWithoutValueRaisesDatabaseError)
{
    try {
        bindSqlParams(u"delete from dunra where id = :ID2", {{QStringLiteral("ID1"), 1}}, markedLiteral);
        FAIL() << "no error";
    } catch (const plat::EDatabaseError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Parameter 'ID2' not found"));
    }
}

} // namespace
