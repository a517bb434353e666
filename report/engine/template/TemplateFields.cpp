/*
 * Splits template lines into fields, converts them to numbers and quotes text for writing.
 * Everything that reads goes through TemplateFieldReader::Str, which moves a view along the line,
 * so the string behind a reader must outlive it and stay unchanged while it is read. A line that
 * ends early is no error: further fields come back empty and numbers take their defaults.
 * FunctionParamsFromLine and ReadPaperFields depend on the order of their reads, as each one
 * consumes the next field.
 */
#include "report/engine/template/TemplateFields.h"

#include "platform/text/NumberText.h"
#include "report/engine/page/PageSetup.h"

#include <algorithm>
#include <cstdint>

QString TemplateFieldReader::Str()
{
    const QStringView line = m_rest;
    QString field;
    qsizetype i = 0;
    const qsizetype n = line.size();
    if (n > 0 && line[0] == u'"') {
        i = 1;
        while (i < n) {
            const qsizetype quote = line.indexOf(u'"', i);
            if (quote < 0) {
                field.append(line.mid(i));
                i = n;
                break;
            }
            field.append(line.mid(i, quote - i));
            i = quote + 1;
            // A doubled quote stands for one and the field goes on: "a""b" reads as a"b.
            if (i < n && line[i] == u'"') {
                field.append(u'"');
                ++i;
                continue;
            }
            break; // the closing quote; the rest up to the comma is plain text
        }
    }
    // Searched from behind the closing quote, so commas inside the quotes do not split: "a,b"c,d
    // gives a,bc and leaves d.
    qsizetype comma = line.indexOf(u',', i);
    if (comma < 0)
        comma = n;
    field.append(line.mid(i, comma - i));
    m_rest = line.mid(comma < n ? comma + 1 : n);
    return field;
}

bool StrToIntChecked(const QString &text, int &value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const bool hex = i < n && text[i] == u'$';
    if (hex)
        ++i;
    // A sign or "$" with no digit after it is no number; neither is an empty text.
    if (i >= n)
        return false;
    const int base = hex ? 16 : 10;
    // The negative range reaches one further: -2147483648 passes, 2147483648 does not. Hex may use
    // all 32 bits, so $FFFFFFFF gives -1.
    const std::uint64_t limit = hex ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const int digit = plat::hexDigit(text[i].unicode());
        if (digit < 0 || digit >= base)
            return false;
        magnitude = magnitude * base + std::uint64_t(digit);
        // Checked at each digit, so the magnitude stays below 2^36 and cannot overflow 64 bits
        // however long the text is.
        if (magnitude > limit)
            return false;
    }
    const auto bits = std::uint32_t(negative ? 0u - std::uint32_t(magnitude) : std::uint32_t(magnitude));
    // Written only on success; on failure the caller's value is untouched.
    value = std::int32_t(bits);
    return true;
}

int StrToIntDef(const QString &text, int defaultValue)
{
    int value = 0;
    return StrToIntChecked(text, value) ? value : defaultValue;
}

int TemplateFieldReader::Int(int defaultValue)
{
    return StrToIntDef(Str(), defaultValue);
}

int TemplateFieldReader::Length(int defaultValue)
{
    return std::clamp(Int(defaultValue), -kTemplateLengthLimit, kTemplateLengthLimit);
}

QString ReadFieldStr(QString &line)
{
    TemplateFieldReader fields(line);
    QString field = fields.Str();
    // The rest is a view into this very line, so its size is taken before the line is cut: for
    // ab,cd the rest is 2 of 5 characters and 3 go.
    line.remove(0, line.size() - fields.Rest().size());
    return field;
}

int ReadFieldInt(QString &line, int defaultValue)
{
    return StrToIntDef(ReadFieldStr(line), defaultValue);
}

bool ReadFieldBool(QString &line, bool defaultValue)
{
    return ReadFieldInt(line, defaultValue ? 1 : 0) != 0;
}

QString DoubleQuotes(const QString &text)
{
    QString doubled = text;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return doubled;
}

QString QuoteWhenNeeded(const QString &text)
{
    // A quote further in needs no quoting, because Str gives quotes a meaning only at the start of
    // a field.
    if (text.contains(u',') || text.startsWith(u'"'))
        return u'"' + DoubleQuotes(text) + u'"';
    return text;
}

TFunkceParams FunctionParamsFromLine(const QString &line)
{
    TemplateFieldReader fields(line);
    fields.Str();
    fields.Str(); // the index: functions are numbered by their order
    TFunkceParams params;
    params.Name = fields.Str();
    params.Description = fields.Str();
    params.Type = fields.Int(0);
    params.InitialValue = fields.Str();
    params.ResetLevel = fields.Int(0);
    params.Expression = fields.Str();
    params.Aggregate = fields.Int(0);
    params.Width = fields.Int(0);
    params.Decimals = fields.Int(0);
    // Unlike the other numbers, a missing float format reads as 2, not 0.
    params.FloatFormat = fields.Int(2);
    return params;
}

void ReadPaperFields(TemplateFieldReader &fields, bool detail, int major)
{
    if (detail) {
        // Orientation, two sizes and four margins make seven; skipping them leaves the reader at
        // the field that follows the paper.
        for (int i = 0; i < 7; ++i)
            fields.Str();
        return;
    }
    TPageSetup &setup = PageSetup();
    setup.PageOrientation = fields.Int(0);
    // For version 0 the page size is not read and keeps whatever the shared setup already held.
    if (major > 0) {
        setup.PageWidth = fields.Length(0);
        setup.PageHeight = fields.Length(0);
    }
    setup.MarginLeft = fields.Length(0);
    setup.MarginRight = fields.Length(0);
    setup.MarginTop = fields.Length(0);
    setup.MarginBottom = fields.Length(0);
}
