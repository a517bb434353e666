#pragma once
// A line edit on a field: shows the field's text and writes what was typed
// when the user leaves the edit, presses Enter, or the record is posted.

#include "platform/data/widgets/FieldBinder.h"

class QLineEdit;

namespace plat
{

class LineEditBinder : public FieldBinder
{
    Q_OBJECT

public:
    LineEditBinder(DataSource *source, const QString &fieldName, QLineEdit *edit);

protected:
    void showValue(const Field *field) override;
    void writeValue(Field &field) override;

private:
    QLineEdit *m_edit;
};

} // namespace plat
