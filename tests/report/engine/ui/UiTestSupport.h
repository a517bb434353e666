#pragma once
// Helpers of the print dialog's tests: acting on a modal window once it shows,
// typing into the control that has the focus, switching the process to another of
// the private print servers, and checking that a window shows its texts whole.

#include "report/engine/page/printers/Printers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cups/cups.h>
#include <functional>
#include <gtest/gtest.h>

// Acts on the modal window of type W once it is shown.
template <typename W> void whenShown(std::function<void(W &)> action)
{
    QTimer::singleShot(0, [action] {
        auto *window = qobject_cast<W *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        action(*window);
    });
}

// Presses a key with the focus in `control`, where the keyboard would send it.
inline void pressKeyIn(QWidget *control, Qt::Key key)
{
    control->window()->activateWindow();
    control->setFocus();
    QWidget *target = control;
    while (target->focusProxy())
        target = target->focusProxy();
    QTest::keyClick(target, key);
}

inline int indexOfQueue(const QString &queue)
{
    return int(GetPrinterNames().indexOf(queue));
}

// Points the process at the print server listening on the socket the environment
// variable names.
inline void useServerOf(const char *variable)
{
    const QByteArray socket = qgetenv(variable);
    ASSERT_FALSE(socket.isEmpty()) << variable;
    qputenv("CUPS_SERVER", socket);
    cupsSetServer(socket.constData());
}

// Every text of the window has the room it asks for and lies inside the window.
inline void expectNothingClipped(const QWidget &window)
{
    for (const QWidget *child : window.findChildren<QWidget *>()) {
        if (!child->isVisibleTo(&window))
            continue;
        QString text;
        QSize wanted;
        if (const auto *label = qobject_cast<const QLabel *>(child)) {
            text = label->text();
            wanted = label->sizeHint();
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(child)) {
            text = button->text();
            wanted = button->sizeHint();
        } else if (const auto *group = qobject_cast<const QGroupBox *>(child)) {
            text = group->title();
            wanted = group->minimumSizeHint();
        } else {
            continue;
        }
        EXPECT_GE(child->width(), wanted.width()) << text.toStdString();
        EXPECT_GE(child->height(), wanted.height()) << text.toStdString();
        EXPECT_TRUE(window.rect().contains(QRect(child->mapTo(&window, QPoint(0, 0)), child->size())))
            << text.toStdString();
    }
}

// Saves the window as a PNG into the folder POLNAR_SCREENSHOTS names, when it is set.
inline void saveScreenshot(QWidget &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("POLNAR_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
}

// The whole screen, with menus and dialogs over the windows as the user sees them,
// into the folder POLNAR_SCREENSHOTS names, when it is set (under a real X server:
// the offscreen platform draws no screen).
inline void saveScreenScreenshot(const QString &name)
{
    const QString folder = qEnvironmentVariable("POLNAR_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QApplication::processEvents();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name + ".png")));
}
