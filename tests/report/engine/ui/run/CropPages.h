#pragma once
// A report of one crop name to a page, typed in "Roman 12cpi" at 1 inch from the
// left, so that its text output is known character by character.

#include "platform/data/FieldDefs.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/component/TSestava.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <gtest/gtest.h>

// The template; orientation 0 portrait, 1 landscape.
inline QByteArray cropPagesTemplate(int orientation = 0)
{
    return QStringLiteral("I,0,\"Osevy\"\n"
                          "I,1,6,40,1\n"
                          "I,2,%1,827,1169,50,50,50,50,1,0\n"
                          "I,3,2,1,1000,0\n"
                          "T,2,PLODINA,100,0,400,30,Roman 12cpi,10,0,0,0,0,238,\"\",0,0,0\n")
        .arg(orientation)
        .toLatin1();
}

inline plat::FieldDefs cropDefs()
{
    plat::FieldDefs defs;
    defs.add(QStringLiteral("PLODINA"), plat::FieldType::String, 20);
    return defs;
}

// "řepka 1" … "řepka count".
inline QList<QVariantList> cropRows(int count)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QStringLiteral("řepka %1").arg(i)});
    return rows;
}

// The store's text of pages first..last with a form feed after each page: the bytes of
// one copy of a raw job.
inline QByteArray pagesWithFormFeeds(const TSestVystup &store, int first, int last)
{
    QByteArray bytes;
    for (int page = first; page <= last; ++page) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        bool cancel = false;
        EXPECT_TRUE(store.WriteText(buffer, page, cancel, QString(), 1, page));
        bytes += buffer.data() + '\f';
    }
    return bytes;
}

// Writes the template as "osevy.pts" into `folder` and points the report at it and at
// the data source.
inline void useCropTemplate(TSestava &report, const QTemporaryDir &folder, plat::DataSource &source)
{
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("osevy.pts")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cropPagesTemplate());
    file.close();
    report.SetDataSource(&source);
    report.ReportDirIgnore = false;
    report.SetReportDir(folder.path());
    report.SetReportName(QStringLiteral("osevy.pts"));
}
