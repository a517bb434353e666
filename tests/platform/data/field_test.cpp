// Field values, their conversions, and their texts under the Czech conventions.
#include "platform/data/FieldValue.h"
#include "platform/error/EDatabaseError.h"
#include "platform/text/LocalFormat.h"
#include "tests/platform/data/ExpectError.h"
#include "tests/platform/data/TestDataSet.h"
#include "tests/support/QtPrinters.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace plat;

namespace
{

// Writes values into fields of every type defined here and reads them back as value, edit text,
// display text and converted types. The fixture appends one record, which stays in insert state
// with its fields null, so a test can write at once and never needs to post. Typed text goes
// through setText(), which parses it by the local format or raises a message naming the field. The
// rest covers integerFromText(), which shares those messages, and the properties a field takes
// from its definition.
FieldDefs allTypes()
{
    FieldDefs defs;
    defs.add("TEXT", FieldType::String, 10);
    defs.add("SMALL", FieldType::Smallint);
    defs.add("INT", FieldType::Integer);
    defs.add("WORD", FieldType::Word);
    defs.add("BIG", FieldType::Largeint);
    defs.add("FLAG", FieldType::Boolean);
    defs.add("REAL", FieldType::Float);
    defs.add("MONEY", FieldType::Currency);
    defs.add("DAY", FieldType::Date);
    defs.add("CLOCK", FieldType::Time);
    defs.add("STAMP", FieldType::DateTime);
    defs.add("NOTE", FieldType::Memo);
    return defs;
}

// Opening alone would not do, since a write outside edit or insert state is refused; hence the
// append().
class FieldValues : public ::testing::Test
{
protected:
    FieldValues() : data(allTypes())
    {
        data.open();
        data.append();
    }

    Field &field(const char *name) { return data.fieldByName(name); }

    TestDataSet data;
};

} // namespace

TEST_F(FieldValues, TypedTextReadsBackInTheLocalFormat)
{
    struct Case {
        const char *field;
        QString typed;
        QString text;    // Text, as an edit shows it
        QString display; // DisplayText
        QVariant value;
    };
    // Input is read more loosely than it is written: outer spaces, a plus sign, leading zeros and
    // "t" are accepted, yet " 03. 05. 2006" comes back as "3.5.2006". MONEY shows how the columns
    // part: "1234,5" is stored as 1234.5, edited as "1234,50" and displayed with a no-break space
    // and the currency. A timestamp at midnight leaves out its time, and a memo shows a mark in
    // place of its content.
    const Case cases[] = {
        {"TEXT", "Žluťoučký", "Žluťoučký", "Žluťoučký", QString("Žluťoučký")},
        {"SMALL", " -12", "-12", "-12", -12},
        {"INT", "+123456", "123456", "123456", 123456},
        {"BIG", "9000000000", "9000000000", "9000000000", qint64(9000000000)},
        {"FLAG", "t", "True", "True", true},
        {"FLAG", "FALSE", "False", "False", false},
        {"REAL", "1234,5", "1234,5", "1234,5", 1234.5},
        {"REAL", "-0,001", "-0,001", "-0,001", -0.001},
        {"REAL", "1E20", "1E20", "1E20", 1e20},
        {"MONEY", "1234,5", "1234,50", QString("1\u00a0234,50 Kč"), 1234.5},
        {"DAY", "3.5.2006", "3.5.2006", "3.5.2006", QDate(2006, 5, 3)},
        {"DAY", " 03. 05. 2006", "3.5.2006", "3.5.2006", QDate(2006, 5, 3)},
        {"CLOCK", "7:05:09", "7:05:09", "7:05:09", QTime(7, 5, 9)},
        {"STAMP", "3.5.2006 14:05:09", "3.5.2006 14:05:09", "3.5.2006 14:05:09",
         QDateTime(QDate(2006, 5, 3), QTime(14, 5, 9), Qt::UTC)},
        {"STAMP", "3.5.2006", "3.5.2006", "3.5.2006", QDateTime(QDate(2006, 5, 3), QTime(0, 0), Qt::UTC)},
        {"NOTE", "řádek", "(MEMO)", "(MEMO)", QString("řádek")},
    };
    for (const Case &c : cases) {
        Field &f = field(c.field);
        // Some fields come up several times; each call replaces the value before it, so no reset
        // is needed between cases.
        f.setText(c.typed);
        EXPECT_EQ(f.value(), c.value) << c.field << " " << c.typed.toStdString();
        EXPECT_EQ(f.text(), c.text) << c.field;
        EXPECT_EQ(f.displayText(), c.display) << c.field;
    }
}

