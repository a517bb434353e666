/*
 * Asks for the file a template is saved to, through a Qt dialog or through a replacement installed
 * for a limited scope. Both sides share one static pointer; null means the Qt dialog.
 */
#include "report/engine/template/component/TemplateSaveDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace
{

class FileDialog : public TemplateSaveDialog
{
public:
    std::optional<QString> ChooseFile(const QString &initialPath) override
    {
        // The dialog confirms overwriting and refuses a folder that does not exist.
        QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Výběr souboru"),
                           QFileInfo(initialPath).path(),
                           QStringLiteral("Předlohy tiskových sestav (*.pts)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(initialPath);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    }
};

TemplateSaveDialog *&installedDialog()
{
    static TemplateSaveDialog *dialog = nullptr;
    return dialog;
}

} // namespace

TemplateSaveDialog &TemplateSaveDialog::Current()
{
    static FileDialog files;
    TemplateSaveDialog *installed = installedDialog();
    return installed ? *installed : files;
}

// The old pointer is saved before the body overwrites it, so scopes can nest if they end in
// reverse order. Only the address is kept, so `dialog` must outlive this object.
ScopedTemplateSaveDialog::ScopedTemplateSaveDialog(TemplateSaveDialog &dialog) : m_previous(installedDialog())
{
    installedDialog() = &dialog;
}

ScopedTemplateSaveDialog::~ScopedTemplateSaveDialog()
{
    installedDialog() = m_previous;
}
