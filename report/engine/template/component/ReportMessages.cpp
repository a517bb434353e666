/*
 * Shows the report's errors, warnings and yes-or-no questions through whichever prompter is
 * current at the time of the call.
 */
#include "report/engine/template/component/ReportMessages.h"

#include "platform/ui/Prompter.h"

void ShowReportError(const QString &text)
{
    plat::Prompter::current().message(QStringLiteral("Chyba"), text, plat::PromptIcon::Stop,
                                      {QStringLiteral("OK")});
}

void ShowReportWarning(const QString &text)
{
    plat::Prompter::current().message(QStringLiteral("Varování"), text, plat::PromptIcon::Warning,
                                      {QStringLiteral("OK")});
}

bool AskReportQuestion(const QString &text)
{
    // The answer is the button's place in the list, so Ano must stay first; any result other than
    // 0 counts as no.
    return plat::Prompter::current().message(QStringLiteral("Potvrzení"), text, plat::PromptIcon::Question,
                                             {QStringLiteral("Ano"), QStringLiteral("Ne")}) == 0;
}
