#include "platform/ui/EnterAsTab.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace plat;

namespace
{

void pressEnter(QWidget *target, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, modifiers, QStringLiteral("\r"));
    QApplication::sendEvent(target, &press);
}

// A window of controls in tab order: edit, hidden edit, disabled edit, check box, memo,
// button, last edit.
struct EntryWindow {
    QWidget window;
    QLineEdit *first = new QLineEdit(&window);
    QLineEdit *hidden = new QLineEdit(&window);
    QLineEdit *disabled = new QLineEdit(&window);
    QCheckBox *check = new QCheckBox(&window);
    QPlainTextEdit *memo = new QPlainTextEdit(&window);
    QPushButton *button = new QPushButton(QStringLiteral("Zapsat"), &window);
    QLineEdit *last = new QLineEdit(&window);

    EntryWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w :
             std::initializer_list<QWidget *>{first, hidden, disabled, check, memo, button, last})
            layout->addWidget(w);
        hidden->hide();
        disabled->setEnabled(false);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
    }

    void focus(QWidget *w)
    {
        w->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), w);
    }
};

} // namespace

TEST(EnterAsTab, EnterMovesToTheNextControlThatTakesTheFocus)
{
    EntryWindow w;
    new EnterAsTab(&w.window);

    w.focus(w.first);
    pressEnter(w.first);
    EXPECT_EQ(QApplication::focusWidget(), w.check); // hidden and disabled ones are passed over
    pressEnter(w.check);
    EXPECT_EQ(QApplication::focusWidget(), w.memo);

    w.focus(w.last);
    pressEnter(w.last);
    EXPECT_EQ(QApplication::focusWidget(), w.first); // round to the start, as Tab goes
}

TEST(EnterAsTab, MultiLineEditsAndButtonsKeepTheirEnter)
{
    EntryWindow w;
    new EnterAsTab(&w.window);

    w.focus(w.memo);
    pressEnter(w.memo);
    EXPECT_EQ(QApplication::focusWidget(), w.memo);
    EXPECT_EQ(w.memo->toPlainText(), "\n");

    int clicks = 0;
    QObject::connect(w.button, &QPushButton::clicked, [&] { ++clicks; });
    w.focus(w.button);
    pressEnter(w.button);
    EXPECT_EQ(QApplication::focusWidget(), w.button);
    EXPECT_EQ(clicks, 1);

    w.focus(w.first);
    pressEnter(w.first, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.first);
}

TEST(EnterAsTab, InADialogEnterNeitherAcceptsNorPressesTwice)
{
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(edit);
    layout->addWidget(ok);
    ok->setDefault(true);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    new EnterAsTab(&dialog);
    dialog.show();
    QApplication::setActiveWindow(&dialog);

    edit->setFocus(Qt::OtherFocusReason);
    pressEnter(edit);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), ok);
    pressEnter(ok);
    EXPECT_EQ(clicks, 1);
}

TEST(EnterAsTab, OnlyTheWindowItBelongsTo)
{
    EntryWindow w;
    new EnterAsTab(&w.window);
    EntryWindow other; // shown last, so the active one

    other.focus(other.first);
    pressEnter(other.first);
    EXPECT_EQ(QApplication::focusWidget(), other.first);
}

TEST(WaitCursor, ShowsWhileItLivesAndRestoresAfterAnException)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        WaitCursor wait;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            WaitCursor busy(Qt::BusyCursor);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        }
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("SQL");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
