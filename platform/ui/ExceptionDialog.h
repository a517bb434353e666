#pragma once
// The exception dialog: an exception that escapes an event handler is shown to the
// user with its message, and the program goes on.

#include <QString>
#include <exception>
#include <functional>

namespace plat
{

// The message of the exception as the dialog shows it: a database error's message or
// what() of any other exception, with a full stop added when it ends in a letter or digit.
QString exceptionMessage(std::exception_ptr error);

// Shows the exception through the current prompter: the application's name as the
// caption, the stop icon and an OK button.
void showException(std::exception_ptr error);

// Runs the handler; an exception that escapes it is shown and false returned.
bool runGuarded(const std::function<void()> &handler);

} // namespace plat
