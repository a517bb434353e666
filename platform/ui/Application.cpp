#include "platform/ui/Application.h"

#include "platform/error/EDatabaseError.h"
#include "platform/ui/ExceptionDialog.h"
#include "platform/ui/QtTranslation.h"

namespace plat
{

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv), m_previousReporter(setErrorReporter(showReportedError))
{
    if (loadQtCzechTranslation(m_qtTranslation, QString()))
        installTranslator(&m_qtTranslation);
}

Application::~Application()
{
    setErrorReporter(std::move(m_previousReporter));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void showReportedError(const QString &message)
{
    showException(std::make_exception_ptr(EDatabaseError(message)));
}

} // namespace plat
