/*
 * Translates between the toolbox's numeric codes, the element kinds with their item indexes, and
 * the captions and action names shown for them. DecodeToolCode goes from a code to a kind and
 * index, while ElementToolAction goes from a kind and index to the action that inserts it.
 * GetElementName builds a readable name, asking the report for fields, parameters and details and
 * using fixed texts for the rest. The tables are indexed by kind - 1 or by system value, so their
 * order must follow that numbering.
 */
#include "report/designer/model/ToolCodes.h"

#include "report/designer/model/DesignerSettings.h"
#include "report/engine/template/TSestavaTyp.h"
#include "report/engine/template/TSiReportElement.h"

void DecodeToolCode(int code, int &kind, int &sourceIndex)
{
    if (code >= 1 && code <= 8) {
        // Text, line, the three shapes, picture, barcode, paint box.
        static constexpr int kinds[] = {1, 7, 8, 9, 10, 11, 12, 13};
        kind = kinds[code - 1];
        sourceIndex = 0;
        return;
    }
    // Each block of 2000 codes is one kind of item, the offset in it the item's index.
    static constexpr struct {
        int base, kind;
    } blocks[] = {{2000, TSiReportElement::kFieldValue},     {4000, TSiReportElement::kFieldLabel},
                  {6000, TSiReportElement::kParameter},      {8000, TSiReportElement::kSystemValue},
                  {10000, TSiReportElement::kFunctionValue}, {12000, TSiReportElement::kDetail}};
    for (const auto &block : blocks) {
        // Code 4003 lies in the block from 4000, so it gives a field label with index 3. The index
        // is not checked against the report, so it may name an item the report lacks.
        if (code >= block.base && code < block.base + 2000) {
            kind = block.kind;
            sourceIndex = code - block.base;
            return;
        }
    }
}

QString ElementKindCaption(int kind)
{
    static const char *const captions[] = {
        "Grafický text", "Položka tabulky", "Popis položky",  "Parametr",         "Proměnná",
        "Funkce",        "Úsečka",          "Rámeček",        "Zaoblený rámeček", "Elipsa",
        "Obrázek",       "Čárový kód",      "Kreslicí plocha"};
    if (kind >= 1 && kind <= 13)
        return QString::fromUtf8(captions[kind - 1]);
    return QStringLiteral("Neznámý");
}

QString FieldCaption(const TSestavaTyp &report, int index)
{
    QString caption;
    // The setting is read on each call, so a caption obtained earlier does not follow a later
    // change of it.
    if (DesignerSettings().PopisyPol)
        report.GetFieldLabel(index, caption);
    else
        report.GetFieldName(index, caption);
    return caption;
}

namespace
{

QString systemValueName(int index)
{
    static const char *const names[] = {"Datum tisku", "Čas tisku", "Pořadové číslo řádku", "Číslo strany",
                                        "Celkový počet stran"};
    if (index >= 0 && index < 5)
        return QString::fromUtf8(names[index]);
    // From 5 on, two values belong to each group: 5 is the row number in group 1, 6 the number of
    // group 1, and 7 the row number in group 2. The index must not be negative, which the caller
    // checks.
    const int group = (index - 5) / 2 + 1;
    return (index % 2 == 1 ? QStringLiteral("Číslo řádku ve skupině %1") : QStringLiteral("Číslo skupiny %1"))
        .arg(group);
}

} // namespace

QString GetElementName(const TSestavaTyp &report, int kind, int index)
{
    switch (kind) {
    case TSiReportElement::kText:
        return QStringLiteral("Grafický text");
    case TSiReportElement::kFieldValue:
        return QStringLiteral("Položka ") + FieldCaption(report, index);
    case TSiReportElement::kFieldLabel:
        return QStringLiteral("Popis položky ") + FieldCaption(report, index);
    case TSiReportElement::kParameter: {
        QString caption;
        report.GetParamCaption(index, caption);
        return QStringLiteral("Parametr ") + caption;
    }
    case TSiReportElement::kSystemValue:
        return index < 0 ? QString() : systemValueName(index);
    case TSiReportElement::kFunctionValue:
        // Functions are shown counted from 1. Widening before the addition keeps the largest int
        // from overflowing.
        return QStringLiteral("Funkce %1").arg(qint64(index) + 1);
    case TSiReportElement::kDetail: {
        // The range is tested before the lookup, so an element that refers to a detail the report
        // does not have gets an empty name.
        const TSestavaTyp *detail =
            index >= 0 && index < report.Detaily().Count() ? report.Detaily().GetDetail(index) : nullptr;
        return detail ? QStringLiteral("Detail %1: %2").arg(index + 1).arg(detail->Popis) : QString();
    }
    default:
        if (kind >= TSiReportElement::kLine && kind <= TSiReportElement::kPaintBox)
            return ElementKindCaption(kind);
        return QStringLiteral("Neznamy");
    }
}

const char *ElementToolAction(int kind, int index)
{
    // The returned names are string literals, so the caller neither frees nor copies them to keep
    // them.
    switch (kind) {
    case TSiReportElement::kFieldValue:
    case TSiReportElement::kDetail:
        return "ActionDb";
    case TSiReportElement::kFieldLabel:
        return "ActionLb";
    case TSiReportElement::kParameter:
        return "ActionPar";
    case TSiReportElement::kFunctionValue:
        return "ActionFn";
    case TSiReportElement::kSystemValue: {
        static const char *const fixed[] = {"ActionDate", "ActionTime", "ActionRadek", "ActionStr",
                                            "ActionStrCelk"};
        // A negative remainder would otherwise pick an action for an index that names no system
        // value.
        if (index < 0)
            return nullptr;
        if (index < 5)
            return fixed[index];
        // Row in group and group number alternate from 5 on.
        return index % 2 == 1 ? "ActionRadSk" : "ActionSkCis";
    }
    default: {
        // Text, line, the three shapes, picture, barcode, paint box.
        static const char *const shapes[] = {"ActionGrText", nullptr,      nullptr,        nullptr,
                                             nullptr,        nullptr,      "ActionGrCara", "ActionGrRect",
                                             "ActionRoRect", "ActionElip", "ActionObr",    "ActionBarc",
                                             "ActionPaintB"};
        return kind >= 1 && kind <= TSiReportElement::kPaintBox ? shapes[kind - 1] : nullptr;
    }
    }
}
