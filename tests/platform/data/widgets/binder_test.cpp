// Edit controls tied to fields: showing the current record and writing back.
#include "platform/data/widgets/CheckBoxBinder.h"
#include "platform/data/widgets/ComboBoxBinder.h"
#include "platform/data/widgets/DateEditBinder.h"
#include "platform/data/widgets/LineEditBinder.h"
#include "platform/data/widgets/RadioGroupBinder.h"
#include "platform/error/EDatabaseError.h"
#include "platform/ui/DateEdit.h"
#include "tests/platform/data/ReportedErrors.h"
#include "tests/platform/data/TestDataSet.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace plat;

namespace
{

// The order of the fields fixes the order of values in the fixture's rows and the column numbers
// used with rows(): MNOZITEL is 0, VYMERA 1 and OECD 3.
FieldDefs entryDefs()
{
    FieldDefs defs;
    defs.add("MNOZITEL", FieldType::String, 50);
    defs.add("VYMERA", FieldType::Float);
    defs.add("MJ_P", FieldType::String, 2);
    defs.add("OECD", FieldType::String, 1);
    defs.add("JAKYKOEF", FieldType::String, 1);
    defs.add("HOTOVO", FieldType::Boolean);
    return defs;
}

// Sends one key press per character, with the character as the event's text and no key code.
// sendEvent delivers at once and straight to the widget, so the form need not be shown or have the
// focus, and the effect can be checked on the next line.
void type(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
    }
}

// Return makes a QLineEdit emit editingFinished, as losing the focus does, so the tests use it to
// stand for leaving the control.
void pressReturn(QWidget *widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Two records that differ in each field, so that a move of the cursor shows in whichever control
// is bound. The set is opened in the constructor, which means that binders made in a test attach
// to an open set standing on the first record.
class EntryForm : public ::testing::Test
{
protected:
    EntryForm()
        : data(entryDefs(),
               {{"Osiva a.s.", 12.5, "ha", "A", "P", true}, {"Semo", 3.0, "a", "n", "M", false}}),
          source(&data)
    {
        data.open();
    }

    Field &field(const char *name) { return data.fieldByName(name); }

    // The order of these members matters. The source is built on the data set, and destruction
    // runs backwards: the form goes first with its child controls, while the source and the data
    // set still exist.
    TestDataSet data;
    DataSource source;
    QWidget form;
};

} // namespace

TEST_F(EntryForm, LineEditShowsTheCurrentRecordAndWritesWhatWasTyped)
{
    auto *edit = new QLineEdit(&form);
    new LineEditBinder(&source, "VYMERA", edit);
    // Numbers are shown with a decimal comma and without needless decimals: 12.5 becomes "12,5"
    // and 3.0 becomes "3".
    EXPECT_EQ(edit->text(), "12,5");
    data.next();
    EXPECT_EQ(edit->text(), "3");

    edit->selectAll();
    type(edit, "4,75");
    // The first typed key already puts the data set into Edit, yet the text stays in the control.
    // The field changes on Return, and the row of the back end on post().
    EXPECT_EQ(data.state(), DataSetState::Edit);
    EXPECT_EQ(edit->text(), "4,75");
    EXPECT_DOUBLE_EQ(field("VYMERA").asFloat(), 3.0); // not written until the user leaves
    pressReturn(edit);
    EXPECT_DOUBLE_EQ(field("VYMERA").asFloat(), 4.75);
    data.post();
    EXPECT_EQ(data.rows()[1][1], QVariant(4.75));
}

TEST_F(EntryForm, PostWritesWhatIsStillTyped)
{
    auto *edit = new QLineEdit(&form);
    new LineEditBinder(&source, "MNOZITEL", edit);
    edit->selectAll();
    type(edit, "Žatec");
    // No Return was sent, so the text is still pending. post() has to collect it from the control
    // before it stores the record, or the last input would be lost.
    data.post();
    EXPECT_EQ(data.rows()[0][0], QVariant("Žatec"));
    EXPECT_EQ(edit->text(), "Žatec");
}

// A refused value is told once: whoever was refused it first (a rule of the form that
// commits on leaving, or the edit itself), later commits of the same input stay quiet;
// a new input is told again. Explicit commits raise every time.
TEST_F(EntryForm, ARefusedValueIsToldOnceUntilTheUserChangesIt)
{
    ReportedErrors errors;
    auto *edit = new QLineEdit(&form);
    auto *binder = new LineEditBinder(&source, "VYMERA", edit);
    edit->selectAll();
    type(edit, "12abc");
    // An explicit commit throws to its caller, who is then the one to tell the user. That counts
    // as told, so the two Returns that follow with the same "12abc" report nothing, while post()
    // still throws.
    EXPECT_THROW(binder->commitPendingEdit(), EDatabaseError)
        << "the form's rule, which tells the user itself";
    pressReturn(edit);
    pressReturn(edit);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_THROW(data.post(), EDatabaseError);

    // The added character makes "12abcx" a new input. The first Return reports it and the second
    // stays quiet, which leaves exactly one message.
    type(edit, "x");
    pressReturn(edit);
    pressReturn(edit);
    EXPECT_EQ(errors.messages, QStringList{"Hodnota „12abcx“ v poli „VYMERA“ není platné číslo."});
    EXPECT_EQ(data.rows()[0][1], QVariant(12.5)) << "nothing written";
}

