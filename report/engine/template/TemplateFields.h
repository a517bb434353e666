#pragma once
// The field codec of template lines: comma-separated fields, a field may be quoted
// with its inner quotes doubled. Readers cut the field off the front of the line,
// so a line is consumed field by field.

#include "report/engine/expr/TRadekFunkce.h"
#include "report/engine/page/TemplateLength.h"

#include <QString>

// Reads the fields of one line front to back without copying the rest of the line
// for every field, so a huge line costs one pass.
class TemplateFieldReader
{
public:
    explicit TemplateFieldReader(QStringView line) : m_rest(line) {}
    QString Str();
    int Int(int defaultValue);
    bool Bool(bool defaultValue) { return Int(defaultValue ? 1 : 0) != 0; }
    // A position or size: Int held within ±kTemplateLengthLimit.
    int Length(int defaultValue);
    QStringView Rest() const { return m_rest; }

private:
    QStringView m_rest;
};

// The paper of an I,2 record, the fields before its column count: orientation, size
// and margins into the process-wide page setup. Templates of version 0 (`major`) were
// written before the paper size was; a detail prints on its master's paper and skips
// the seven fields.
void ReadPaperFields(TemplateFieldReader &fields, bool detail, int major);

// Cuts the first field (and its separating comma) off `line` and returns it. A quoted
// field ends at its first single quote; what follows up to the next comma still
// belongs to it. A quoted field that never ends runs to the end of the line.
QString ReadFieldStr(QString &line);
// The next field as an integer; `defaultValue` when it is empty or no integer.
int ReadFieldInt(QString &line, int defaultValue);
bool ReadFieldBool(QString &line, bool defaultValue);
// Every double quote of `text` doubled, for a quoted field.
QString DoubleQuotes(const QString &text);
// `text` as a field that reads back whole: quoted, its quotes doubled, only when it
// holds a comma or starts with a quote.
QString QuoteWhenNeeded(const QString &text);

// Leading blanks, an optional sign and decimal digits or "$" and hex digits, nothing
// after them; decimal values must fit 32 bits, hex ones are taken as 32-bit patterns.
bool StrToIntChecked(const QString &text, int &value);
int StrToIntDef(const QString &text, int defaultValue);

// The parameters of a user function from its F line (its index is its position).
TFunkceParams FunctionParamsFromLine(const QString &line);
