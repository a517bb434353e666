// The drawing-down dialog against the private server: the report's rows at the
// moment the report runs, the work tables around it, and the dialog's state.

#include "platform/error/EDatabaseError.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlQuery.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FormStorage.h"
#include "platform/ui/ScriptedPrompter.h"
#include "register/drawingdown/Fcerpani.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/register/support/RegisterTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace dunra
{
namespace
{

using regtest::insertApplication;

// What the report got when it ran: everything is read while its rows are open.
struct ReportSeen {
    CerpaniSestava sestava;
    QString parametr;
    bool editovat;
    QStringList rows;
    QStringList tables;
};

QString cellText(const plat::Field &field)
{
    return field.isNull() ? QStringLiteral("null") : field.value().toString();
}

class Cerpani : public polnartest::SqlTest
{
protected:
    void SetUp() override
    {
        SqlTest::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(plat::FormStorage::defaultFileName());
        // P: documents in slots 1 and 3, slots 2 and 4 named empty.
        insertApplication(db(), {{"DATUM", QDate(2006, 3, 10)},
                                 {"VYMERA", 2.0},
                                 {"CISLO_PRIH", "P"},
                                 {"NAZEVPODNI", "Agro Pe"},
                                 {"NAZ_DRU", "Ječmen"},
                                 {"NAZ_ODRU", "Bojos"},
                                 {"STUPEN", "C1"},
                                 {"UZN_LIST1", "U1"},
                                 {"MNOZSTVI1", 10.0},
                                 {"UZN_LIST2", ""},
                                 {"MNOZSTVI2", 0.0},
                                 {"UZN_LIST3", "U3"},
                                 {"MNOZSTVI3", 5.0},
                                 {"UZN_LIST4", ""},
                                 {"MNOZSTVI4", 0.0}});
        // Q: the period's last day, one document; the other slots were never filled.
        insertApplication(db(), {{"DATUM", QDate(2006, 3, 31)},
                                 {"VYMERA", 1.5},
                                 {"CISLO_PRIH", "Q"},
                                 {"NAZEVPODNI", "Agro Qu"},
                                 {"NAZ_DRU", "Žito"},
                                 {"NAZ_ODRU", "Dankowskie"},
                                 {"STUPEN", "E"},
                                 {"UZN_LIST1", "U0"},
                                 {"MNOZSTVI1", 1.0}});
        // R: the day after the period.
        insertApplication(db(), {{"DATUM", QDate(2006, 4, 1)},
                                 {"VYMERA", 7.0},
                                 {"CISLO_PRIH", "R"},
                                 {"NAZ_DRU", "Oves"},
                                 {"UZN_LIST1", "U9"},
                                 {"MNOZSTVI1", 9.0}});
    }

    void TearDown() override { QStandardPaths::setTestModeEnabled(false); }

    QStringList workTables(plat::SqlConnection &connection, const QString &cisloPC)
    {
        const plat::SqlResult result =
            connection.execute(QStringLiteral("SHOW TABLES LIKE :P"), {{"P", "tmp" + cisloPC + "dunra%"}});
        QStringList names;
        for (int row = 0; row < result.rowCount(); ++row)
            names.append(result.value(row, 0).toString());
        names.sort();
        return names;
    }

    // A dialog on its own query; the report notes what it got.
    std::unique_ptr<TFcerpani> dialog(plat::SqlQuery &query, const QString &cisloPC,
                                      std::optional<ReportSeen> &seen,
                                      plat::SqlConnection *connection = nullptr)
    {
        plat::SqlConnection *tablesSeenBy = connection ? connection : &db();
        return std::make_unique<TFcerpani>(
            query, cisloPC,
            [this, &query, &seen, cisloPC, tablesSeenBy](CerpaniSestava sestava, const QString &parametr,
                                                         bool editovat) {
                ReportSeen report{sestava, parametr, editovat, {}, workTables(*tablesSeenBy, cisloPC)};
                const QStringList fields =
                    sestava == CerpaniSestava::Sestava1
                        ? QStringList{"ULC", "naz_dru", "naz_odru", "stupen", "cerpano", "plocha"}
                        : QStringList{"ULC", "cerpano", "vymera", "cislo_prih", "nazevpodni", "mnozitel"};
                for (query.first(); !query.eof(); query.next()) {
                    QStringList cells;
                    for (const QString &name : fields)
                        cells.append(cellText(query.fieldByName(name)));
                    report.rows.append(cells.join(u'|'));
                }
                seen = report;
            });
    }

    static void choose(TFcerpani &form, QDate od, QDate do_, int typ, int trideni)
    {
        form.odData()->setDate(od);
        form.doData()->setDate(do_);
        if (typ >= 0)
            form.suitempRadioGroup1()->button(typ)->click();
        if (trideni >= 0)
            form.suitempRadioGroup2()->button(trideni)->click();
    }

    plat::ScriptedPrompter m_prompter;
    plat::ScopedPrompter m_scopedPrompter{m_prompter};
};

TEST_F(Cerpani, TiskHandsTheChosenReportItsRows)
{
    struct Case {
        const char *name;
        int typ;
        int trideni;
        std::optional<CerpaniSestava> sestava;
        QStringList rows;
    };
    const Case cases[] = {
        {"summary by document",
         0,
         0,
         CerpaniSestava::Sestava1,
         {"U0|Žito|Dankowskie|E|1|1.5", "U1|Ječmen|Bojos|C1|10|2", "U3|Ječmen|Bojos|C1|5|2"}},
        {"summary by species",
         0,
         1,
         CerpaniSestava::Sestava1,
         {"U1|Ječmen|Bojos|C1|10|2", "U3|Ječmen|Bojos|C1|5|2", "U0|Žito|Dankowskie|E|1|1.5"}},
        // Q's unfilled slots come first, then P's empty ones.
        {"listing",
         1,
         -1,
         CerpaniSestava::Sestava2,
         {"null|null|1.5|Q|Agro Qu|null", "null|null|1.5|Q|Agro Qu|null", "null|null|1.5|Q|Agro Qu|null",
          "|0|2|P|Agro Pe|null", "|0|2|P|Agro Pe|null", "U0|1|1.5|Q|Agro Qu|null", "U1|10|2|P|Agro Pe|null",
          "U3|5|2|P|Agro Pe|null"}},
        {"no type", -1, -1, std::nullopt, {}},
        {"summary without an order", 0, -1, std::nullopt, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        plat::SqlQuery query(&db());
        std::optional<ReportSeen> seen;
        auto form = dialog(query, "88", seen);
        choose(*form, QDate(2006, 3, 1), QDate(2006, 3, 31), c.typ, c.trideni);
        form->suitempBitBtn2()->click();

        ASSERT_EQ(seen.has_value(), c.sestava.has_value());
        if (seen) {
            EXPECT_EQ(seen->sestava, *c.sestava);
            EXPECT_EQ(seen->parametr, "Od data: 1.3.2006    Do data: 31.3.2006");
            EXPECT_FALSE(seen->editovat);
            EXPECT_EQ(seen->rows, c.rows);
            EXPECT_EQ(seen->tables, QStringList({"tmp88dunra1", "tmp88dunra12"}));
        }
        EXPECT_FALSE(query.isActive());
        EXPECT_TRUE(workTables(db(), "88").isEmpty());
        EXPECT_TRUE(m_prompter.prompts().empty());
    }
}

// "Od data" and "Do data" are typed from the keyboard: Tab, Shift+Tab and Enter move
// between them and on, and Enter in a date runs no report.
TEST_F(Cerpani, KeysLeaveTheDatesForTheirNeighbours)
{
    plat::SqlQuery query(&db());
    std::optional<ReportSeen> seen;
    auto form = dialog(query, "88", seen);
    form->show();
    QApplication::setActiveWindow(form.get());
    QLineEdit *od = form->odData()->lineEdit();
    QLineEdit *doData = form->doData()->lineEdit();
    struct Case {
        const char *name;
        QLineEdit *from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QLineEdit *to;
    };
    const Case cases[] = {
        {"Tab", od, Qt::Key_Tab, Qt::NoModifier, doData},
        {"Enter", od, Qt::Key_Return, Qt::NoModifier, doData},
        {"Shift+Tab", doData, Qt::Key_Backtab, Qt::ShiftModifier, od},
        {"Enter from the second", doData, Qt::Key_Return, Qt::NoModifier, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.from->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), c.from);
        QTest::keyClick(c.from, c.key, c.modifiers);
        if (c.to) {
            EXPECT_EQ(QApplication::focusWidget(), c.to);
        } else {
            EXPECT_TRUE(QApplication::focusWidget() && QApplication::focusWidget() != c.from &&
                        form->isAncestorOf(QApplication::focusWidget()));
        }
    }
    EXPECT_FALSE(seen.has_value());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(m_prompter.prompts().empty());
}

TEST_F(Cerpani, WorkTablesAreNamedAfterTheWorkstation)
{
    for (const QString cisloPC : {"88", "", "8`8"}) {
        SCOPED_TRACE(cisloPC.toStdString());
        plat::SqlQuery query(&db());
        std::optional<ReportSeen> seen;
        auto form = dialog(query, cisloPC, seen);
        choose(*form, QDate(2006, 3, 1), QDate(2006, 3, 31), 1, -1);
        form->suitempBitBtn2()->click();
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->tables, QStringList({"tmp" + cisloPC + "dunra1", "tmp" + cisloPC + "dunra12"}));
        EXPECT_EQ(seen->rows.size(), 8);
        EXPECT_TRUE(workTables(db(), cisloPC).isEmpty());
    }
}

TEST_F(Cerpani, WorkTablesGoWhateverHappens)
{
    const auto run = [](plat::SqlQuery &query, const QString &cisloPC,
                        const std::function<void(CerpaniSestava)> &report) {
        CerpaniVolba volba{QDate(2006, 3, 1), QDate(2006, 3, 31), 1, -1};
        runCerpani(query, cisloPC, volba, report);
    };
    plat::SqlQuery query(&db());

    // A report that fails.
    EXPECT_THROW(run(query, "88", [](CerpaniSestava) { throw plat::EDatabaseError("no printer"); }),
                 plat::EDatabaseError);
    EXPECT_TRUE(workTables(db(), "88").isEmpty());
    EXPECT_FALSE(query.isActive());

    // A statement that fails after the first table was made: T2's name is taken by a view.
    db().execute("create view tmp88dunra12 as select 1 as x");
    EXPECT_THROW(run(query, "88", [](CerpaniSestava) { FAIL() << "no report after a failed statement"; }),
                 plat::EDatabaseError);
    EXPECT_EQ(workTables(db(), "88"), QStringList({"tmp88dunra12"})) << "only the view is left";
    db().execute("drop view tmp88dunra12");

    // A table left behind by a run that never ended is dropped by the next.
    db().execute("create table tmp88dunra1 (x int)");
    int rows = 0;
    run(query, "88", [&](CerpaniSestava) { rows = query.recordCount(); });
    EXPECT_EQ(rows, 8);
    EXPECT_TRUE(workTables(db(), "88").isEmpty());
}

TEST_F(Cerpani, ARefusedNameOrDateShowsItsErrorAndRunsNothing)
{
    struct Case {
        const char *name;
        QString cisloPC;
        QString od;
        QString message;
    };
    // "tmp" + 58 characters + "dunra1" is 67 characters, over the server's 64.
    const Case cases[] = {
        {"name too long", QString(58, u'9'), "1.3.2006", "Incorrect table name"},
        {"no date", "88", "32.3.2006", "Hodnota „32.3.2006“ v poli „Od data“ není platné datum."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("create table tmp88dunra1 (x int)");
        plat::SqlQuery query(&db());
        std::optional<ReportSeen> seen;
        auto form = dialog(query, c.cisloPC, seen);
        choose(*form, QDate(), QDate(2006, 3, 31), 1, -1);
        form->odData()->lineEdit()->setText(c.od);
        m_prompter.answer(0);
        form->suitempBitBtn2()->click();

        EXPECT_FALSE(seen);
        ASSERT_EQ(m_prompter.prompts().size(), 1u);
        EXPECT_TRUE(m_prompter.prompts().back().text.contains(c.message))
            << m_prompter.prompts().back().text.toStdString();
        EXPECT_EQ(m_prompter.prompts().back().icon, plat::PromptIcon::Stop);
        EXPECT_EQ(workTables(db(), "88"), QStringList({"tmp88dunra1"})) << "nothing ran";
        db().execute("drop table tmp88dunra1");
        m_prompter = plat::ScriptedPrompter();
    }
}

TEST_F(Cerpani, TwoWorkstationsRunAtOnce)
{
    std::unique_ptr<plat::SqlConnection> other = polnartest::fixtureConnection();
    other->setDatabase(db().database());
    plat::SqlQuery query88(&db());
    plat::SqlQuery query89(other.get());
    std::optional<ReportSeen> seen88;
    std::optional<ReportSeen> seen89;
    auto form89 = dialog(query89, "89", seen89, other.get());
    choose(*form89, QDate(2006, 3, 1), QDate(2006, 4, 30), 0, 0);

    // 89 runs from start to end while 88's report is open.
    QStringList rows88After89;
    TFcerpani form88(query88, "88", [&](CerpaniSestava, const QString &, bool) {
        form89->suitempBitBtn2()->click();
        for (query88.first(); !query88.eof(); query88.next())
            rows88After89.append(cellText(query88.fieldByName("ULC")));
        seen88 = ReportSeen{CerpaniSestava::Sestava1, {}, false, {}, workTables(db(), "88")};
    });
    choose(form88, QDate(2006, 3, 1), QDate(2006, 3, 31), 0, 0);
    form88.suitempBitBtn2()->click();

    ASSERT_TRUE(seen88 && seen89);
    EXPECT_EQ(rows88After89, QStringList({"U0", "U1", "U3"}));
    EXPECT_EQ(seen88->tables, QStringList({"tmp88dunra1", "tmp88dunra12"})) << "89's run left 88's tables";
    EXPECT_EQ(seen89->tables, QStringList({"tmp89dunra1", "tmp89dunra12"}));
    EXPECT_EQ(seen89->rows.size(), 4) << "April's R as well";
    EXPECT_TRUE(workTables(db(), "8_").isEmpty());
}

TEST_F(Cerpani, DialogKeepsItsStateAndOrdersOnlyTheSummary)
{
    plat::SqlQuery query(&db());
    std::optional<ReportSeen> seen;
    {
        auto form = dialog(query, "88", seen);
        EXPECT_EQ(form->windowTitle(), "Čerpání ULČ");
        EXPECT_EQ(form->typBox()->title(), " Typ sestavy ");
        EXPECT_EQ(form->trideniBox()->title(), " Třídění ");
        EXPECT_EQ(form->suitempRadioGroup1()->checkedId(), -1);
        EXPECT_EQ(form->suitempRadioGroup2()->checkedId(), -1);
        EXPECT_FALSE(form->trideniBox()->isEnabled());
        EXPECT_FALSE(form->editovat()->isEnabled());
        EXPECT_TRUE(form->suitempBitBtn2()->isDefault());

        choose(*form, QDate(2006, 3, 1), QDate(2006, 3, 31), 0, 1);
        EXPECT_TRUE(form->trideniBox()->isEnabled());
        form->suitempRadioGroup1()->button(1)->click();
        EXPECT_FALSE(form->trideniBox()->isEnabled());
        form->suitempRadioGroup1()->button(0)->click();
        form->show();
        form->suitempBitBtn1()->click();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Rejected);
    }
    auto again = dialog(query, "88", seen);
    EXPECT_EQ(again->odData()->text(), "1.3.2006");
    EXPECT_EQ(again->doData()->text(), "31.3.2006");
    EXPECT_EQ(again->suitempRadioGroup1()->checkedId(), 0);
    EXPECT_EQ(again->suitempRadioGroup2()->checkedId(), 1);
    EXPECT_TRUE(again->trideniBox()->isEnabled());
}

} // namespace
} // namespace dunra
