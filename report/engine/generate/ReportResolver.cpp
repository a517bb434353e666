/*
 * Answers the codes by which expressions reach data of one report. Two codes look up a name,
 * passed in value.Text, and return its field or function index; other codes fall into ranges,
 * where the distance from the range's base is the index of a parameter, data field or function.
 * InstallResolver points the process-wide hook at one report's resolver, so the report installed
 * last is the one that answers.
 */
#include "report/engine/generate/ReportResolver.h"

#include "report/engine/expr/TRadekFunkce.h"
#include "report/engine/expr/TextToFloat.h"
#include "report/engine/template/TSestavaTyp.h"

#include <exception>

namespace
{

TCalcKind kindOfField(plat::FieldType type)
{
    using plat::FieldType;
    if (plat::isNumericType(type))
        return ckNumber;
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::WideString:
        return ckText;
    default:
        return ckEmpty;
    }
}

} // namespace

void InstallResolver(TSestavaTyp &report)
{
    if (!report.Resolver)
        report.Resolver = std::make_shared<ReportResolver>(report);
    // The hook gets a plain pointer, while the report's shared pointer keeps the object alive.
    IdentResolver::Install(report.Resolver.get());
}

int ReportResolver::ResolveIdent(int code, TCalcType &value)
{
    try {
        if (code == 1)
            return -1;
        if (code == kFieldIndexOfName)
            return m_report.IndexOfFieldName(value.Text);
        if (code == kFunctionIndexOfName)
            return m_report.Funkce.IndexOfName(value.Text);
        // kParameterBase + 3 reads Parametry[3]; an index past the list leaves `value` as it came
        // and still returns 0.
        if (code >= kParameterBase && code < kParameterBase + 2000) {
            const int i = code - kParameterBase;
            if (i < m_report.Parametry.size()) {
                value.Text = m_report.Parametry[i];
                value.Number = TextToFloat(value.Text);
                value.Kind = ckText;
                value.IsNull = false;
            }
            return 0;
        }
        if (code >= kFieldBase && code < kFunctionBase) {
            const int i = code - kFieldBase;
            value.Number = m_report.GetFloat(i);
            m_report.GetDisplayText(i, value.Text);
            value.Kind = kindOfField(m_report.GetDataType(i));
            value.IsNull = m_report.IsNull(i);
            return 0;
        }
        if (code >= kFunctionBase) {
            if (const TRadekFunkce *function = m_report.Funkce.GetFunkce(code - kFunctionBase))
                value = function->Value();
            return 0;
        }
    } catch (const std::exception &) {
        // A standard exception from the lookups above ends here: the expression gets an empty null
        // value and the result is 0.
        value.Number = 0;
        value.Text.clear();
        value.Kind = ckEmpty;
        value.IsNull = true;
    }
    return 0;
}
