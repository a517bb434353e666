/*
 * Copies one of three sources into an XlsSheet held wholly in memory: the grid's model, an open
 * data set, or a query on a connection. Titles and row values are collected in one column order,
 * because the workbook writer matches them by position alone. The whole-table export only opens
 * its query and leaves the copying to dataSetSheet.
 */
#include "register/excel/XlsSheets.h"

#include "platform/data/DataSet.h"
#include "platform/data/EDatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/widgets/DataSetTableModel.h"
#include "platform/sql/SqlQuery.h"
#include "register/list/ListGrid.h"

#include <QHeaderView>

namespace dunra
{

XlsSheet gridSheet(const ListGrid &grid)
{
    const plat::DataSetTableModel &model = *grid.dataModel();
    const QHeaderView &header = *grid.horizontalHeader();
    // Visual positions become logical columns here. With columns 0 to 3, column 3 dragged to the
    // front and column 1 hidden, the list is 3, 0, 2.
    QList<int> shown;
    for (int visual = 0; visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        if (!header.isSectionHidden(logical))
            shown.append(logical);
    }

    XlsSheet sheet;
    for (int logical : std::as_const(shown))
        sheet.titles.append(model.headerData(logical, Qt::Horizontal).toString());
    for (int row = 0; row < model.rowCount(); ++row) {
        // The workbook writer picks a cell's kind from the variant's type, so the values are read
        // by ValueRole and not as display text.
        QList<QVariant> values;
        for (int logical : std::as_const(shown))
            values.append(model.index(row, logical).data(plat::DataSetTableModel::ValueRole));
        sheet.rows.append(values);
    }
    return sheet;
}

XlsSheet dataSetSheet(plat::DataSet &dataSet)
{
    XlsSheet sheet;
    sheet.name = QString::fromUtf16(kApplicationsSheet);
    // A list that did not open must not replace an earlier export with an empty one.
    if (!dataSet.isActive())
        throw plat::EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    for (const plat::Field *field : dataSet.fields())
        sheet.titles.append(field->fieldName());
    const QList<plat::Field *> fields = dataSet.fields();
    for (const plat::RecordBuffer &record : dataSet.readAllRecords()) {
        QList<QVariant> values;
        for (const plat::Field *field : fields)
            values.append(record.values.value(field->index()));
        sheet.rows.append(values);
    }
    return sheet;
}

XlsSheet wholeTableSheet(plat::SqlConnection &connection)
{
    plat::SqlQuery query(&connection);
    query.setSqlLines(
        {QStringLiteral("select * from dunra"), QStringLiteral("order by rok,podnik,nomenkla")});
    query.open();
    // The rows must be copied before the query closes, since dataSetSheet raises on a closed data
    // set.
    XlsSheet sheet = dataSetSheet(query);
    query.close();
    return sheet;
}

} // namespace dunra
