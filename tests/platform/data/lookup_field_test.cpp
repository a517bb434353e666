// Lookup fields and looking a value up in another data set without moving it.
#include "platform/data/DataSource.h"
#include "tests/platform/data/ExpectError.h"
#include "tests/platform/data/TestDataSet.h"

#include <gtest/gtest.h>
#include <memory>

using namespace plat;

namespace
{

// Sets up applications whose DRUH holds a code from a species table, and a lookup field that shows
// the matching name. The field reads DRUH of the current application, finds it in KOD of the
// species set and gives the NAZEV found there, without moving that set. The tests follow this
// through missing keys, a closed or destroyed species set, and the direct lookup() call. The last
// one covers a handler that supplies a field's texts.
FieldDefs speciesDefs()
{
    FieldDefs defs;
    defs.add("KOD", FieldType::Integer);
    defs.add("NAZEV", FieldType::String, 20);
    defs.add("SKUPINA", FieldType::String, 5);
    return defs;
}

FieldDefs applicationKindDefs()
{
    FieldDefs defs;
    defs.add("ID", FieldType::Integer);
    defs.add("DRUH", FieldType::Integer);
    return defs;
}

class LookupField : public ::testing::Test
{
protected:
    LookupField()
        : species(std::make_unique<TestDataSet>(
              speciesDefs(),
              QList<QVariantList>{{1, "Pšenice", "obi"}, {2, "Ječmen", "obi"}, {3, "Řepka", "olej"}})),
          applications(applicationKindDefs(), {{10, 2}, {11, 3}, {12, 9}, {13, QVariant()}})
    {
        species->open();
        // The order matters: an open set refuses a new lookup field, and the field can be fetched
        // by name and set up only once the set is open.
        applications.addLookupField(FieldDef{"NAZEV_DRUHU", FieldType::String, 20});
        applications.open();
        Field &name = nameField();
        name.setKeyFields("DRUH");
        name.setLookupDataSet(species.get());
        name.setLookupKeyFields("KOD");
        name.setLookupResultField("NAZEV");
    }

    // Fetched by name on each call and not kept, since closing the set takes its fields away.
    Field &nameField() const { return applications.fieldByName("NAZEV_DRUHU"); }
    QStringList names()
    {
        QStringList result;
        for (applications.first(); !applications.eof(); applications.next())
            result.append(nameField().text());
        return result;
    }

    // Held by pointer so that a test can destroy it while the applications still refer to it.
    std::unique_ptr<TestDataSet> species;
    TestDataSet applications;
};

} // namespace

TEST_F(LookupField, ShowsTheLookedUpValueOfEachRecord)
{
    EXPECT_EQ(nameField().fieldKind(), FieldKind::Lookup);
    EXPECT_EQ(applications.fieldByName("DRUH").fieldKind(), FieldKind::Data);
    EXPECT_EQ(applications.fieldCount(), 3);
    // The keys are 2, 3, 9 and null; 9 is no KOD in the species set.
    EXPECT_EQ(names(), (QStringList{"Ječmen", "Řepka", "", ""})) << "an unknown and a null key show nothing";
    EXPECT_EQ(species->fieldByName("KOD").asInteger(), 1) << "looking up does not move the lookup data set";

    // A closed lookup set gives empty texts and no error, and so does a destroyed one, to which
    // the field drops its pointer.
    species->close();
    EXPECT_EQ(names(), (QStringList{"", "", "", ""}));
    species->open();
    species.reset();
    EXPECT_EQ(nameField().lookupDataSet(), nullptr);
    EXPECT_EQ(names(), (QStringList{"", "", "", ""}));
}

TEST_F(LookupField, IsReadOnlyAndItsNameIsItsOwn)
{
    applications.edit();
    expectError([&] { nameField().setValue("Oves"); }, "Field 'NAZEV_DRUHU' cannot be modified");
    applications.cancel();
    applications.close();
    expectError(
        [&] {
            // Clashes with the data field DRUH, as case does not count. The set is closed first,
            // because an open one is refused for another reason, shown below.
            applications.addLookupField(FieldDef{"druh", FieldType::String, 5});
        },
        "Duplicate field name 'druh'");
    applications.open();
    expectError(
        [&] {
            applications.addLookupField(FieldDef{"JINY", FieldType::String, 5});
        },
        "Cannot perform this operation on an open dataset");
}

// Finding a value elsewhere must not disturb what a grid on that data set shows.
TEST_F(LookupField, LookupNeitherMovesNorNotifies)
{
    DataSource source(species.get());
    int notices = 0;
    QObject::connect(&source, &DataSource::dataChanged, [&notices] { ++notices; });
    species->next();
    // The move above may notify; counting starts again here, so what follows is due to the lookups
    // alone.
    notices = 0;

    EXPECT_EQ(species->lookup("NAZEV", "řepka", "KOD", LocateOption::CaseInsensitive), QVariant(3));
    // No match gives an invalid QVariant and does not raise; an unknown result field, as further
    // below, does.
    EXPECT_EQ(species->lookup("NAZEV", "řepka", "KOD"), QVariant()) << "case counts without the option";
    // Several result fields, parted by semicolons, come back as a list in the order asked for; a
    // single one comes as a plain value.
    EXPECT_EQ(species->lookup("SKUPINA", "obi", "KOD;NAZEV"), QVariant(QVariantList{1, "Pšenice"}))
        << "the first match, not the current record";
    EXPECT_EQ(species->lookup("KOD", 2, "NAZEV"), QVariant("Ječmen"));
    expectError([&] { species->lookup("KOD", 2, "CHYBI"); }, "Field 'CHYBI' not found");

    // Still on the second record, where next() left it, though the lookups matched other ones.
    EXPECT_EQ(species->fieldByName("KOD").asInteger(), 2);
    EXPECT_EQ(notices, 0);
}

TEST(FieldGetText, HandlerGivesBothTexts)
{
    FieldDefs defs;
    defs.add("KOD", FieldType::Integer);
    TestDataSet data(defs, {{7}});
    data.open();
    Field &code = data.fieldByName("KOD");
    // Called for text() with false and for displayText() with true. It can use asString() because
    // that does not go through the handler; calling text() here would lead back into it.
    code.setOnGetText([](const Field &field, bool displayText) {
        return (displayText ? QString("display ") : QString("edit ")) + field.asString();
    });
    EXPECT_EQ(code.text(), "edit 7");
    EXPECT_EQ(code.displayText(), "display 7");
    EXPECT_EQ(code.asString(), "7") << "the value itself is untouched";
}
