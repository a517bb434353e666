#include "report/designer/model/ToolCodes.h"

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
