#pragma once
// Showing a designer window maximized or at its minimum width, and checking that
// the window fits the screen and a control of it shows whole.

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace designtest
{

enum class DesignerWidth { Maximized, Minimum };

// Shows the window maximized on the screen, or as narrow as it lets itself be made.
inline void showDesignerAt(QWidget &window, DesignerWidth width)
{
    if (width == DesignerWidth::Maximized) {
        window.showMaximized();
    } else {
        window.showNormal();
        window.resize(window.minimumSize());
    }
    QApplication::processEvents();
}

inline void expectFitsTheScreen(const QWidget &window)
{
    ASSERT_NE(window.screen(), nullptr);
    EXPECT_LE(window.width(), window.screen()->availableGeometry().width());
}

// The control has at least the `wanted` size and lies inside the window.
inline void expectShownWhole(const QWidget &window, const QWidget &control, QSize wanted, const QString &name)
{
    EXPECT_GE(control.width(), wanted.width()) << name.toStdString();
    EXPECT_GE(control.height(), wanted.height()) << name.toStdString();
    EXPECT_TRUE(window.rect().contains(QRect(control.mapTo(&window, QPoint(0, 0)), control.size())))
        << name.toStdString();
}

} // namespace designtest