TEST_F(EntryForm, TextThatIsNoNumberStopsThePost)
{
    ReportedErrors errors;
    auto *edit = new QLineEdit(&form);
    new LineEditBinder(&source, "VYMERA", edit);
    edit->selectAll();
    // The decimal separator is the comma, so "12.5" is refused and not read as 12.5 or 125.
    type(edit, "12.5");
    pressReturn(edit); // leaving the edit reports, nothing is written
    EXPECT_EQ(errors.messages, QStringList{"Hodnota „12.5“ v poli „VYMERA“ není platné číslo."});
    EXPECT_THROW(data.post(), EDatabaseError);
    // After a refused post the set is still in Edit and the control keeps the typed text, so the
    // user can correct it. The same edit then goes through with "12,75".
    EXPECT_EQ(data.state(), DataSetState::Edit);
    EXPECT_EQ(edit->text(), "12.5");
    edit->selectAll();
    type(edit, "12,75");
    data.post();
    EXPECT_EQ(data.rows()[0][1], QVariant(12.75));
}

TEST_F(EntryForm, ControlOnAReadOnlyDataSetShowsTheValueAgain)
{
    ReportedErrors errors;
    data.setReadOnly(true);
    auto *edit = new QLineEdit(&form);
    new LineEditBinder(&source, "MNOZITEL", edit);
    // The key needs the set in Edit, which a read-only set refuses. The control reports that,
    // drops the "x" and shows the field's value again, and the state stays Browse.
    type(edit, "x");
    EXPECT_EQ(edit->text(), "Osiva a.s.");
    EXPECT_EQ(errors.messages, QStringList{"Cannot modify a read-only dataset"});
    EXPECT_EQ(data.state(), DataSetState::Browse);

    // Now the set could be modified, but without auto edit a key does not begin an edit, so the
    // typed character is dropped here too.
    source.setAutoEdit(false);
    data.setReadOnly(false);
    type(edit, "x");
    EXPECT_EQ(edit->text(), "Osiva a.s.");
}

TEST_F(EntryForm, ControlsGoBlankWhenTheDataSetCloses)
{
    auto *edit = new QLineEdit(&form);
    auto *box = new QCheckBox(&form);
    new LineEditBinder(&source, "MNOZITEL", edit);
    new CheckBoxBinder(&source, "OECD", box, "A", "N");
    EXPECT_TRUE(box->isChecked());
    // Closing blanks the controls, and opening again fills them through the same binders. Nothing
    // has to be bound a second time.
    data.close();
    EXPECT_EQ(edit->text(), "");
    EXPECT_FALSE(box->isChecked());
    data.open();
    EXPECT_EQ(edit->text(), "Osiva a.s.");
}

TEST_F(EntryForm, ComboListSelectsTheFieldsItemAndWritesAPickAtOnce)
{
    auto *combo = new QComboBox(&form);
    combo->addItems({"ha", "a"});
    new ComboBoxBinder(&source, "MJ_P", combo);
    EXPECT_EQ(combo->currentIndex(), 0);
    data.next();
    EXPECT_EQ(combo->currentIndex(), 1);
    data.edit();
    field("MJ_P").setAsString("km");
    // A value that is not in the list selects no item. The control follows a change of the field
    // at once, before the record is posted.
    EXPECT_EQ(combo->currentIndex(), -1);
    data.cancel();

    // setCurrentIndex() does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it itself. The pick on the second record then replaces "a" with "ha" without
    // waiting for the control to be left.
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(data.state(), DataSetState::Edit);
    EXPECT_EQ(field("MJ_P").asString(), "ha");
}

TEST_F(EntryForm, EditableComboWritesTypedTextWhenLeft)
{
    auto *combo = new QComboBox(&form);
    combo->setEditable(true);
    combo->addItems({"kg", "t", "g", "VJ"});
    new ComboBoxBinder(&source, "MJ_P", combo);
    // "ha" is not among the items. An editable combo still shows it as text, where a plain list
    // would have nothing selected.
    EXPECT_EQ(combo->currentText(), "ha");
    combo->lineEdit()->selectAll();
    type(combo->lineEdit(), "VJ");
    // Text typed into a combo waits like that of a line edit: the field keeps "ha" until Return.
    EXPECT_EQ(field("MJ_P").asString(), "ha");
    pressReturn(combo->lineEdit());
    EXPECT_EQ(field("MJ_P").asString(), "VJ");
}

