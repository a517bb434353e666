/*
 * Asks the preview's questions through Qt dialogs, unless a scoped object has installed a
 * replacement in the shared static pointer. It also converts filter text of description and
 * pattern pairs to the form Qt's file dialog expects.
 */
#include "report/engine/ui/PreviewDialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QRegularExpression>

namespace
{

class PlatformDialogs : public PreviewDialogs
{
public:
    std::optional<QString> AskPageNumber(QWidget *parent, const QString &proposed) override
    {
        bool ok = false;
        const QString answer =
            QInputDialog::getText(parent, QStringLiteral("Výběr stránky"), QStringLiteral("Stránka číslo:"),
                                  QLineEdit::Normal, proposed, &ok);
        // `ok` separates cancelling from an empty answer, which is returned as an empty string for
        // the caller to judge.
        if (!ok)
            return std::nullopt;
        return answer;
    }

    std::optional<QString> ChooseSaveFile(QWidget *parent, const QString &filter,
                                          const QString &defaultSuffix, bool singleFile) override
    {
        QFileDialog dialog(parent, QStringLiteral("Výběr souboru"), QString(), FileDialogFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(defaultSuffix);
        // The numbered files of an all-pages save are not the chosen name itself.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !singleFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    }
};

PreviewDialogs *&installedDialogs()
{
    static PreviewDialogs *dialogs = nullptr;
    return dialogs;
}

} // namespace

PreviewDialogs &PreviewDialogs::Current()
{
    static PlatformDialogs platform;
    PreviewDialogs *installed = installedDialogs();
    return installed ? *installed : platform;
}

// Saves the pointer it replaces, so nested scopes must end in reverse order, and `dialogs` must
// live at least as long as this object.
ScopedPreviewDialogs::ScopedPreviewDialogs(PreviewDialogs &dialogs) : m_previous(installedDialogs())
{
    installedDialogs() = &dialogs;
}

ScopedPreviewDialogs::~ScopedPreviewDialogs()
{
    installedDialogs() = m_previous;
}

QString FileDialogFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Matches only a bracketed group at the very end of the description, so brackets earlier in
    // the text stay part of the description.
    static const QRegularExpression patterns(QStringLiteral("\\(([^)]*)\\)\\s*$"));
    // Takes the parts in pairs; a last description without a pattern is dropped, so "A|*.a|B"
    // yields one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts[i];
        const QString &pattern = parts[i + 1];
        const QRegularExpressionMatch shown = patterns.match(description);
        if (!shown.hasMatch()) {
            // Qt reads the patterns from the brackets, so a description without them gets its
            // pattern added: "Text|*.txt" becomes "Text (*.txt)".
            filters << description + QStringLiteral(" (") + pattern + QLatin1Char(')');
            continue;
        }
        // Linux file names differ by case: offer both spellings of the extension.
        QStringList all = shown.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The comparison is case-sensitive: "*.TXT" is added beside "*.txt", while a second "*.*"
        // is not.
        if (!all.contains(pattern))
            all << pattern;
        filters << description.left(shown.capturedStart()) + QLatin1Char('(') + all.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}
