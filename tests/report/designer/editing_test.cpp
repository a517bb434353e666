#include "report/designer/TPapir.h"
#include "report/engine/page/DesignerCursors.h"
#include "report/engine/template/TSiReportElement.h"
#include "tests/report/designer/DesignerWindowTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace
{

// Two groups, a numeric function, the elements A (100, 10) and B (150, 30) in the
// body and C in the report head; the raster is 8 without snapping.
QString editingTemplate(const char *raster = "I,6,0,8,8,0,1,1,0")
{
    return QStringLiteral("I,0,\"Úpravy\"\nI,1,6,40,1\nI,2,0,826,1169,50,50,70,70,1,0\n"
                          "I,3,0,1,100,0\nI,3,1,1,60,0\nI,3,2,1,200,0\nI,3,3,1,60,0\nI,3,4,1,60,0\n"
                          "I,4,0,Plodina,1,40,1,40,0\nI,4,1,Vymera,1,40,1,40,0\n") +
           QString::fromUtf8(raster) +
           QStringLiteral("\nF,0,Suma,\"Součet\",0,\"0\",0,\"#Vymera\",2,15,2,2\n"
                          "T,1,0,100,10,40,20,Arial,10,0,1,0,0,238,\"A\",0,0,0\n"
                          "T,1,0,150,30,40,20,Arial,10,0,1,0,0,238,\"B\",0,0,0\n"
                          "Z,1,0,300,10,40,20,Arial,10,0,1,0,0,238,\"C\",0,0,0\n");
}

class DesignerEditing : public DesignerWindow
{
protected:
    void open(TFormSestE &window, const QString &text = editingTemplate())
    {
        TPredloha lines;
        lines.SetText(text);
        report.SetPredloha(lines);
        attach(window);
        window.show();
    }
    static TSesPrvek *element(TFormSestE &window, int band, int index)
    {
        return window.Papir()->GetBand(band)->GetElement(index);
    }
    static TElementRect rectOf(TSesPrvek *control) { return control->ElementRect(); }
    static void click(TFormSestE &window, int band, QPoint at, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(window.Papir()->GetBand(band), Qt::LeftButton, mods, at);
    }
    static QString lastLine(TFormSestE &window, int band)
    {
        const auto &elements = window.Design()->Band(band)->Elements;
        return elements.empty() ? QString() : elements.back()->SaveToLine(QStringLiteral("T"));
    }
};

} // namespace

