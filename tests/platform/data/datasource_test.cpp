// What a data source passes on to the controls, and DisableControls.
#include "platform/data/DataSource.h"
#include "tests/platform/data/TestDataSet.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <memory>

using namespace plat;

namespace
{

// Attaches a DataSource to a TestDataSet and checks which signals come out, and in what order,
// when the set is opened, moved, edited, posted or closed. SignalLog turns each signal into a
// word, and take() hands over the words since the last check, so every expectation covers just the
// step before it. Other tests cover nested disabling, where many changes are told as one, and what
// each side does when the other is destroyed or replaced.
FieldDefs defs()
{
    FieldDefs result;
    result.add("NAZEV", FieldType::String, 20);
    return result;
}

// Records the signals of a data source as short words.
class SignalLog
{
public:
    explicit SignalLog(DataSource &source)
    {
        QObject::connect(&source, &DataSource::activeChanged,
                         [this](bool active) { events.append(active ? "open" : "closed"); });
        QObject::connect(&source, &DataSource::stateChanged, [this](DataSetState state) {
            events.append(QStringLiteral("state%1").arg(int(state)));
        });
        QObject::connect(&source, &DataSource::dataSetChanged, [this] { events.append("changed"); });
        QObject::connect(&source, &DataSource::dataSetScrolled, [this] { events.append("scrolled"); });
        QObject::connect(&source, &DataSource::recordChanged, [this] { events.append("record"); });
        QObject::connect(&source, &DataSource::fieldChanged,
                         [this](Field *field) { events.append("field " + field->fieldName()); });
        // Kept out of the word list and counted apart, because it comes along with the more
        // specific signals. The field is null when the change is not tied to one field.
        QObject::connect(&source, &DataSource::dataChanged, [this](Field *field) {
            ++dataChanges;
            lastChangedField = field;
        });
    }

    // Empties the log while returning it, so signals already checked do not turn up in the next
    // comparison.
    QStringList take() { return std::exchange(events, {}); }

    QStringList events;
    int dataChanges = 0;
    Field *lastChangedField = nullptr;
};

// Built from the enum in the same way as SignalLog builds its words, so the two match whatever
// number the state has.
const QString browse = QStringLiteral("state%1").arg(int(DataSetState::Browse));
const QString edit = QStringLiteral("state%1").arg(int(DataSetState::Edit));

} // namespace

TEST(DataSourceSignals, EachChangeOfTheDataSetReachesTheControls)
{
    TestDataSet data(defs(), {{"Agro"}, {"Bramko"}});
    DataSource source(&data);
    SignalLog log(source);

    data.open();
    EXPECT_EQ(log.take(), (QStringList{"open", browse}));
    data.next();
    EXPECT_EQ(log.take(), (QStringList{"scrolled"}));
    data.next(); // already at the end: nothing moves
    EXPECT_EQ(log.take(), QStringList{});
    data.edit();
    EXPECT_EQ(log.take(), (QStringList{edit, "record"}));
    data.fieldByName("NAZEV").setAsString("Bobr");
    EXPECT_EQ(log.take(), (QStringList{"field NAZEV"}));
    EXPECT_EQ(log.lastChangedField, data.findField("NAZEV"));
    data.post();
    // The state goes back to browse before the change is told, so a control that reacts to
    // "changed" already finds the set browsing.
    EXPECT_EQ(log.take(), (QStringList{browse, "changed"}));
    EXPECT_EQ(log.lastChangedField, nullptr);
    // A jump by locate() is told as a change of the whole set, where next() is told as a scroll.
    data.locate("NAZEV", "Agro");
    EXPECT_EQ(log.take(), (QStringList{"changed"}));
    data.close();
    EXPECT_EQ(log.take(), (QStringList{"closed", "state0"}));
    // Seven steps logged something: open, the first next, edit, the field write, post, locate and
    // close. The next() at the end added nothing.
    EXPECT_EQ(log.dataChanges, 7);
}

