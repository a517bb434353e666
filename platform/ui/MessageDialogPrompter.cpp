#include "platform/ui/MessageDialogPrompter.h"

#include "platform/ui/MessageDialog.h"

#include <QApplication>

namespace plat
{

int MessageDialogPrompter::message(const QString &caption, const QString &text, PromptIcon icon,
                                   const QStringList &buttons, int defaultButton)
{
    MessageDialog dialog(caption, text, icon, buttons, QApplication::activeWindow(), defaultButton);
    return dialog.exec();
}

} // namespace plat
