#pragma once
// A check box on a field. A Boolean field is ticked when true; any other field
// is ticked when its text is one of valueChecked's ';'-separated texts
// (ignoring case), and a click writes the first text of valueChecked or
// valueUnchecked ("A" and "N" for the OECD box). A click is written at once.

#include "platform/data/widgets/FieldBinder.h"

#include <QStringList>

class QCheckBox;

namespace plat
{

class CheckBoxBinder : public FieldBinder
{
    Q_OBJECT

public:
    CheckBoxBinder(DataSource *source, const QString &fieldName, QCheckBox *box,
                   const QString &valueChecked = QStringLiteral("True"),
                   const QString &valueUnchecked = QStringLiteral("False"));

protected:
    void showValue(const Field *field) override;
    void writeValue(Field &field) override;

private:
    QCheckBox *m_box;
    QStringList m_checkedTexts;
    QStringList m_uncheckedTexts;
};

} // namespace plat