TEST(DataSourceSignals, DisabledControlsHearOneChangeWhenEnabledAgain)
{
    TestDataSet data(defs(), {{"Agro"}, {"Bramko"}, {"Cukrovar"}});
    data.open();
    DataSource source(&data);
    SignalLog log(source);

    data.disableControls();
    // The calls are counted, so two disables need two enables; the first enableControls() below
    // changes nothing for the controls.
    data.disableControls();
    // Scrolls, edits and posts three records, all of it unheard; the last enable sums it up in a
    // single "changed".
    for (data.first(); !data.eof(); data.next()) {
        data.edit();
        data.fieldByName("NAZEV").setAsString(data.fieldByName("NAZEV").asString().toUpper());
        data.post();
    }
    data.enableControls();
    EXPECT_TRUE(data.controlsDisabled());
    EXPECT_EQ(log.take(), QStringList{});
    data.enableControls();
    EXPECT_FALSE(data.controlsDisabled());
    EXPECT_EQ(log.take(), (QStringList{"changed"}));
    data.enableControls(); // one too many does nothing
    EXPECT_EQ(log.take(), QStringList{});
}

TEST(DataSourceSignals, OpeningWhileDisabledIsToldAsOpening)
{
    TestDataSet data(defs(), {{"Agro"}});
    DataSource source(&data);
    SignalLog log(source);
    data.disableControls();
    data.open();
    // The set was closed when the controls were disabled and is open now, so they hear of an
    // opening and not of a mere change.
    data.enableControls();
    EXPECT_EQ(log.take(), (QStringList{"open", browse}));
}

TEST(DataSourceSignals, AutoEditPutsABrowsingDataSetIntoEdit)
{
    TestDataSet data(defs(), {{"Agro"}});
    DataSource source(&data);
    // A refusal is a false result and not an exception: here because the set is closed, below
    // because autoEdit is off.
    EXPECT_FALSE(source.edit());
    data.open();
    source.setAutoEdit(false);
    EXPECT_FALSE(source.edit());
    EXPECT_EQ(source.state(), DataSetState::Browse);
    source.setAutoEdit(true);
    EXPECT_TRUE(source.edit());
    EXPECT_EQ(source.state(), DataSetState::Edit);
}

TEST(DataSourceLifetime, EitherSideMayGoFirst)
{
    auto data = std::make_unique<TestDataSet>(defs(), QList<QVariantList>{{"Agro"}});
    data->open();
    {
        // Ends before its data set does, so the set has to forget it on destruction.
        DataSource shortLived(data.get());
    }
    data->next(); // would reach a destroyed source

    DataSource source(data.get());
    SignalLog log(source);
    // Now the open set goes first. The source clears its pointer and reports a closing, so the
    // controls learn that the data is gone.
    data.reset();
    EXPECT_EQ(source.dataSet(), nullptr);
    EXPECT_EQ(source.state(), DataSetState::Inactive);
    EXPECT_EQ(log.take(), (QStringList{"closed", "state0"}));
}

TEST(DataSourceLifetime, AClosedDataSetGoesQuietly)
{
    auto data = std::make_unique<TestDataSet>(defs(), QList<QVariantList>{{"Agro"}});
    DataSource source(data.get());
    SignalLog log(source);
    // The set was never opened, so nothing changes for the controls and no signal is due.
    data.reset();
    EXPECT_EQ(log.take(), QStringList{});
}

TEST(DataSourceLifetime, ChangingTheDataSetTellsTheControls)
{
    TestDataSet first(defs(), {{"Agro"}});
    TestDataSet second(defs(), {{"Bramko"}});
    first.open();
    DataSource source(&first);
    SignalLog log(source);
    // The old set is open and the new one closed, so the switch itself reads as a closing; "open"
    // follows when the second set opens.
    source.setDataSet(&second);
    EXPECT_EQ(log.take(), (QStringList{"closed", "state0"}));
    first.next();
    EXPECT_EQ(log.take(), QStringList{});
    second.open();
    EXPECT_EQ(log.take(), (QStringList{"open", browse}));
}

TEST(DataSourceSignals, ResyncAfterTheBackEndChangedItsRecordsTellsTheControls)
{
    TestDataSet data(defs(), {{"Agro"}, {"Bramko"}});
    data.open();
    data.next();
    DataSource source(&data);
    SignalLog log(source);
    // Takes the rows away beneath a cursor standing on the second record. After resync() that
    // record is gone, so the set is at both ends, and the two calls together give one "changed".
    data.clearStoredRows();
    data.resync();
    EXPECT_TRUE(data.isEmpty());
    EXPECT_TRUE(data.bof() && data.eof());
    EXPECT_EQ(log.take(), (QStringList{"changed"}));
}
