#pragma once
// Answers the template save dialog with a prepared name, or cancels it.

#include "report/engine/template/component/TemplateSaveDialog.h"

#include <QStringList>

struct ScriptedSaveDialog : TemplateSaveDialog {
    std::optional<QString> answer;
    QStringList asked;
    std::optional<QString> ChooseFile(const QString &initialPath) override
    {
        asked << initialPath;
        return answer;
    }
};
