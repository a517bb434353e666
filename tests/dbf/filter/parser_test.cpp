// The filter of a table handle reads the handle's fields in the table's
// Windows-1250 bytes; names and texts cross into the evaluator converted.

#include "dbf/filter/DsDbParser.h"
#include "platform/data/EDatabaseError.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

using FT = plat::FieldType;

// A handle's current record as the parser sees it: raw names and texts in
// Windows-1250, a character field of blanks is null and reads as one blank.
class ByteRecord : public DsDbParserFields
{
public:
    struct Field {
        std::string name;
        FT type;
        std::string text; // character fields: the decoded bytes
        qint32 number = 0;
    };

    std::vector<Field> fields;
    mutable std::vector<std::string> lookedUp;

    int findField(std::string_view name) const override
    {
        lookedUp.emplace_back(name);
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (QString::fromLatin1(fields[i].name).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
    plat::FieldType fieldType(int field) const override { return at(field).type; }
    bool isNull(int field) const override
    {
        const Field &f = at(field);
        return f.type == FT::String && f.text.find_first_not_of(' ') == std::string::npos;
    }
    std::string asString(int field) const override { return isNull(field) ? " " : at(field).text; }
    qint32 asInteger(int field) const override { return at(field).number; }
    bool asBoolean(int) const override { return false; }
    double asFloat(int field) const override { return at(field).number; }
    double asDateTime(int) const override { return 0; }

private:
    const Field &at(int field) const { return fields.at(std::size_t(field)); }
};

class Parser : public ::testing::Test
{
protected:
    Parser()
    {
        // "Příbram" and a field named "CENA_KČ", as the file holds them
        record.fields = {{"NAZEV", FT::String,
                          "P\xF8\xED"
                          "bram"},
                         {"CENA_K\xC8", FT::Integer, "", 10},
                         {"POZN", FT::String, "   "}};
    }
    bool accepts(const QString &text, std::uint8_t options = 0)
    {
        parser.SetFilter(text, options);
        return parser.RecordAccepted();
    }

    ByteRecord record;
    TDsDbParser parser{record};
};

TEST_F(Parser, TextsAreReadFromWindows1250)
{
    EXPECT_TRUE(accepts(u"NAZEV = 'Příbram'"_qs, DsFilterNoPartialCompare));
    EXPECT_TRUE(accepts(u"UPPER(NAZEV) = 'PŘÍ*'"_qs));
    EXPECT_FALSE(accepts(u"NAZEV = 'Pribram'"_qs));
}

TEST_F(Parser, NamesAreLookedUpInWindows1250)
{
    EXPECT_TRUE(accepts(u"FIELD('cena_kč') = 10"_qs));
    EXPECT_EQ(record.lookedUp.back(), std::string("cena_k\xE8"));
}

TEST_F(Parser, BlankCharacterFieldIsNullButFieldGivesOneBlank)
{
    EXPECT_TRUE(accepts(u"POZN = NULL"_qs));
    EXPECT_FALSE(accepts(u"POZN = ''"_qs));
    EXPECT_TRUE(accepts(u"FIELD('POZN') = ' '"_qs, DsFilterNoPartialCompare));
}

TEST_F(Parser, BadFilterRaisesAndKeepsThePrevious)
{
    parser.SetFilter(u"NAZEV = 'P*'"_qs, 0);
    EXPECT_THROW(parser.SetFilter(u"NAZEV = 'P*' AND"_qs, 0), plat::EDatabaseError);
    EXPECT_EQ(parser.Text(), u"NAZEV = 'P*'"_qs);
    EXPECT_TRUE(parser.RecordAccepted());
}

} // namespace
