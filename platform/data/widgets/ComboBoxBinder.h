#pragma once
// A combo box on a field. A drop-down list selects the item whose text is the
// field's (none when there is no such item) and writes the picked item at
// once; an editable combo shows the text, writes a picked item at once and
// typed text as a line edit does.

#include "platform/data/widgets/FieldBinder.h"

class QComboBox;

namespace plat
{

class ComboBoxBinder : public FieldBinder
{
    Q_OBJECT

public:
    // Whether the combo is editable is taken as it is now.
    ComboBoxBinder(DataSource *source, const QString &fieldName, QComboBox *combo);

protected:
    void showValue(const Field *field) override;
    void writeValue(Field &field) override;

private:
    QComboBox *m_combo;
};

} // namespace plat
