#pragma once
// The file dialog in which the user picks where a template is saved as. Reports
// ask the current one, so tests answer in place of the user.

#include <QString>
#include <optional>

class TemplateSaveDialog
{
public:
    virtual ~TemplateSaveDialog() = default;

    // The chosen file, after the user confirmed overwriting an existing one;
    // nothing when the dialog was cancelled. The initial folder and name come
    // from `initialPath`.
    virtual std::optional<QString> ChooseFile(const QString &initialPath) = 0;

    // The installed dialog, or the platform's file dialog when none is installed.
    static TemplateSaveDialog &Current();
};

// Makes a dialog the current one for the life of this object.
class ScopedTemplateSaveDialog
{
public:
    explicit ScopedTemplateSaveDialog(TemplateSaveDialog &dialog);
    ~ScopedTemplateSaveDialog();
    ScopedTemplateSaveDialog(const ScopedTemplateSaveDialog &) = delete;
    ScopedTemplateSaveDialog &operator=(const ScopedTemplateSaveDialog &) = delete;

private:
    TemplateSaveDialog *m_previous;
};
