#pragma once
// A date edit on a date field: an empty edit is a null date. Typed text is
// written when the user leaves the edit or the record is posted, a date picked
// from the calendar at once; text that is no date is refused with the field's
// conversion error and stays pending.

#include "platform/data/widgets/FieldBinder.h"

namespace plat
{

class DateEdit;

class DateEditBinder : public FieldBinder
{
    Q_OBJECT

public:
    DateEditBinder(DataSource *source, const QString &fieldName, DateEdit *edit);

protected:
    void showValue(const Field *field) override;
    void writeValue(Field &field) override;

private:
    DateEdit *m_edit;
};

} // namespace plat
