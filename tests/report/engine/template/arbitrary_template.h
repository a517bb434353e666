#pragma once
// Arbitrary bytes applied as a template to a report with a detail, then every
// element written back, read again and shown: the entry that the fuzz target and
// the replay of its inputs share.

#include "report/engine/template/TemplateFields.h"
#include "tests/report/engine/template/TestReport.h"

#include <cstddef>
#include <cstdint>

namespace templatetest
{

inline void exerciseElements(TestReport &report)
{
    for (int s = 0; s < report.Sections.Count(); ++s) {
        for (const auto &element : report.Sections.Get(s)->Elements) {
            const QString line = element->SaveToLine(QStringLiteral("T"));
            TSiReportElement again(&report);
            again.LoadFromLine(line);
            QString text;
            element->GetDisplayText(text);
            if (element->Kind == TSiReportElement::kPaintBox)
                element->DrawPaintBox();
        }
    }
}

inline void applyBytes(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    LooksLikeTemplate(bytes);
    TPredloha text;
    text.SetBytes(bytes);
    TestReport master;
    TestReport detail;
    detail.AttachTo(&master);
    master.SetFieldNames({QStringLiteral("Plodina"), QStringLiteral("Vymera"), QStringLiteral("Odruda")});
    master.Parametry << QStringLiteral("Brno");
    master.SetPredloha(text);
    // A second text clears what the first one built.
    master.SetPredloha(text);
    exerciseElements(master);
    exerciseElements(detail);
}

} // namespace templatetest
