#pragma once
// dotaz: the main window's message dialog. Every prompt of the window has the
// caption "Polnar05", an icon and the button "OK", with "Zpět" as a second
// button where the user may back out.

#include "platform/ui/Prompter.h"

#include <QString>

namespace dunra
{

// The caption of every message box of the register, the exception dialog's too.
inline const QString kDotazCaption = QStringLiteral("Polnar05");

enum class DotazButtons { Ok, OkZpet };

// True when "OK" was pressed; "Zpět" (or closing the dialog) means back out.
bool dotaz(const QString &text, plat::PromptIcon icon, DotazButtons buttons = DotazButtons::Ok);

} // namespace dunra
