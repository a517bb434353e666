#pragma once
// The application's report of a failure that no caller can receive: a control
// writing what the user typed when they leave it, a grid reading its rows, a
// filter test. The programs install their exception dialog here; until one is
// installed a report goes to the log, so nothing is dropped silently.

#include <QString>
#include <functional>

namespace plat
{

using ErrorReporter = std::function<void(const QString &message)>;

// Installs the reporter for the whole process and gives back the previous one.
ErrorReporter setErrorReporter(ErrorReporter reporter);
void reportError(const QString &message);

} // namespace plat
