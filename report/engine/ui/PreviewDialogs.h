#pragma once
// The two questions the preview asks besides message boxes: which page to show and
// which file to save into. The preview asks the current ones, so tests answer in
// place of the user.

#include <QString>
#include <optional>

class QWidget;

class PreviewDialogs
{
public:
    virtual ~PreviewDialogs() = default;

    // The input box "Výběr stránky" with `proposed` as its text; nothing when cancelled.
    virtual std::optional<QString> AskPageNumber(QWidget *parent, const QString &proposed) = 0;

    // The save dialog "Výběr souboru" with an empty name. `filter` is in the form
    // "description (*.x)|*.X|..."; a name without an extension gets `defaultSuffix`.
    // With `singleFile` an existing file is overwritten only when confirmed. The folder
    // must exist. Nothing when cancelled.
    virtual std::optional<QString> ChooseSaveFile(QWidget *parent, const QString &filter,
                                                  const QString &defaultSuffix, bool singleFile) = 0;

    // The installed dialogs, or the platform's when none are installed.
    static PreviewDialogs &Current();
};

// Makes dialogs the current ones for the life of this object.
class ScopedPreviewDialogs
{
public:
    explicit ScopedPreviewDialogs(PreviewDialogs &dialogs);
    ~ScopedPreviewDialogs();
    ScopedPreviewDialogs(const ScopedPreviewDialogs &) = delete;
    ScopedPreviewDialogs &operator=(const ScopedPreviewDialogs &) = delete;

private:
    PreviewDialogs *m_previous;
};

// "Soubor RTF (*.rtf)|*.RTF|Všechny soubory (*.*)|*.*" as the platform's file dialog
// takes it: "Soubor RTF (*.rtf *.RTF);;Všechny soubory (*.*)".
QString FileDialogFilter(const QString &filter);
