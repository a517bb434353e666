#pragma once
// Text typed for a template must fit Windows-1250, the code page of the template
// file: a character it lacks would be saved as "?" without a word. The author is
// told which character of which field, where the text is confirmed.

#include <QString>
#include <initializer_list>

class QLineEdit;

// An edit whose text goes into the template, and the name the user sees it by.
struct TemplateTextField {
    QLineEdit *edit;
    QString label;
};

// True when the template can hold `text`; otherwise a "Chyba" box names the field
// `label` and the first character the template cannot hold.
bool TemplateTakesText(const QString &text, const QString &label);
// Checks the fields in order up to the first refused one, which then gets the focus
// with its whole text selected. True when every text is taken.
bool TemplateTakesTexts(std::initializer_list<TemplateTextField> fields);
// Brings the edit's tab forward, gives the edit the focus and selects its text.
void FocusWholeText(QLineEdit *edit);
