#pragma once
// Tests of report runs over a memory table: the report component on the table, its
// template written into a folder of its own, the prompter answering its questions.

#include "dbf/components/DsMemTable.h"
#include "platform/ui/ScriptedPrompter.h"
#include "report/engine/template/component/TSestava.h"
#include "tests/platform/data/AppendRows.h"
#include "tests/report/engine/page/PageSetupGuard.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class MemoryTableReport : public ::testing::Test
{
protected:
    // Writes the template file "sestava.pts" with `text`, fills the table with `rows` of
    // the fields `defs` (left open on its first record) and points the report at both.
    void setUpReport(const QByteArray &text, const plat::FieldDefs &defs, const QList<QVariantList> &rows)
    {
        ASSERT_TRUE(folder.isValid());
        QFile file(folder.filePath(QStringLiteral("sestava.pts")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(text), text.size());
        file.close();

        table.setFieldDefs(defs);
        table.open();
        appendRows(table, rows);
        table.first();

        report.SetDataSource(&source);
        report.ReportDirIgnore = false;
        report.SetReportDir(folder.path());
        report.SetReportName(QStringLiteral("sestava.pts"));
    }

    PageSetupGuard guard;
    plat::ScriptedPrompter prompter;
    plat::ScopedPrompter usePrompter{prompter};
    TDsMemTable table;
    plat::DataSource source{&table};
    QTemporaryDir folder;
    TSestava report;
};
