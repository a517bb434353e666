// The register program: the application, the main window, the message loop.
#include "platform/ui/Application.h"
#include "register/mainwindow/dunrahla.h"

int main(int argc, char **argv)
{
    plat::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("dunra"));
    dunra::TForm1 form;
    form.showMaximized();
    return app.exec();
}
