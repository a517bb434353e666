#pragma once
// The exception dialog: an exception that escapes an event handler is shown to the
// user with its message, and the program goes on.

#include <QString>
#include <concepts>
#include <exception>
#include <functional>
#include <utility>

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

// A slot for QObject::connect that runs the member function through runGuarded:
// an exception must not unwind through Qt's signal frames, which are not built
// to pass it. The slot takes the member function's arguments.
template <typename Object, typename... Args> auto guardedSlot(Object *object, void (Object::*member)(Args...))
{
    return [object, member](Args... args) { runGuarded([&] { (object->*member)(args...); }); };
}

// The same for a callable without arguments; the slot ignores the signal's.
template <std::invocable Handler> auto guardedSlot(Handler handler)
{
    return [handler = std::move(handler)] { runGuarded([&] { handler(); }); };
}

} // namespace plat
