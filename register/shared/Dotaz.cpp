/*
 * Builds the button captions and asks the current prompter; "OK" is button 0, so only that answer
 * gives true.
 */
#include "register/shared/Dotaz.h"

namespace dunra
{

bool dotaz(const QString &text, plat::PromptIcon icon, DotazButtons buttons)
{
    QStringList captions{QStringLiteral("OK")};
    if (buttons == DotazButtons::OkZpet)
        captions.append(QStringLiteral("Zpět"));
    return plat::Prompter::current().message(kDotazCaption, text, icon, captions) == 0;
}

} // namespace dunra
