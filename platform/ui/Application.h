#pragma once
// The application object of both programs: it delivers events as QApplication does
// and shows any exception that escapes an event handler in the exception dialog.

#include <QApplication>

namespace plat
{

class Application : public QApplication
{
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace plat
