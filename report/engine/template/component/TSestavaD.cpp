/*
 * Feeds the report engine with values from a data set, or leaves them to the base class when
 * OnGetData is assigned. Prepare checks the data source, opens a closed data set with the user's
 * consent and prepares the details; CloseIfOpened later undoes that opening. LoadFieldLists gives
 * the engine names and labels in field order, and the value getters use the same indexes through
 * dataField. StepData moves through the records and then fires OnGetData.
 */
#include "report/engine/template/component/TSestavaD.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/text/DayNumber.h"
#include "platform/text/cp1250.h"
#include "report/engine/expr/TextToFloat.h"
#include "report/engine/template/component/ReportMessages.h"

#include <exception>

TSestavaD::TSestavaD() = default;
TSestavaD::~TSestavaD() = default;

void TSestavaD::DoGetData()
{
    if (OnGetData)
        OnGetData(*this);
}

void TSestavaD::DoTiskPrvku(const TSiReportElement &element, bool &print)
{
    if (OnTiskPrvku)
        OnTiskPrvku(*this, element, print);
}

void TSestavaD::DoPaintBox(int index, int width, int height, TMirelCanvas &canvas)
{
    if (OnPaintBox)
        OnPaintBox(*this, index, width, height, canvas);
}

bool TSestavaD::Prepare()
{
    // Event data needs no data source, so this returns before the data set and the details are
    // looked at.
    if (UsesEventData())
        return true;
    if (!m_dataSource) {
        ShowReportError(QStringLiteral("Není definován zdroj dat."));
        return false;
    }
    plat::DataSet *data = dataSet();
    if (!data) {
        ShowReportError(QStringLiteral("Ke zdroji dat není připojena žádná tabulka."));
        return false;
    }
    // An open data set that an earlier, failed preparation opened is still ours to close.
    if (!data->isActive()) {
        if (!AskReportQuestion(QStringLiteral("Připojená tabulka není aktivní. Zkusit otevřít?")))
            return false;
        try {
            data->open();
        } catch (const std::exception &) {
            // The message below tells the user; the data set stays closed.
        }
        // The state is tested rather than the exception, so an open that fails without throwing is
        // caught as well.
        if (!data->isActive()) {
            ShowReportError(QStringLiteral("Připojenou tabulku se nepodařilo otevřít."));
            return false;
        }
        // Set only after a successful open. If a detail fails below, the flag stays false and
        // CloseIfOpened can still close this data set.
        m_wasOpen = false;
    }
    for (TSestavaTyp *detail : Detaily()) {
        if (!detail->Prepare())
            return false;
    }
    return true;
}

void TSestavaD::CloseIfOpened()
{
    if (!m_wasOpen) {
        // Resetting the flag first means a second call does not close a data set that someone else
        // has opened since. The data set may be gone by now, hence the null test.
        m_wasOpen = true;
        if (plat::DataSet *data = dataSet())
            data->close();
    }
    for (TSestavaTyp *detail : Detaily()) {
        if (auto *bound = dynamic_cast<TSestavaD *>(detail))
            bound->CloseIfOpened();
    }
}

void TSestavaD::LoadFieldLists()
{
    plat::DataSet *data = dataSet();
    if (!data)
        return;
    QStringList names, labels;
    for (const plat::Field *field : data->fields()) {
        names << field->fieldName();
        labels << field->displayLabel();
    }
    SetFieldNames(names);
    SetFieldLabels(labels);
    for (TSestavaTyp *detail : Detaily())
        detail->LoadFieldLists();
}

// Both counts are checked because the loaded names and the data set's present fields can differ.
// With 5 names but only 3 fields, index 4 gives null and the callers fall back to the base class.
plat::Field *TSestavaD::dataField(int index) const
{
    plat::DataSet *data = dataSet();
    if (UsesEventData() || !data || index < 0 || index >= GetFieldCount() || index >= data->fieldCount())
        return nullptr;
    return &data->field(index);
}

plat::FieldType TSestavaD::GetDataType(int index)
{
    plat::Field *field = dataField(index);
    if (!field)
        return TSestavaTyp::GetDataType(index);
    plat::FieldType type = field->dataType();
    if (OnGetDataType)
        OnGetDataType(*this, index, type);
    // The mapping comes after the handler, so FmtMemo is turned into Memo also when the handler
    // chose it.
    return type == plat::FieldType::FmtMemo ? plat::FieldType::Memo : type;
}

