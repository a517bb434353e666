/*
 * Checks typed texts against the template's code page, stopping at the first one refused, so that
 * one attempt shows one message box and leads the user to one edit.
 */
#include "report/designer/dialogs/TemplateText.h"

#include "platform/text/cp1250.h"
#include "platform/ui/Prompter.h"

#include <QLineEdit>
#include <QTabWidget>

bool TemplateTakesText(const QString &text, const QString &label)
{
    // An empty view means that the whole text fits. Otherwise toUcs4 joins a surrogate pair into
    // one code point, and the hexadecimal code is padded to four digits, so "ñ" is shown as
    // U+00F1.
    const QStringView character = plat::firstCharacterOutsideCp1250(text);
    if (character.isEmpty())
        return true;
    // The code names a character that does not show, such as a zero-width space.
    const QString code = QString::number(character.toUcs4().front(), 16).toUpper().rightJustified(4, u'0');
    plat::Prompter::current().message(
        QStringLiteral("Chyba"),
        QStringLiteral("Pole „%1“ obsahuje znak „%2“ (U+%3), který předloha sestavy neumí uložit.")
            .arg(label, character.toString(), code),
        plat::PromptIcon::Stop, {QStringLiteral("OK")});
    return false;
}

bool TemplateTakesTexts(std::initializer_list<TemplateTextField> fields)
{
    for (const TemplateTextField &field : fields) {
        if (!TemplateTakesText(field.edit->text(), field.label)) {
            FocusWholeText(field.edit);
            return false;
        }
    }
    return true;
}

void FocusWholeText(QLineEdit *edit)
{
    // Climbs the whole parent chain, so tabs nested in tabs are all switched, before the focus is
    // set on an edit that might still be hidden.
    for (QWidget *up = edit->parentWidget(); up; up = up->parentWidget()) {
        auto *tabs = qobject_cast<QTabWidget *>(up);
        if (!tabs)
            continue;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(edit))
                tabs->setCurrentIndex(i);
    }
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}