TEST_F(FieldValues, EmptyTextClearsAllButTextFields)
{
    for (const char *name : {"INT", "REAL", "DAY", "FLAG", "STAMP"}) {
        // Gives the field a value first; on a field that is already null the check below would
        // pass without anything being cleared.
        field(name).setAsInteger(1);
        field(name).setText("");
        EXPECT_TRUE(field(name).isNull()) << name;
        EXPECT_EQ(field(name).text(), "") << name;
    }
    field("NOTE").setAsString("x");
    field("NOTE").clear();
    // Small letters mark a null memo, capitals one with content.
    EXPECT_EQ(field("NOTE").displayText(), "(memo)");
}

TEST_F(FieldValues, TextThatIsNotAValueIsRefusedWithTheFieldsName)
{
    // Messages use the display label, so REAL appears as "Výměra" below; the other fields have no
    // label set and appear by name.
    field("REAL").setDisplayLabel("Výměra");
    expectError([&] { field("INT").setText("12a"); }, "Hodnota „12a“ v poli „INT“ není platné celé číslo.");
    // The decimal separator is a comma here, so a point makes the text no number at all.
    expectError([&] { field("REAL").setText("12.5"); }, "Hodnota „12.5“ v poli „Výměra“ není platné číslo.");
    expectError([&] { field("DAY").setText("31.2.2006"); },
                "Hodnota „31.2.2006“ v poli „DAY“ není platné datum.");
    expectError([&] { field("FLAG").setText("ano"); },
                "Hodnota „ano“ v poli „FLAG“ není platná logická hodnota.");
    // This text is a whole number, so the complaint is about the range of the type. The message
    // gives the parsed number, without the space and the plus sign.
    expectError([&] { field("SMALL").setText(" +40000"); },
                "Hodnota 40000 v poli „SMALL“ je mimo povolený rozsah -32768 až 32767.");
    expectError([&] { field("SMALL").setAsInteger(40000); },
                "Hodnota 40000 v poli „SMALL“ je mimo povolený rozsah -32768 až 32767.");
    expectError([&] { field("WORD").setAsInteger(-1); },
                "Hodnota -1 v poli „WORD“ je mimo povolený rozsah 0 až 65535.");
    // 3e9 lies above the upper limit 2147483647 and is refused, not wrapped round to some other
    // number.
    expectError([&] { field("INT").setAsFloat(3e9); },
                "Hodnota 3000000000 v poli „INT“ je mimo povolený rozsah -2147483648 až 2147483647.");
    // Both writes to INT were refused, and neither left anything behind.
    EXPECT_TRUE(field("INT").isNull());
}

// A whole number typed into a dialog's edit speaks as a field's conversion does; an
// empty text is no number there.
TEST(IntegerFromText, TakesTheNumbersWithinItsBoundsOnly)
{
    const QString name = QStringLiteral("Šířka položky");
    // Both bounds belong to the range: 1 and 10 pass, -1 and 11 do not.
    EXPECT_EQ(integerFromText(QStringLiteral(" +7 "), name, 1, 10), 7);
    EXPECT_EQ(integerFromText(QStringLiteral("1"), name, 1, 10), 1);
    EXPECT_EQ(integerFromText(QStringLiteral("10"), name, 1, 10), 10);
    expectError([&] { integerFromText(QString(), name, 1, 10); },
                "Hodnota „“ v poli „Šířka položky“ není platné celé číslo.");
    expectError([&] { integerFromText(QStringLiteral("-1"), name, 1, 10); },
                "Hodnota -1 v poli „Šířka položky“ je mimo povolený rozsah 1 až 10.");
    // Without a name the message leaves out its part about the field.
    expectError([&] { integerFromText(QStringLiteral("11"), QString(), 1, 10); },
                "Hodnota 11 je mimo povolený rozsah 1 až 10.");
}

