// The designer's sample record over a real query: the navigation buttons, the row
// counters, field values and pictures, function values and groups.
#include "platform/data/DataSource.h"
#include "platform/sql/SqlQuery.h"
#include "platform/ui/ScriptedPrompter.h"
#include "report/designer/TFormSestE.h"
#include "report/designer/TOddil.h"
#include "report/designer/TSesPrvek.h"
#include "report/engine/template/component/TSestava.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/report/engine/ui/UiTestSupport.h"
#include "tests/support/PngBytes.h"

#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

// Body elements, in this order: the name, the picture, twice the id, the row number
// and the row in group 1.
const char *const kSampleTemplate = "I,0,\"Vzorky\"\n"
                                    "I,2,0,826,1169,50,50,70,70,1,0\n"
                                    "I,3,0,1,20,0\nI,3,1,0,16,0\nI,3,2,1,60,0\nI,3,3,0,16,0\nI,3,4,0,16,0\n"
                                    "I,4,0,NAZEV,1,20,1,24,0\n"
                                    "F,0,Dvakrat,\"Dvojnásobek\",0,\"0\",0,\"#ID*2\",0,15,0,2\n"
                                    "T,2,NAZEV,0,0,200,20,Arial,10,0,1,0,0,238,\"\",0,0,0\n"
                                    "T,2,OBRAZEK,200,0,100,50,Arial,10,0,1,0,0,238,\"\",0,0,0\n"
                                    "T,6,Dvakrat,300,0,100,20,Arial,10,0,1,0,0,238,\"\",0,0,0\n"
                                    "T,5,2,400,0,100,20,Arial,10,0,1,0,0,238,\"\",0,0,0\n"
                                    "T,5,5,500,0,100,20,Arial,10,0,1,0,0,238,\"\",0,0,0\n";

// The values are the elements' positions in the body, and body() uses them as indexes. A change in
// the order of the template's T lines must be made here too.
enum SampleElement { kName, kPicture, kTwice, kRow, kRowInGroup };

// Keeps a report, its query and a designer window together for both tests. SetUp creates the table
// and loads the template but leaves the query closed; a test calls openRows to choose how many
// rows there are and then attaches the window. The helpers read back what the window shows.
class SampleRecords : public polnartest::SqlTest
{
protected:
    void SetUp() override
    {
        SqlTest::SetUp();
        plat::SqlQuery create(&db());
        create.setSql(
            QStringLiteral("create table vzorky (id int primary key, nazev varchar(40), obrazek blob)"));
        create.execSql();
        plat::SqlQuery insert(&db());
        insert.setSql(QStringLiteral("insert into vzorky values (:ID, :NAZEV, :OBRAZEK)"));
        for (int id = 1; id <= 3; ++id) {
            insert.setParam(QStringLiteral("ID"), id);
            insert.setParam(QStringLiteral("NAZEV"), QStringLiteral("Řádek %1").arg(id));
            // Row 1 alone has a picture. The others get NULL, so stepping off row 1 must clear the
            // picture and stepping back must bring it up again.
            insert.setParam(QStringLiteral("OBRAZEK"), id == 1 ? QVariant(redPngBytes()) : QVariant());
            ASSERT_EQ(insert.execSql(), 1);
        }
        query.setConnection(&db());
        report.SetDataSource(&source);
        report.SetReportName(QStringLiteral("vzorky"));
        report.IniFileName = dir.filePath(QStringLiteral("RizaDAD.ini"));
        report.IsStored = true;
        TPredloha text;
        text.SetText(QString::fromUtf8(kSampleTemplate));
        report.SetPredloha(text);
    }
    void openRows(int count)
    {
        // Closed first because the second test changes the SQL of a query that is already open. A
        // count of 0 matches no row, as the ids start at 1, but the result still has its columns.
        query.close();
        query.setSql(QStringLiteral("select * from vzorky where id <= %1 order by id").arg(count));
        query.open();
        report.LoadFieldLists();
    }
    TSiReportElement &body(SampleElement which)
    {
        return *window.FixedBand(TOddil::kBody)->GetElement(which)->Element();
    }
    QString shown(SampleElement which)
    {
        QString text;
        body(which).GetDisplayText(text);
        return text;
    }
    // One digit per button in the order first, prior, next, last: "0011" on the first row, where
    // there is nothing to go back to, and "1100" on the last.
    QString buttonsEnabled() const
    {
        QString states;
        for (const QToolButton *button : window.BtnFPNL1)
            states += button->isEnabled() ? u'1' : u'0';
        return states;
    }