Qt::Alignment TSestavaD::GetAlignment(int index)
{
    plat::Field *field = dataField(index);
    if (!field)
        return TSestavaTyp::GetAlignment(index);
    Qt::Alignment alignment = field->alignment();
    if (OnGetAlignment)
        OnGetAlignment(*this, index, alignment);
    return alignment;
}

int TSestavaD::GetDisplayWidth(int index)
{
    plat::Field *field = dataField(index);
    return field ? field->displayWidth() : TSestavaTyp::GetDisplayWidth(index);
}

void TSestavaD::GetDisplayText(int index, QString &text)
{
    TSestavaTyp::GetDisplayText(index, text);
    if (plat::Field *field = dataField(index))
        text = field->displayText();
}

QString TSestavaD::GetMemoText(int index)
{
    plat::Field *field = dataField(index);
    if (!field)
        return TSestavaTyp::GetMemoText(index);
    if (field->dataType() == plat::FieldType::Blob) {
        // The bytes are read as a text ending at the first zero byte.
        const QByteArray bytes = field->value().toByteArray();
        // The bytes 'A', 'B', 0, 'C' give end 2 and the text "AB"; without a zero byte the whole
        // value is decoded.
        const qsizetype end = bytes.indexOf('\0');
        return plat::fromCp1250(end < 0 ? bytes : bytes.left(end));
    }
    return field->asString();
}

// The image belongs to the report and is reused by the next call, for whatever field, so a caller
// that needs two pictures at once must copy the first.
const QImage *TSestavaD::GetPicture(int index)
{
    if (UsesEventData())
        return TSestavaTyp::GetPicture(index);
    if (!m_picture)
        m_picture = std::make_unique<QImage>();
    if (plat::Field *field = dataField(index)) {
        // Bytes that cannot be decoded, or an empty value, give a null image and not the picture
        // of an earlier record.
        if (!m_picture->loadFromData(field->value().toByteArray()))
            *m_picture = QImage();
    }
    return m_picture.get();
}

// Every numeric type gives its value, large integers and decimals included, so a
// sum over them adds what the data hold.
double TSestavaD::GetFloat(int index)
{
    plat::Field *field = dataField(index);
    if (!field)
        return TSestavaTyp::GetFloat(index);
    // A value that cannot be converted counts as 0, so one bad record does not break off the
    // printing or a sum.
    try {
        const plat::FieldType type = field->dataType();
        if (plat::isNumericType(type))
            return field->asFloat();
        switch (type) {
        case plat::FieldType::Date:
        case plat::FieldType::Time:
        case plat::FieldType::DateTime:
            // A null date is answered before conversion, as 0.
            return field->isNull() ? 0.0 : plat::toDayNumber(field->asDateTime());
        case plat::FieldType::Boolean:
            return field->asBoolean() ? 1.0 : 0.0;
        case plat::FieldType::String:
        case plat::FieldType::FixedChar:
        case plat::FieldType::WideString:
            return TextToFloat(field->asString());
        default:
            return 0.0;
        }
    } catch (const std::exception &) {
        return 0.0;
    }
}

bool TSestavaD::IsNull(int index)
{
    plat::Field *field = dataField(index);
    if (!field)
        return TSestavaTyp::IsNull(index);
    try {
        return field->isNull();
    } catch (const std::exception &) {
        // A field whose null test throws is treated as having a value.
        return false;
    }
}

TSestavaTyp::TStepResult TSestavaD::StepData(int dir)
{
    // With neither a handler nor a data set both flags stay set, which is also what an empty data
    // set reports, so a loop waiting for the end stops at once.
    TStepResult result = kAtBeginning | kAtEnd;
    if (OnStepData) {
        result = OnStepData(*this, dir);
    } else if (plat::DataSet *data = dataSet()) {
        switch (dir) {
        case sdFirst:
            data->first();
            break;
        case sdPrior:
            data->prior();
            break;
        case sdNext:
            data->next();
            break;
        case sdLast:
            data->last();
            break;
        default:
            break;
        }
        // The flags are read after the move and describe the new position. An unknown direction
        // moves nothing but still reports them.
        result = (data->bof() ? kAtBeginning : 0) | (data->eof() ? kAtEnd : 0);
    }
    // Comes after the move so that the handler works with the record just reached.
    DoGetData();
    return result;
}
