#pragma once
// Checks that an action raises the database error with the given message.

#include "platform/error/EDatabaseError.h"
#include "tests/support/QtPrinters.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

inline void expectError(const std::function<void()> &action, const QString &message)
{
    try {
        action();
        ADD_FAILURE() << "no error, expected: " << message.toStdString();
    } catch (const plat::EDatabaseError &error) {
        EXPECT_EQ(error.message(), message);
    }
}
