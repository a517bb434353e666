// The grid's table model over a data source.
#include "platform/data/widgets/DataSetTableModel.h"
#include "tests/platform/data/ReportedErrors.h"
#include "tests/platform/data/TestDataSet.h"
#include "tests/support/QtPrinters.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace plat;

namespace
{

FieldDefs listDefs()
{
    FieldDefs defs;
    defs.add("NAZEV", FieldType::String, 30);
    defs.add("VYMERA", FieldType::Float);
    defs.add("DATUM", FieldType::Date);
    defs.add("ID", FieldType::Integer);
    return defs;
}

// The model reads through the source from the data set, and the members are declared in that order
// because each is built on the one before it. The third record has null in VYMERA and DATUM to
// show how empty cells look.
class ListGrid : public ::testing::Test
{
protected:
    ListGrid()
        : data(listDefs(), {{"Agro", 12.5, QDate(2006, 5, 3), 1},
                            {"Bramko", 1234.25, QDate(2006, 3, 1), 2},
                            {"Cukrovar", QVariant(), QVariant(), 3}}),
          source(&data), model(&source)
    {
        // Connected before the set is opened, so the row announced by open() is recorded too: the
        // list starts with 0.
        QObject::connect(&model, &DataSetTableModel::currentRowChanged,
                         [this](int row) { rowsMadeCurrent.append(row); });
        data.open();
    }

    QString cell(int row, int column) const { return model.index(row, column).data().toString(); }

    TestDataSet data;
    DataSource source;
    DataSetTableModel model;
    QList<int> rowsMadeCurrent;
};

} // namespace

TEST_F(ListGrid, ShowsEveryVisibleFieldOfEveryRecord)
{
    data.close();
    data.open();
    data.fieldByName("ID").setVisible(false);
    data.fieldByName("VYMERA").setDisplayLabel("Výměra");
    // An empty list of columns stands for the visible fields in the order of their definition.
    // With ID hidden, NAZEV, VYMERA and DATUM remain.
    model.setColumns({});
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 3);
    // A field without a display label is titled by its name.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal), QVariant("NAZEV"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal), QVariant("Výměra"));
    EXPECT_EQ(cell(1, 0), "Bramko");
    EXPECT_EQ(cell(1, 1), "1234,25");
    EXPECT_EQ(cell(0, 2), "3.5.2006");
    EXPECT_EQ(cell(2, 1), "");
    // ValueRole hands out the typed value, 1234.25, where the display role gives the text
    // "1234,25".
    EXPECT_EQ(model.index(1, 1).data(DataSetTableModel::ValueRole), QVariant(1234.25));
    EXPECT_EQ(model.index(1, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(model.index(1, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignLeft | Qt::AlignVCenter);
    // The width is counted in characters and comes from the size of the String field, 30.
    EXPECT_EQ(model.columnDisplayWidth(0), 30);
}

TEST_F(ListGrid, ChosenColumnsKeepTheirOrderAndTitles)
{
    // Names are matched regardless of case, a name that no field has is left out, and an empty
    // title falls back on the field's name. Three entries therefore give two columns.
    model.setColumns({{"id", "Číslo"}, {"NENI", "x"}, {"NAZEV", ""}});
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal), QVariant("Číslo"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal), QVariant("NAZEV"));
    EXPECT_EQ(model.columnFieldName(0), "ID");
    EXPECT_EQ(cell(2, 0), "3");
}

TEST_F(ListGrid, CurrentRowFollowsTheCursorAndMovesIt)
{
    EXPECT_EQ(model.currentRow(), 0);
    data.next();
    data.last();
    EXPECT_EQ(model.currentRow(), 2);
    EXPECT_TRUE(model.setCurrentRow(1));
    EXPECT_EQ(data.fieldByName("ID").asInteger(), 2);
    EXPECT_EQ(model.currentRow(), 1);
    // Row 0 comes from opening, 1 from next(), 2 from last() and the final 1 from setCurrentRow().
    // Moves made through the set and through the model are announced alike, once each.
    EXPECT_EQ(rowsMadeCurrent, (QList<int>{0, 1, 2, 1}));
    // With three records row 7 does not exist, and the answer is false without an exception.
    EXPECT_FALSE(model.setCurrentRow(7));
}

TEST_F(ListGrid, ReadsTheRecordsOnceNotPerCell)
{
    const int readsAfterOpen = data.readCount();
    const Bookmark current = data.bookmark();
    for (int pass = 0; pass < 5; ++pass) {
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column)
                model.index(row, column).data();
        }
    }
    // Five passes over three rows of four columns ask for 60 cells, yet the back end is not read
    // again and the cursor has not moved. Painting a grid would otherwise cost a read per cell.
    EXPECT_EQ(data.readCount(), readsAfterOpen);
    EXPECT_EQ(data.bookmark(), current);
}

TEST_F(ListGrid, PostedRecordsAppearAndEditedValuesShowBeforePosting)
{
    data.append();
    data.fieldByName("NAZEV").setAsString("Druzstvo");
    // An appended record has no row of its own until it is posted. Then it becomes row 3 and the
    // current one.
    EXPECT_EQ(model.rowCount(), 3);
    data.post();
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(cell(3, 0), "Druzstvo");
    EXPECT_EQ(model.currentRow(), 3);

    int changedRow = -1;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &topLeft, const QModelIndex &) { changedRow = topLeft.row(); });
    data.first();
    data.edit();
    data.fieldByName("NAZEV").setAsString("Agrofert");
    // An edit of an existing record shows in its cell straight away, and dataChanged names the
    // row. cancel() brings the stored "Agro" back.
    EXPECT_EQ(changedRow, 0);
    EXPECT_EQ(cell(0, 0), "Agrofert");
    data.cancel();
    EXPECT_EQ(cell(0, 0), "Agro");
}

TEST_F(ListGrid, ClosedDataSetHasNoRowsOrColumns)
{
    data.close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    // No current row is -1, and with the set closed even row 0 can't be made current.
    EXPECT_EQ(model.currentRow(), -1);
    EXPECT_FALSE(model.setCurrentRow(0));
}

TEST_F(ListGrid, RowThatCannotBeLeftStaysCurrentAndTheFailureIsReported)
{
    ReportedErrors errors;
    data.fieldByName("NAZEV").setRequired(true);
    data.edit();
    data.fieldByName("NAZEV").clear();
    // Emptied so that the list holds just what the failed move announces.
    rowsMadeCurrent.clear();
    // Leaving a record in Edit has to post it first, and the required NAZEV is null. The model
    // turns that failure into a report and the answer false.
    EXPECT_FALSE(model.setCurrentRow(2));
    EXPECT_EQ(errors.messages, QStringList{"Field 'NAZEV' must have a value"});
    EXPECT_EQ(data.state(), DataSetState::Edit);
    // Row 0 is announced again although it never stopped being current, so that a listener which
    // has already moved its selection can return to it.
    EXPECT_EQ(rowsMadeCurrent, QList<int>{0});
}
