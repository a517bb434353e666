#include "platform/ui/Prompter.h"

#include "platform/ui/MessageDialogPrompter.h"

namespace plat
{
namespace
{

Prompter *&installedPrompter()
{
    static Prompter *prompter = nullptr;
    return prompter;
}

} // namespace

void Prompter::warning(const QString &text)
{
    message(QString::fromUtf16(kWarningCaption), text, PromptIcon::Warning, {QStringLiteral("OK")});
}

Prompter &Prompter::current()
{
    static MessageDialogPrompter dialogs;
    Prompter *installed = installedPrompter();
    return installed ? *installed : dialogs;
}

ScopedPrompter::ScopedPrompter(Prompter &prompter) : m_previous(installedPrompter())
{
    installedPrompter() = &prompter;
}

ScopedPrompter::~ScopedPrompter()
{
    installedPrompter() = m_previous;
}

} // namespace plat
