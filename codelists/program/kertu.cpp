// The code-list updater: the application, the main window (which makes its
// progress window), the message loop until the main window closes.
#include "codelists/aktudbf.h"
#include "platform/ui/Application.h"

int main(int argc, char **argv)
{
    plat::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("kertu"));
    kertu::TForm1 form(QCoreApplication::arguments().mid(1));
    form.show();
    return app.exec();
}
