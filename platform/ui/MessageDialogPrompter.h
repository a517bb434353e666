#pragma once
// The prompter of the running programs: a modal MessageDialog over the active window.

#include "platform/ui/Prompter.h"

namespace plat
{

class MessageDialogPrompter : public Prompter
{
public:
    int message(const QString &caption, const QString &text, PromptIcon icon, const QStringList &buttons,
                int defaultButton = 0) override;
};

} // namespace plat