TEST_F(DesignerEditing, EveryToolInsertsItsLineWhereTheBandIsClicked)
{
    report.SetFieldNames({QStringLiteral("Plodina"), QStringLiteral("Vymera"), QStringLiteral("Odruda"),
                          QStringLiteral("Popis"), QStringLiteral("Nic")});
    report.displayWidths = {{3, 50}, {4, 0}};
    struct Case {
        QAction *TFormSestE::*tool;
        int item, group, band;
        QPoint at;
        bool byName;
        const char *line;
    };
    // A shape is inserted with source 0; reading it back gives a shape its kind there.
    const Case cases[] = {
        {&TFormSestE::ActionGrText,
         0,
         0,
         2,
         {16, 8},
         false,
         "T,1,0,16,8,200,20,Arial,10,0,0,0,0,1,\"\",0,0,0"},
        {&TFormSestE::ActionGrCara, 0, 0, 2, {16, 8}, false, "T,7,0,16,8,200,20,,1,0,0,0,15,0"},
        {&TFormSestE::ActionGrRect, 0, 0, 2, {16, 8}, false, "T,8,8,16,8,200,20,,1,0,0,0,15,0"},
        {&TFormSestE::ActionDb, 2, 0, 2, {16, 8}, false, "T,2,2,16,8,75,20,Arial,10,0,0,0,0,1,\"\",0,0,0"},
        {&TFormSestE::ActionDb,
         2,
         0,
         2,
         {16, 8},
         true,
         "T,2,Odruda,16,8,75,20,Arial,10,0,0,0,0,1,\"\",0,0,0"},
        {&TFormSestE::ActionLb, 3, 0, 2, {16, 8}, false, "T,3,3,16,8,363,20,Arial,10,0,0,0,0,1,\"\",0,0,0"},
        {&TFormSestE::ActionDb, 4, 0, 2, {16, 8}, false, "T,2,4,16,8,3,20,Arial,10,0,0,0,0,1,\"\",0,0,0"},
        {&TFormSestE::ActionFn, 0, 0, 2, {16, 8}, false, "T,6,0,16,8,200,20,Arial,10,0,0,1,0,1,\"\",0,0,0"},
        {&TFormSestE::ActionFn, 0, 0, 2, {16, 8}, true, "T,6,Suma,16,8,200,20,Arial,10,0,0,1,0,1,\"\",0,0,0"},
        {&TFormSestE::ActionStr, 0, 0, 4, {16, 8}, false, "T,5,3,16,8,200,20,Arial,10,0,0,0,0,1,\"\",0,0,0"},
        {&TFormSestE::ActionRadSk,
         0,
         1,
         2,
         {16, 8},
         false,
         "T,5,7,16,8,200,20,Arial,10,0,0,0,0,1,\"\",0,0,0"},
        {&TFormSestE::ActionSkCis,
         0,
         2,
         2,
         {16, 8},
         false,
         "T,5,10,16,8,200,20,Arial,10,0,0,0,0,1,\"\",0,0,0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        TFormSestE window;
        open(window);
        DesignerSettings().SledPodle = c.byName;
        QAction *tool = window.*c.tool;
        ASSERT_TRUE(tool->isEnabled());
        tool->trigger();
        if (window.CBVyberPrvku->count() > 0)
            window.CBVyberPrvku->setCurrentIndex(c.item);
        // One group more for the group number's third item.
        if (c.group == 2)
            window.CbVyberSkup->addItem(QStringLiteral("Skupina 3"));
        window.CbVyberSkup->setCurrentIndex(c.group);
        expectWindowUndoable(
            window, [&] { click(window, c.band, c.at); }, "vložení prvku");
        EXPECT_EQ(lastLine(window, c.band), QString::fromUtf8(c.line));
        // Back to the selection tool with the new element focused.
        EXPECT_EQ(window.Nastroj(), 0);
        EXPECT_TRUE(window.ActionNoSelect->isChecked());
        DesignerSettings() = TDesignerSettings{};
    }
}

TEST_F(DesignerEditing, ADetailSpansTheSheetAndSnappingMovesTheClick)
{
    SavingReport detail;
    detail.Popis = QStringLiteral("Osevy");
    detail.AttachTo(&report);
    TFormSestE window;
    open(window, editingTemplate("I,6,0,8,8,0,1,1,1"));
    EXPECT_EQ(window.CbVyberDetail->itemText(0), QStringLiteral("Detail 1: Osevy"));
    window.ActionDetail->trigger();
    click(window, TOddil::kBody, {13, 5});
    EXPECT_EQ(lastLine(window, TOddil::kBody), QStringLiteral("T,15,0,0,8,726,20"));
    window.ActionGrText->trigger();
    click(window, TOddil::kReportEnd, {13, 5});
    EXPECT_TRUE(lastLine(window, TOddil::kReportEnd).startsWith(QStringLiteral("T,1,0,16,8,200,20,")));
}

TEST_F(DesignerEditing, CtrlClicksInsertConsecutiveItemsWrappingAfterTheLast)
{
    TFormSestE window;
    open(window);
    window.ActionDb->trigger();
    EXPECT_EQ(window.CBVyberPrvku->itemText(1), QStringLiteral("Položka Vymera"));
    window.CBVyberPrvku->setCurrentIndex(1);
    click(window, TOddil::kBody, {0, 100}, Qt::ControlModifier);
    EXPECT_EQ(window.Design()->Band(TOddil::kBody)->Elements.back()->SourceIndex, 1);
    EXPECT_EQ(window.CBVyberPrvku->currentIndex(), 0);
    EXPECT_EQ(window.Nastroj(), 2000);
    click(window, TOddil::kBody, {0, 140}, Qt::ControlModifier);
    EXPECT_EQ(window.Design()->Band(TOddil::kBody)->Elements.back()->SourceIndex, 0);
    EXPECT_EQ(window.CBVyberPrvku->currentIndex(), 1);
}

TEST_F(DesignerEditing, ToolsFollowFieldsParametersFunctionsAndGroups)
{
    LoadDesignerCursors();
    report.SetFieldLabels({QStringLiteral("Druh"), QStringLiteral("Výměra ha")});
    report.Parametry = QStringList{QStringLiteral("Rok")};
    TFormSestE window;
    open(window);
    EXPECT_FALSE(window.ActionPaste->isEnabled());
    EXPECT_EQ(window.CbVyberSkup->itemText(1), QStringLiteral("Skupina 2"));
    const struct {
        QAction *TFormSestE::*tool;
        bool labels;
        const char *first;
        int cursor;
    } choosers[] = {{&TFormSestE::ActionDb, false, "Položka Plodina", 2},
                    {&TFormSestE::ActionLb, true, "Popis položky Druh", 3},
                    {&TFormSestE::ActionPar, false, "Parametr 1: Rok", 4}};
    for (const auto &c : choosers) {
        DesignerSettings().PopisyPol = c.labels;
        (window.*c.tool)->trigger();
        EXPECT_TRUE(window.PanelCbVyberuPrvku->isVisible());
        EXPECT_EQ(window.CBVyberPrvku->currentIndex(), 0);
        EXPECT_EQ(window.CBVyberPrvku->itemText(0), QString::fromUtf8(c.first));
        EXPECT_EQ(window.Papir()->cursor().pixmap().cacheKey(), DesignerCursor(c.cursor).pixmap().cacheKey());
    }
    window.ActionElip->trigger();
    EXPECT_FALSE(window.PanelCbVyberuPrvku->isVisible());
    window.ActionFn->trigger();
    EXPECT_TRUE(window.ActionFnEdit->isEnabled());
    EXPECT_TRUE(window.ActionFnDelete->isEnabled());
    EXPECT_EQ(window.NotifyElement(ElementNote::ArmedTool, nullptr), 10000);

    // Nothing to insert: the tools stay off.
    TPredloha bare;
    bare.SetText(QStringLiteral("I,1,6,40,1\n"));
    report.SetPredloha(bare);
    report.SetFieldNames({});
    report.Parametry.clear();
    TFormSestE empty;
    attach(empty);
    for (QAction *tool : {empty.ActionDb, empty.ActionLb, empty.ActionPar, empty.ActionFn, empty.ActionDetail,
                          empty.ActionRadSk, empty.ActionSkCis})
        EXPECT_FALSE(tool->isEnabled()) << tool->objectName().toStdString();
    EXPECT_FALSE(empty.CbVyberSkup->isEnabled());
    EXPECT_FALSE(empty.PageControlPrv->isTabVisible(4));
}
