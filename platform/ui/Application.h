#pragma once
// The application object of both programs: it delivers events as QApplication does
// and shows any exception that escapes an event handler in the exception dialog,
// and so are the failures that the data layer reports (ErrorReport.h). Qt's own
// texts are Czech when Qt's Czech translation is installed.

#include "platform/data/ErrorReport.h"

#include <QApplication>
#include <QString>
#include <QTranslator>

namespace plat
{

class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    ~Application() override;

    bool notify(QObject *receiver, QEvent *event) override;

private:
    ErrorReporter m_previousReporter;
    QTranslator m_qtTranslation;
};

// Shows a reported failure in the exception dialog, as an exception with that
// message would be shown; the application reports the data layer's failures so.
void showReportedError(const QString &message);

} // namespace plat
