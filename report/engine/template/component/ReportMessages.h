#pragma once
// The report component's message boxes, through the current prompter.

#include <QString>

void ShowReportError(const QString &text);   // "Chyba", OK
void ShowReportWarning(const QString &text); // "Varování", OK
// "Potvrzení", Ano/Ne; true for Ano.
bool AskReportQuestion(const QString &text);
