#pragma once
// An edit for a length in template units (1/100 inch): digits only, no more than a
// template holds. A number beyond that is cut short as it is typed, and one still
// too great becomes the greatest when the edit is left, so the edit shows what is kept.

#include <QIntValidator>
#include <QString>
#include <initializer_list>

class QLineEdit;

class LengthValidator : public QIntValidator
{
public:
    LengthValidator(int least, QObject *parent);
    void fixup(QString &input) const override;
};

// Gives each edit a LengthValidator taking lengths from `least`.
void HoldLengths(std::initializer_list<QLineEdit *> edits, int least = 0);

// The length `text` names, held at the greatest a template holds; `fallback` when
// the text is no whole number of at least `least`.
int ParseLength(const QString &text, int least, int fallback);
