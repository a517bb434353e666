#pragma once
// Arbitrary bytes applied as the template of a report over a small memory table
// (with a detail over a second one), its pages generated and every page written as
// text, EMF, WMF, HTML and RTF: the entry that the template fuzz target and the
// replay of its inputs share.

#include "dbf/components/DsMemTable.h"
#include "report/engine/generate/GeneratePages.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/component/TSestDetail.h"
#include "tests/report/engine/page/PageSetupGuard.h"

#include <QBuffer>
#include <QDir>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace generatetest
{

struct TableReport : TSestavaD {
    bool IsDetail() const override { return false; }
};

// Three records of a text, a number, a date and a memo, left open on the first.
inline void fillTable(TDsMemTable &table, const QString &prefix)
{
    plat::FieldDefs defs;
    defs.add(QStringLiteral("Plodina"), plat::FieldType::String, 20);
    defs.add(QStringLiteral("Vymera"), plat::FieldType::Float);
    defs.add(QStringLiteral("Datum"), plat::FieldType::Date);
    defs.add(QStringLiteral("Poznamka"), plat::FieldType::Memo);
    table.setFieldDefs(defs);
    table.open();
    const QDate first(2024, 2, 28);
    for (int i = 0; i < 3; ++i) {
        table.append();
        table.field(0).setValue(prefix + QString::number(i));
        table.field(1).setValue(12.5 * i - 3);
        table.field(2).setValue(first.addDays(i));
        table.field(3).setValue(QStringLiteral("řádek %1\r\ndalší řádek").arg(i));
        table.post();
    }
    table.first();
}

// Writes every page of the store in the five output forms; HTML pictures go to `folder`.
inline void writeOutputs(TSestVystup &store, const QString &folder)
{
    for (int page = 0; page < store.PageCount(); ++page) {
        for (const bool enhanced : {true, false}) {
            QBuffer metafile;
            metafile.open(QIODevice::WriteOnly);
            store.SavePageMetafile(metafile, page, enhanced);
        }
        QBuffer html;
        html.open(QIODevice::WriteOnly);
        store.SaveHtmlPage(html, folder, page, QStringLiteral("obr.bmp"));
    }
    QBuffer rtf;
    rtf.open(QIODevice::WriteOnly);
    store.SaveRtf(rtf);
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    bool cancel = false;
    store.WriteText(text, 1, cancel, QStringLiteral("Sestava"), 1, store.PageCount());
}

// The report of `bytes` generated over the tables, its pages shown to `inspect`, then
// written; pictures go into `folder`. Returns the generation's result.
inline TSestError generateAndWrite(const QByteArray &bytes, const QString &folder,
                                   const std::function<void(const TSestVystup &)> &inspect = {})
{
    PageSetupGuard keepPageSetup;
    TDsMemTable masterTable;
    TDsMemTable detailTable;
    fillTable(masterTable, QStringLiteral("Pšenice "));
    fillTable(detailTable, QStringLiteral("Ječmen "));
    plat::DataSource masterSource{&masterTable};
    plat::DataSource detailSource{&detailTable};
    TableReport master;
    TSestDetail detail;
    master.SetDataSource(&masterSource);
    detail.SetDataSource(&detailSource);
    detail.SetMasterSestava(&master);
    master.Parametry << QStringLiteral("Brno");
    if (!master.Prepare())
        return seNothingDone;
    master.LoadFieldLists();
    TPredloha text;
    text.SetBytes(bytes);
    master.SetPredloha(text);
    const TSestError result = GeneratePages(master, true);
    if (inspect)
        inspect(Output(master));
    writeOutputs(Output(master), folder);
    return result;
}

inline TSestError generateAndWrite(const std::uint8_t *data, std::size_t size, const QString &folder)
{
    return generateAndWrite(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), folder);
}

} // namespace generatetest
