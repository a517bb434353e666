#pragma once
// An edit for one date that may be empty. The date is typed in the local
// format (LocalText.h) or picked from a calendar that drops down from the
// button beside the edit (or Alt+Down); the calendar steps by year and by
// month with four buttons.
// Tab, Shift+Tab and Enter leave the edit for the next or previous control.

#include <QDate>
#include <QFrame>
#include <QWidget>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QToolButton;

namespace plat
{

class DateCalendar;

class DateEdit : public QWidget
{
    Q_OBJECT

public:
    explicit DateEdit(QWidget *parent = nullptr);
    ~DateEdit() override;

    // Null when the edit is empty or its text is no date.
    QDate date() const;
    // A null date empties the edit.
    void setDate(QDate date);
    QString text() const;
    bool isEmpty() const;

    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *calendarButton() const { return m_button; }
    // The drop-down; it exists from the start and is hidden until opened.
    DateCalendar *calendar() const { return m_calendar; }
    void showCalendar();

signals:
    // The user typed into the edit.
    void textEdited();
    // The user picked a date in the calendar.
    void datePicked(QDate date);
    // The user left the edit or pressed Enter in it.
    void editingFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pick(QDate date);

    QLineEdit *m_edit;
    QToolButton *m_button;
    DateCalendar *m_calendar;
};

// The calendar of a DateEdit: a month of days under a bar with the buttons
// "Předchozí rok", "Předchozí měsíc", "Následující měsíc" and "Následující rok"
// (their hints) around the month's name.
class DateCalendar : public QFrame
{
    Q_OBJECT

public:
    explicit DateCalendar(QWidget *parent = nullptr);

    // Shows the month of the date and selects it (today's month for a null date).
    void setDate(QDate date);
    QDate selectedDate() const;
    // The month shown, as its first day.
    QDate shownMonth() const;
    QString monthCaption() const;

    QToolButton *previousYearButton() const { return m_buttons[0]; }
    QToolButton *previousMonthButton() const { return m_buttons[1]; }
    QToolButton *nextMonthButton() const { return m_buttons[2]; }
    QToolButton *nextYearButton() const { return m_buttons[3]; }
    QCalendarWidget *days() const { return m_days; }

signals:
    void picked(QDate date);

private:
    void step(int years, int months);
    void showMonth();

    QToolButton *m_buttons[4];
    QLabel *m_caption;
    QCalendarWidget *m_days;
};

} // namespace plat
