// The date edit: typed dates in the local format, the empty date, and the
// calendar with its four stepping buttons.
#include "platform/ui/DateEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace plat;

namespace
{

void type(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
    }
}

TEST(DateEdit, ReadsTypedTextInTheLocalFormatAndMayBeEmpty)
{
    struct Case {
        QString typed;
        QDate date;
        bool empty;
    };
    const Case cases[] = {
        {"3.5.2006", QDate(2006, 5, 3), false},
        {" 11.11.1999 ", QDate(1999, 11, 11), false},
        {"", QDate(), true},
        {"  ", QDate(), true},
        {"31.2.2006", QDate(), false},
        {"2006-05-03", QDate(), false},
    };
    DateEdit edit;
    int edited = 0;
    QObject::connect(&edit, &DateEdit::textEdited, [&edited] { ++edited; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        edit.lineEdit()->clear();
        type(edit.lineEdit(), c.typed);
        EXPECT_EQ(edit.date(), c.date);
        EXPECT_EQ(edit.isEmpty(), c.empty);
    }
    EXPECT_GT(edited, 0);

    edit.setDate(QDate(1900, 1, 1));
    EXPECT_EQ(edit.text(), "1.1.1900");
    edit.setDate(QDate());
    EXPECT_TRUE(edit.isEmpty());
}

TEST(DateEdit, CalendarStepsByYearAndMonthWithItsFourHintedButtons)
{
    DateEdit edit;
    edit.setDate(QDate(2006, 1, 15));
    edit.showCalendar();
    DateCalendar *calendar = edit.calendar();
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->shownMonth(), QDate(2006, 1, 1));
    EXPECT_EQ(calendar->selectedDate(), QDate(2006, 1, 15));
    EXPECT_EQ(calendar->monthCaption(), "leden 2006");

    struct Step {
        QToolButton *button;
        QString hint;
        QDate month;
    };
    const Step steps[] = {
        {calendar->previousMonthButton(), "Předchozí měsíc", QDate(2005, 12, 1)},
        {calendar->previousYearButton(), "Předchozí rok", QDate(2004, 12, 1)},
        {calendar->nextYearButton(), "Následující rok", QDate(2005, 12, 1)},
        {calendar->nextMonthButton(), "Následující měsíc", QDate(2006, 1, 1)},
        {calendar->nextMonthButton(), "Následující měsíc", QDate(2006, 2, 1)},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.hint.toStdString());
        EXPECT_EQ(s.button->toolTip(), s.hint);
        s.button->click();
        EXPECT_EQ(calendar->shownMonth(), s.month);
    }
    EXPECT_EQ(calendar->monthCaption(), "únor 2006");
}

TEST(DateEdit, PickingADayFillsTheEditAndClosesTheCalendar)
{
    DateEdit edit;
    QList<QDate> picked;
    QObject::connect(&edit, &DateEdit::datePicked, [&picked](QDate date) { picked.append(date); });
    // An empty edit opens the calendar on today.
    edit.showCalendar();
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate::currentDate());
    emit edit.calendar()->days()->clicked(QDate(2007, 6, 30));
    EXPECT_FALSE(edit.calendar()->isVisible());
    EXPECT_EQ(edit.text(), "30.6.2007");
    EXPECT_EQ(picked, QList<QDate>{QDate(2007, 6, 30)});

    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
    QApplication::sendEvent(edit.lineEdit(), &altDown);
    EXPECT_TRUE(edit.calendar()->isVisible());
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate(2007, 6, 30));
}

// An edit taken down while it has the focus and a typed date, as when its dialog goes
// away: losing the focus then must not report the end of an editing from what is left
// of it.
TEST(DateEdit, TakenDownWithTheFocusReportsNothing)
{
    QWidget window;
    auto *edit = new DateEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    edit->lineEdit()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(edit->lineEdit()->hasFocus());
    type(edit->lineEdit(), QStringLiteral("3.5.2006"));
    int finished = 0;
    QObject::connect(edit, &DateEdit::editingFinished, [&finished] { ++finished; });
    delete edit;
    EXPECT_EQ(finished, 0);
}

} // namespace
