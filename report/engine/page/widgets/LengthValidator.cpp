/*
 * Limits typed lengths in two stages: the validator guards the edit, and ParseLength turns its
 * text into a number.
 */
#include "report/engine/page/widgets/LengthValidator.h"

#include "report/engine/page/TemplateLength.h"

#include <QLineEdit>
#include <algorithm>

LengthValidator::LengthValidator(int least, QObject *parent)
    : QIntValidator(least, kTemplateLengthLimit, parent)
{
}

void LengthValidator::fixup(QString &input) const
{
    // With a limit of 100000, 150000 becomes 100000; text that is no number stays.
    bool ok = false;
    if (input.trimmed().toLongLong(&ok) > top() && ok)
        input = QString::number(top());
}

void HoldLengths(std::initializer_list<QLineEdit *> edits, int least)
{
    // The edit is the validator's parent and deletes it.
    for (QLineEdit *edit : edits)
        edit->setValidator(new LengthValidator(least, edit));
}

int ParseLength(const QString &text, int least, int fallback)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value < least)
        return fallback;
    return int(std::min<qlonglong>(value, kTemplateLengthLimit));
}
