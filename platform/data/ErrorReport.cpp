#include "platform/data/ErrorReport.h"

#include <QDebug>
#include <utility>

namespace plat
{
namespace
{

ErrorReporter &installedReporter()
{
    static ErrorReporter reporter;
    return reporter;
}

} // namespace

ErrorReporter setErrorReporter(ErrorReporter reporter)
{
    return std::exchange(installedReporter(), std::move(reporter));
}

void reportError(const QString &message)
{
    if (installedReporter())
        installedReporter()(message);
    else
        qWarning().noquote() << message;
}

} // namespace plat
