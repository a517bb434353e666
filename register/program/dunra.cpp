// The register program: the application, the main window, the message loop.
#include "platform/ui/Application.h"
#include "register/mainwindow/dunrahla.h"
#include "report/designer/TFormSestE.h"
#include "report/engine/page/DesignerCursors.h"
#include "report/engine/ui/run/DesignerFactory.h"

int main(int argc, char **argv)
{
    plat::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("dunra"));
    // The exception dialog's caption, the one every message box of the register has
    // (kDotazCaption comes with the main window).
    app.setApplicationDisplayName(dunra::kDotazCaption);
    // The report engine opens the designer through this factory.
    LoadDesignerCursors();
    RegisterDesignerFactory(&ReportDesignerFactory());
    dunra::TForm1 form;
    form.showMaximized();
    return app.exec();
}
