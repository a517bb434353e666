#pragma once
// A group of radio buttons on a field: button i stands for values[i] (the
// buttons' own texts when no values are given), in the order the buttons were
// added to the group. The button whose value is the field's text is checked
// (none when no value matches); a click writes that button's value at once.

#include "platform/data/widgets/FieldBinder.h"

#include <QStringList>

class QAbstractButton;
class QButtonGroup;
class QGroupBox;

namespace plat
{

class RadioGroupBinder : public FieldBinder
{
    Q_OBJECT

public:
    RadioGroupBinder(DataSource *source, const QString &fieldName, QButtonGroup *group,
                     const QStringList &values = {});
    // The radio buttons inside the box, in the order they were created.
    RadioGroupBinder(DataSource *source, const QString &fieldName, QGroupBox *box,
                     const QStringList &values = {});

protected:
    void showValue(const Field *field) override;
    void writeValue(Field &field) override;

private:
    void connectGroup();
    QString valueOf(int buttonIndex) const;

    QButtonGroup *m_group;
    QStringList m_values;
};

} // namespace plat
