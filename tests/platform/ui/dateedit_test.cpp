// The date edit: typed dates in the local format, the empty date, and the
// calendar with its four stepping buttons.
#include "platform/ui/DateEdit.h"
#include "platform/ui/EnterAsTab.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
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

// A clerk types a whole form without the mouse: Tab, Shift+Tab and Enter leave the
// date edit for its neighbours, whether or not its calendar has been opened before,
// in a window whose Enter acts as Tab and in a dialog, where Enter in the date must
// not press the default button.
TEST(DateEdit, TabBacktabAndEnterLeaveTheEdit)
{
    struct Case {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool after;
    };
    const Case cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, true},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, false},
        {"Enter", Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
    };
    for (const bool inDialog : {false, true})
        for (const bool calendarOpened : {false, true}) {
            QDialog dialog;
            QWidget window;
            QWidget &host = inDialog ? static_cast<QWidget &>(dialog) : window;
            auto *layout = new QVBoxLayout(&host);
            auto *before = new QLineEdit;
            auto *edit = new DateEdit;
            auto *after = new QLineEdit;
            auto *ok = new QPushButton(QStringLiteral("Tisk"));
            for (QWidget *control : {static_cast<QWidget *>(before), static_cast<QWidget *>(edit),
                                     static_cast<QWidget *>(after), static_cast<QWidget *>(ok)})
                layout->addWidget(control);
            ok->setDefault(true);
            int pressed = 0;
            QObject::connect(ok, &QPushButton::clicked, [&pressed] { ++pressed; });
            if (!inDialog)
                new EnterAsTab(&window);
            host.show();
            QApplication::setActiveWindow(&host);
            if (calendarOpened) {
                edit->showCalendar();
                emit edit->calendar()->days()->clicked(QDate(2006, 5, 3));
            }
            for (const Case &c : cases) {
                SCOPED_TRACE(std::string(c.name) + (inDialog ? " in a dialog" : " in a window") +
                             (calendarOpened ? " after the calendar" : ""));
                edit->setFocus(Qt::OtherFocusReason);
                QApplication::processEvents();
                ASSERT_EQ(QApplication::focusWidget(), edit->lineEdit());
                QTest::keyClick(edit->lineEdit(), c.key, c.modifiers);
                EXPECT_EQ(QApplication::focusWidget(), c.after ? after : before);
            }
            EXPECT_EQ(pressed, 0);
        }
}

} // namespace