TEST_F(FieldValues, GettersConvertBetweenTypes)
{
    field("REAL").setAsFloat(2.5);
    EXPECT_EQ(field("REAL").asInteger(), 2); // halves to even
    field("REAL").setAsFloat(3.5);
    EXPECT_EQ(field("REAL").asInteger(), 4);
    EXPECT_EQ(field("REAL").asString(), "3,5");

    // Writing to an integer field rounds at once: 7.5 is stored as 8, so the fraction is gone when
    // it is read as a float.
    field("INT").setAsFloat(7.5);
    EXPECT_EQ(field("INT").asInteger(), 8);
    EXPECT_DOUBLE_EQ(field("INT").asFloat(), 8.0);

    // A date field drops the time of day. As a number, a date counts days from 30.12.1899, so
    // 1.1.1900 is 2.
    field("DAY").setAsDateTime(QDateTime(QDate(1900, 1, 1), QTime(12, 0)));
    EXPECT_EQ(field("DAY").value(), QDate(1900, 1, 1));
    EXPECT_DOUBLE_EQ(field("DAY").asFloat(), 2.0);
    // The fraction is the part of the day: 2.25 is 1.1.1900 at 6:00, and 18:00 alone is 0.75.
    field("STAMP").setAsFloat(2.25);
    EXPECT_EQ(field("STAMP").asDateTime(), QDateTime(QDate(1900, 1, 1), QTime(6, 0), Qt::UTC));
    field("CLOCK").setAsString("18:00");
    EXPECT_DOUBLE_EQ(field("CLOCK").asFloat(), 0.75);

    // A text field converts by the local format both ways: 12.5 is stored as "12,5", and the comma
    // is understood when it is read as a float.
    field("TEXT").setAsFloat(12.5);
    EXPECT_EQ(field("TEXT").asString(), "12,5");
    EXPECT_DOUBLE_EQ(field("TEXT").asFloat(), 12.5);
    field("TEXT").setAsString("Yes");
    EXPECT_TRUE(field("TEXT").asBoolean());
    field("TEXT").setAsString("1.3.2006");
    EXPECT_EQ(field("TEXT").asDateTime().date(), QDate(2006, 3, 1));

    field("FLAG").setAsBoolean(true);
    // Not every pair of types converts; these two raise instead of giving 0 or false.
    EXPECT_THROW(field("FLAG").asInteger(), EDatabaseError);
    EXPECT_THROW(field("DAY").asBoolean(), EDatabaseError);
}

TEST_F(FieldValues, NullReadsAsEmptyOrZero)
{
    EXPECT_TRUE(field("INT").isNull());
    // Null gives the zero of the type asked for and does not raise, so a caller who must tell null
    // from 0 has to ask isNull().
    EXPECT_EQ(field("INT").asInteger(), 0);
    EXPECT_EQ(field("REAL").asFloat(), 0.0);
    EXPECT_EQ(field("TEXT").asString(), "");
    EXPECT_FALSE(field("FLAG").asBoolean());
    // There is no zero date to give, so null comes back as an invalid QDateTime.
    EXPECT_FALSE(field("DAY").asDateTime().isValid());
    EXPECT_EQ(field("DAY").displayText(), "");
}

TEST_F(FieldValues, DisplayFollowsTheProcessWideLocalFormat)
{
    field("REAL").setAsFloat(12.5);
    // Written before the format changes, because "3.5.2006" follows the old date pattern. The
    // stored values stay as they are; their texts follow the new format.
    field("DAY").setAsString("3.5.2006");
    LocalFormat dotted;
    dotted.decimalSeparator = u'.';
    dotted.shortDateFormat = "yyyy-MM-dd";
    ScopedLocalFormat scoped(dotted);
    EXPECT_EQ(field("REAL").displayText(), "12.5");
    EXPECT_EQ(field("DAY").displayText(), "2006-05-03");
}

TEST(FieldProperties, DefaultsComeFromTheDefinition)
{
    FieldDefs defs;
    defs.add("NAZEV", FieldType::String, 30, true);
    defs.add("VYMERA", FieldType::Float);
    // The last two members are required and read-only, in that order, so ID comes out read-only
    // below.
    FieldDef autoInc{"ID", FieldType::AutoInc, 0, 0, false, true};
    defs.add(autoInc);
    TestDataSet data(defs);
    data.open();
    // Names are found whatever their case, while the label keeps the spelling of the definition.
    const Field &name = data.fieldByName("nazev");
    EXPECT_EQ(name.displayLabel(), "NAZEV");
    EXPECT_EQ(name.displayWidth(), 30);
    EXPECT_EQ(name.alignment(), Qt::AlignLeft);
    EXPECT_TRUE(name.isRequired());
    EXPECT_TRUE(name.isVisible());
    EXPECT_EQ(data.fieldByName("VYMERA").alignment(), Qt::AlignRight);
    EXPECT_TRUE(data.fieldByName("ID").isReadOnly());
    EXPECT_EQ(data.field(2).fieldName(), "ID");
    // Three definitions give the indexes 0 to 2, so 3 raises.
    EXPECT_THROW(data.field(3), EDatabaseError);
    // findField() answers a missing name with a null pointer, where fieldByName() raises.
    EXPECT_EQ(data.findField("NENI"), nullptr);
    try {
        data.fieldByName("NENI");
        ADD_FAILURE();
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(error.message(), "Field 'NENI' not found");
    }
}