    // The window is declared last and so is destroyed first, while the report, the query and the
    // prompter it works with still exist.
    QTemporaryDir dir;
    plat::SqlQuery query;
    plat::DataSource source{&query};
    TSestava report;
    plat::ScriptedPrompter prompter;
    plat::ScopedPrompter scoped{prompter};
    TFormSestE window;
};

TEST_F(SampleRecords, ButtonsStepThroughTheRowsAndEveryPressCountsARow)
{
    openRows(3);
    ASSERT_TRUE(window.AttachReport(report, true, false));
    EXPECT_EQ(shown(kName), "Řádek 1");
    ASSERT_NE(body(kPicture).Picture, nullptr);
    EXPECT_EQ(body(kPicture).Picture->size(), QSize(7, 3));
    EXPECT_EQ(buttonsEnabled(), "0011");
    // The counters are checked against this starting value, so the test does not depend on what
    // they hold after attaching.
    const double rowAtAttach = body(kRow).Value.Number;

    // The presses go from row 1 to 2, 3, 2 and back to 1, so the middle row is reached from both
    // sides. The second text is twice the id.
    const struct {
        int button; // 0 first, 1 prior, 2 next, 3 last
        const char *name, *twice;
        bool picture;
        const char *enabled;
    } presses[] = {{2, "Řádek 2", "4", false, "1111"},
                   {3, "Řádek 3", "6", false, "1100"},
                   {1, "Řádek 2", "4", false, "1111"},
                   {0, "Řádek 1", "2", true, "0011"}};
    int pressed = 0;
    for (const auto &p : presses) {
        SCOPED_TRACE(p.name);
        window.BtnFPNL1[size_t(p.button)]->click();
        ++pressed;
        EXPECT_EQ(shown(kName), QString::fromUtf8(p.name));
        EXPECT_EQ(window.Groups().GetGroup(0)->AktualniHodnota, QString::fromUtf8(p.name));
        // No picture may mean a null pointer or a null image; both count as none.
        const QImage *picture = body(kPicture).Picture.get();
        EXPECT_EQ(picture && !picture->isNull(), p.picture);
        EXPECT_EQ(shown(kTwice), QString::fromLatin1(p.twice));
        // The counters follow the presses and not the position in the query. After the fourth
        // press row 1 is shown again, yet the counter stands at its start plus 4.
        EXPECT_EQ(body(kRow).Value.Number, rowAtAttach + pressed);
        // The group's value changes with each press, as the names differ, but the row in the group
        // goes on counting and does not restart.
        EXPECT_EQ(body(kRowInGroup).Value.Number, rowAtAttach + pressed);
        EXPECT_EQ(buttonsEnabled(), QString::fromLatin1(p.enabled));
        if (p.button == 2) {
            window.show();
            saveScreenshot(window, QStringLiteral("designer-sample-record-2"));
        }
    }
}

TEST_F(SampleRecords, OneRecordReportKeepsItsRowAndNoRowsDisableEveryButton)
{
    openRows(3);
    // Leaves the query on row 2 before the window is attached. With TiskJedenZaznam set, attaching
    // keeps that row instead of going to the first, and all four buttons are enabled because it
    // has a neighbour on both sides.
    report.StepData(TSestavaTyp::sdFirst);
    report.StepData(TSestavaTyp::sdNext);
    report.TiskJedenZaznam = true;
    ASSERT_TRUE(window.AttachReport(report, true, false));
    EXPECT_EQ(shown(kName), "Řádek 2");
    EXPECT_EQ(buttonsEnabled(), "1111");

    openRows(0);
    report.TiskJedenZaznam = false;
    // A second window, since the fixture's own is already attached to the report from the first
    // half.
    TFormSestE empty;
    ASSERT_TRUE(empty.AttachReport(report, true, false));
    for (const QToolButton *button : empty.BtnFPNL1)
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
}

} // namespace
