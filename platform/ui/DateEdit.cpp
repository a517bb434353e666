#include "platform/ui/DateEdit.h"

#include "platform/text/LocalText.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace plat
{
namespace
{

// The month names of the calendar's bar; fixed, as the local format is.
const char16_t *const kMonthNames[] = {u"leden",    u"únor",  u"březen", u"duben", u"květen",   u"červen",
                                       u"červenec", u"srpen", u"září",   u"říjen", u"listopad", u"prosinec"};

QToolButton *stepButton(const QString &arrow, const QString &hint)
{
    auto *button = new QToolButton;
    button->setText(arrow);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

DateEdit::DateEdit(QWidget *parent) : QWidget(parent), m_edit(new QLineEdit), m_button(new QToolButton)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    setFocusProxy(m_edit);
    // Room for "31.12.2000".
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("88.88.8888")) + 12);
    m_button->setText(QStringLiteral("…"));
    m_button->setFocusPolicy(Qt::NoFocus);
    m_edit->installEventFilter(this);
    // The calendar is a window of its own and must stay out of the focus chain of the
    // window the edit sits in: made before the edit's own controls were laid out, it
    // cut them off into a loop of their own, and Tab never left the edit.
    m_calendar = new DateCalendar(this);

    connect(m_edit, &QLineEdit::textEdited, this, &DateEdit::textEdited);
    connect(m_edit, &QLineEdit::editingFinished, this, &DateEdit::editingFinished);
    connect(m_button, &QToolButton::clicked, this, &DateEdit::showCalendar);
    connect(m_calendar, &DateCalendar::picked, this, &DateEdit::pick);
}

// The line edit loses the focus only when the base class takes the children down,
// after this part is gone: its signals and events must no longer reach it.
DateEdit::~DateEdit()
{
    m_edit->removeEventFilter(this);
    disconnect(m_edit, nullptr, this, nullptr);
}

QDate DateEdit::date() const
{
    return textToDate(m_edit->text()).value_or(QDate());
}

void DateEdit::setDate(QDate date)
{
    m_edit->setText(dateToText(date));
}

QString DateEdit::text() const
{
    return m_edit->text();
}

bool DateEdit::isEmpty() const
{
    return m_edit->text().trimmed().isEmpty();
}

void DateEdit::showCalendar()
{
    m_calendar->setDate(date());
    m_calendar->adjustSize();
    QPoint below = mapToGlobal(QPoint(0, height()));
    if (const QScreen *screen = this->screen()) {
        const QRect free = screen->availableGeometry();
        below.setX(
            std::clamp(below.x(), free.left(), std::max(free.left(), free.right() - m_calendar->width())));
        if (below.y() + m_calendar->height() > free.bottom())
            below.setY(mapToGlobal(QPoint(0, 0)).y() - m_calendar->height());
    }
    m_calendar->move(below);
    m_calendar->show();
    m_calendar->days()->setFocus();
}

bool DateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) {
            showCalendar();
            return true;
        }
        // Enter goes on to the next control as Tab does, in a dialog too (where it would
        // otherwise press the default button while a date is being typed).
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Enter ends the editing whether or not there is a control to go on to.
            emit editingFinished();
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(m_edit, &tab);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DateEdit::pick(QDate date)
{
    m_calendar->hide();
    setDate(date);
    m_edit->setFocus();
    emit datePicked(date);
}

DateCalendar::DateCalendar(QWidget *parent)
    : QFrame(parent, Qt::Popup), m_caption(new QLabel), m_days(new QCalendarWidget)
{
    setFrameShape(QFrame::Box);
    m_buttons[0] = stepButton(QStringLiteral("«"), QStringLiteral("Předchozí rok"));
    m_buttons[1] = stepButton(QStringLiteral("‹"), QStringLiteral("Předchozí měsíc"));
    m_buttons[2] = stepButton(QStringLiteral("›"), QStringLiteral("Následující měsíc"));
    m_buttons[3] = stepButton(QStringLiteral("»"), QStringLiteral("Následující rok"));
    m_caption->setAlignment(Qt::AlignCenter);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_buttons[0]);
    bar->addWidget(m_buttons[1]);
    bar->addWidget(m_caption, 1);
    bar->addWidget(m_buttons[2]);
    bar->addWidget(m_buttons[3]);
    // Czech day names; the dates themselves never go through the locale.
    m_days->setLocale(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    m_days->setFirstDayOfWeek(Qt::Monday);
    m_days->setNavigationBarVisible(false);
    m_days->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_days->setGridVisible(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(m_days);

    connect(m_buttons[0], &QToolButton::clicked, this, [this] { step(-1, 0); });
    connect(m_buttons[1], &QToolButton::clicked, this, [this] { step(0, -1); });
    connect(m_buttons[2], &QToolButton::clicked, this, [this] { step(0, 1); });
    connect(m_buttons[3], &QToolButton::clicked, this, [this] { step(1, 0); });
    connect(m_days, &QCalendarWidget::currentPageChanged, this, &DateCalendar::showMonth);
    connect(m_days, &QCalendarWidget::activated, this, &DateCalendar::picked);
    connect(m_days, &QCalendarWidget::clicked, this, &DateCalendar::picked);
    showMonth();
}

void DateCalendar::setDate(QDate date)
{
    const QDate shown = date.isValid() ? date : QDate::currentDate();
    m_days->setSelectedDate(shown);
    m_days->setCurrentPage(shown.year(), shown.month());
    showMonth();
}

QDate DateCalendar::selectedDate() const
{
    return m_days->selectedDate();
}

QDate DateCalendar::shownMonth() const
{
    return QDate(m_days->yearShown(), m_days->monthShown(), 1);
}

QString DateCalendar::monthCaption() const
{
    return m_caption->text();
}

void DateCalendar::step(int years, int months)
{
    const QDate month = shownMonth().addYears(years).addMonths(months);
    m_days->setCurrentPage(month.year(), month.month());
}

void DateCalendar::showMonth()
{
    m_caption->setText(QString::fromUtf16(kMonthNames[m_days->monthShown() - 1]) + QLatin1Char(' ') +
                       QString::number(m_days->yearShown()));
}

} // namespace plat
