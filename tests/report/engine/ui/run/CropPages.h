#pragma once
// A report of one crop name to a page, typed in "Roman 12cpi" at 1 inch from the
// left, so that its text output is known character by character.

#include "platform/data/FieldDefs.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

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
