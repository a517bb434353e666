#pragma once
// Arbitrary bytes opened as a design the way the designer does: read, written as
// the first history step, a change recorded, undone and redone; then writing and
// reading again must give the same text. Shared by the fuzz target and the replay
// of its inputs; returns false when the written text is no fixed point.

#include "report/designer/model/DesignHistory.h"
#include "report/designer/model/TDesignModel.h"
#include "report/designer/model/TListVariant.h"
#include "tests/report/engine/template/TestReport.h"

#include <cstddef>
#include <cstdint>

namespace designtest
{

inline TPredloha writtenDesign(TDesignModel &design)
{
    TPredloha text;
    WriteTemplate(design, text);
    return text;
}

inline bool openBytes(const std::uint8_t *data, std::size_t size)
{
    TPredloha text;
    text.SetBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    TestReport master;
    TestReport first, second;
    first.AttachTo(&master);
    second.AttachTo(&master);
    master.SetFieldNames({QStringLiteral("Plodina"), QStringLiteral("Vymera"), QStringLiteral("Odruda")});
    master.Parametry << QStringLiteral("Brno");
    master.SetPredloha(text);

    TDesignModel design(master);
    TListVariant history;
    StartHistory(design, history, text, 3);
    const TPredloha once = writtenDesign(design);
    design.Bands[2].Height += 1;
    RecordChange(design, history, 5);
    UndoChange(design, history);
    if (!(writtenDesign(design) == once))
        return false;
    RedoChange(design, history);
    design.ClearDesign();
    ReadTemplate(design, once);
    return writtenDesign(design) == once;
}

} // namespace designtest