TEST_F(EntryForm, CheckBoxStoresItsTwoTexts)
{
    auto *box = new QCheckBox(&form);
    new CheckBoxBinder(&source, "OECD", box, "A", "N");
    EXPECT_TRUE(box->isChecked());
    data.next(); // "n": the unchecked text in other case
    EXPECT_FALSE(box->isChecked());
    // The first click checks the box and stores "A", the second unchecks it and stores "N". The
    // record began with "n", so after a user's change the text is written just as it was given to
    // the binder.
    box->click();
    EXPECT_EQ(field("OECD").asString(), "A");
    box->click();
    EXPECT_EQ(field("OECD").asString(), "N");
    data.post();
    EXPECT_EQ(data.rows()[1][3], QVariant("N"));
}

TEST_F(EntryForm, CheckBoxOnABooleanField)
{
    auto *box = new QCheckBox(&form);
    // Without the two texts the box works on the Boolean itself, and the field receives false and
    // not a string.
    new CheckBoxBinder(&source, "HOTOVO", box);
    EXPECT_TRUE(box->isChecked());
    box->click();
    EXPECT_EQ(field("HOTOVO").value(), QVariant(false));
}

TEST_F(EntryForm, RadioGroupChecksTheButtonOfTheFieldsValue)
{
    auto *box = new QGroupBox("koef", &form);
    auto *layout = new QVBoxLayout(box);
    auto *area = new QRadioButton("plocha", box);
    auto *quantity = new QRadioButton("množství", box);
    layout->addWidget(area);
    layout->addWidget(quantity);
    // Values belong to the buttons by position: "P" to the first one, "M" to the second.
    new RadioGroupBinder(&source, "JAKYKOEF", box, {"P", "M"});
    EXPECT_TRUE(area->isChecked());
    data.next();
    EXPECT_TRUE(quantity->isChecked());
    data.edit();
    // A null field matches neither value, so both buttons must end up unchecked. A user can't
    // reach that state by clicking, since one button of an exclusive group stays checked.
    field("JAKYKOEF").clear();
    EXPECT_FALSE(area->isChecked() || quantity->isChecked());
    area->click();
    EXPECT_EQ(field("JAKYKOEF").asString(), "P");
}

TEST_F(EntryForm, RadioButtonsOfAGroupWithoutValuesStandForTheirTexts)
{
    auto *group = new QButtonGroup(&form);
    auto *ha = new QRadioButton("ha", &form);
    auto *a = new QRadioButton("a", &form);
    group->addButton(ha);
    group->addButton(a);
    // With no list of values the button's own text is what gets compared with the field and stored
    // in it.
    new RadioGroupBinder(&source, "MJ_P", group);
    EXPECT_TRUE(ha->isChecked());
    a->click();
    EXPECT_EQ(field("MJ_P").asString(), "a");
}

TEST(DateEditBinder, EmptyEditIsNoDateAndTextThatIsNoDateStaysPending)
{
    ReportedErrors errors;
    FieldDefs defs;
    defs.add("DATUM", FieldType::Date);
    TestDataSet data(defs, {{QDate(2006, 5, 3)}, {QVariant()}});
    data.open();
    DataSource source(&data);
    QWidget form;
    auto *edit = new DateEdit(&form);
    new DateEditBinder(&source, "DATUM", edit);
    // Day and month are shown without leading zeros, the day first: 3 May 2006 is "3.5.2006".
    EXPECT_EQ(edit->text(), "3.5.2006");
    data.next();
    EXPECT_TRUE(edit->isEmpty());
    data.first();

    edit->lineEdit()->selectAll();
    type(edit->lineEdit(), "10.11.1999");
    pressReturn(edit->lineEdit());
    EXPECT_EQ(data.fieldByName("DATUM").value(), QVariant(QDate(1999, 11, 10)));

    edit->lineEdit()->selectAll();
    // The text has the form of a date, but February has no 31st day. It is reported once on Return
    // and stays pending, which is why post() throws as well.
    type(edit->lineEdit(), "31.2.1999");
    pressReturn(edit->lineEdit());
    EXPECT_EQ(errors.messages.size(), 1);
    EXPECT_THROW(data.post(), EDatabaseError);

    edit->lineEdit()->clear();
    // The typed space reaches the edit as user input. Blank text means no date, so post() succeeds
    // and stores an invalid QVariant in place of the refused text.
    type(edit->lineEdit(), " ");
    data.post();
    EXPECT_FALSE(data.rows()[0][0].isValid());

    // A date picked in the calendar is written at once.
    emit edit->calendar()->picked(QDate(2007, 1, 2));
    EXPECT_EQ(data.state(), DataSetState::Edit);
    EXPECT_EQ(data.fieldByName("DATUM").value(), QVariant(QDate(2007, 1, 2)));
}
