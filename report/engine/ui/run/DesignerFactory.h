#pragma once
// How the report engine reaches the template designer without linking it: the
// designer's library registers its factory by an explicit call at program start.
// Without one, the edit operations find that the designer cannot be created.

#include <QObject>
#include <memory>

class QWidget;
class TSestavaTyp;

// A designer window bound to one report for the time it is shown.
class TDesignerWindow
{
public:
    virtual ~TDesignerWindow() = default;
    virtual QWidget &Window() = 0;
    // The designer's own print action, for reports that may not be printed.
    virtual void LockPrintAction() = 0;
    // False when the report cannot be designed in this window.
    virtual bool AttachReport(TSestavaTyp &report, bool flag, bool keepOwnDescription) = 0;
    // Shows the window modally; its modal result (1 for OK).
    virtual int ShowModal() = 0;
};

class TDesignerFactory
{
public:
    virtual ~TDesignerFactory() = default;
    // The designer's start-up notice, shown until the returned object is destroyed.
    virtual std::unique_ptr<QObject> ShowFormLogo() = 0;
    // A designer window owned by `owner` (null: the application); null when it cannot
    // be created.
    virtual std::unique_ptr<TDesignerWindow> CreateDesigner(QWidget *owner) = 0;
};

// Makes `factory` the one the edit operations use; null takes it away again.
void RegisterDesignerFactory(TDesignerFactory *factory);
// The registered factory or null.
TDesignerFactory *RegisteredDesignerFactory();
