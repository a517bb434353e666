#include "platform/ui/ExceptionDialog.h"

#include "platform/error/EDatabaseError.h"
#include "platform/ui/Prompter.h"

#include <QGuiApplication>

namespace plat
{
namespace
{

QString rawMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EDatabaseError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace

QString exceptionMessage(std::exception_ptr error)
{
    QString message = rawMessage(error);
    // The platform ends a sentence that the thrower left open.
    if (!message.isEmpty() && message.back().isLetterOrNumber())
        message += u'.';
    return message;
}

void showException(std::exception_ptr error)
{
    Prompter::current().message(QGuiApplication::applicationDisplayName(), exceptionMessage(error),
                                PromptIcon::Stop, {QStringLiteral("OK")});
}

bool runGuarded(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        showException(std::current_exception());
        return false;
    }
}

} // namespace plat
