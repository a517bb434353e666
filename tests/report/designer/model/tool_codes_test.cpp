/*
 * Checks the small lookups between tools and report elements: a tool code to an element's kind and
 * index, a kind to its caption, an element to its descriptive name, and an element back to the
 * action that inserts it. The lookups are driven by tables of cases, including values that belong
 * to no tool or kind. Naming an element also depends on the report's lists, its attached details
 * and the global designer settings.
 */
#include "report/designer/model/DesignerSettings.h"
#include "report/designer/model/ToolCodes.h"
#include "tests/report/engine/template/TestReport.h"

#include <gtest/gtest.h>

TEST(DecodeToolCode, GivesKindAndIndexOfEveryToolAndLeavesOtherCodes)
{
    // Codes 1 to 8 stand for single tools with index 0. From 2000 on, each block of 2000 codes is
    // one kind and the offset in the block is the index: 6001 is kind 4, index 1. The block at
    // 12000 gives kind 15.
    const struct {
        int code, kind, index;
    } cases[] = {
        {1, 1, 0},
        {2, 7, 0},
        {3, 8, 0},
        {4, 9, 0},
        {5, 10, 0},
        {6, 11, 0},
        {7, 12, 0},
        {8, 13, 0},
        {2000, 2, 0},
        {3999, 2, 1999},
        {4000, 3, 0},
        {6001, 4, 1},
        {7999, 4, 1999},
        {8003, 5, 3},
        {10002, 6, 2},
        {12005, 15, 5},
        {13999, 15, 1999},
        // No tool: both untouched.
        {0, -1, -1},
        {9, -1, -1},
        {1999, -1, -1},
        {14000, -1, -1},
        {-5, -1, -1},
    };
    for (const auto &c : cases) {
        // The function reports "no tool" by leaving its arguments alone, so a caller has to set
        // them beforehand, as here with -1.
        int kind = -1, index = -1;
        DecodeToolCode(c.code, kind, index);
        EXPECT_EQ(kind, c.kind) << c.code;
        EXPECT_EQ(index, c.index) << c.code;
    }
}

TEST(ElementKindCaption, NamesKindsOneToThirteenAndNothingElse)
{
    EXPECT_EQ(ElementKindCaption(1), QStringLiteral("Grafický text"));
    EXPECT_EQ(ElementKindCaption(2), QStringLiteral("Položka tabulky"));
    EXPECT_EQ(ElementKindCaption(9), QStringLiteral("Zaoblený rámeček"));
    EXPECT_EQ(ElementKindCaption(12), QStringLiteral("Čárový kód"));
    EXPECT_EQ(ElementKindCaption(13), QStringLiteral("Kreslicí plocha"));
    // Kind 15, a detail, counts as unknown here, although GetElementName has a name for it.
    for (int kind : {0, 14, 15, -1})
        EXPECT_EQ(ElementKindCaption(kind), QStringLiteral("Neznámý")) << kind;
}

TEST(GetElementName, NamesWhatTheElementShows)
{
    // The settings are global and decide the names, so they are reset before the cases and again
    // at the end.
    DesignerSettings() = TDesignerSettings{};
    TestReport report, detail;
    report.SetFieldNames({QStringLiteral("Plodina"), QStringLiteral("Vymera")});
    report.SetFieldLabels({QStringLiteral("Druh plodiny"), QStringLiteral("Výměra ha")});
    report.Parametry = QStringList{QStringLiteral("Rok")};
    detail.Popis = QStringLiteral("Osevy");
    // Makes the detail number 0 of the report, so kind 15 has a name for index 0 and an empty one
    // for index 1.
    detail.AttachTo(&report);
    // Indexes count from 0 and the names from 1. For kind 5, places from 5 on come in pairs per
    // group: the group is (index - 5) / 2 + 1 in whole numbers, so 7 and 8 both belong to group 2.
    const struct {
        int kind, index;
        const char *name;
    } cases[] = {{1, 0, "Grafický text"},
                 {2, 1, "Položka Vymera"},
                 {3, 0, "Popis položky Plodina"},
                 {4, 0, "Parametr 1: Rok"},
                 {5, 0, "Datum tisku"},
                 {5, 4, "Celkový počet stran"},
                 {5, 5, "Číslo řádku ve skupině 1"},
                 {5, 7, "Číslo řádku ve skupině 2"},
                 {5, 8, "Číslo skupiny 2"},
                 {5, 10, "Číslo skupiny 3"},
                 {6, 0, "Funkce 1"},
                 {6, 2, "Funkce 3"},
                 {7, 0, "Úsečka"},
                 {13, 0, "Kreslicí plocha"},
                 {15, 0, "Detail 1: Osevy"},
                 {15, 1, ""},
                 {14, 0, "Neznamy"}};
    for (const auto &c : cases)
        EXPECT_EQ(GetElementName(report, c.kind, c.index), QString::fromUtf8(c.name))
            << c.kind << '/' << c.index;

    // With this setting a table field is named by its label instead of its field name.
    DesignerSettings().PopisyPol = true;
    EXPECT_EQ(GetElementName(report, 2, 1), QStringLiteral("Položka Výměra ha"));
    DesignerSettings() = TDesignerSettings{};
}

TEST(ElementToolAction, NamesTheToolThatInsertsTheElement)
{
    const struct {
        int kind, index;
        const char *action;
    } cases[] = {
        {1, 0, "ActionGrText"},  {2, 3, "ActionDb"},    {3, 0, "ActionLb"},      {4, 1, "ActionPar"},
        {5, 0, "ActionDate"},    {5, 2, "ActionRadek"}, {5, 4, "ActionStrCelk"}, {5, 7, "ActionRadSk"},
        {5, 8, "ActionSkCis"},   {6, 0, "ActionFn"},    {7, 0, "ActionGrCara"},  {10, 0, "ActionElip"},
        {13, 0, "ActionPaintB"}, {15, 2, "ActionDb"},   {14, 0, nullptr},        {0, 0, nullptr},
        {5, -1, nullptr},
    };
    for (const auto &c : cases) {
        const char *action = ElementToolAction(c.kind, c.index);
        // The result may be null, and a std::string cannot be built from a null pointer, so null
        // is turned into an empty string on both sides.
        EXPECT_EQ(action ? std::string(action) : std::string(),
                  c.action ? std::string(c.action) : std::string())
            << c.kind << " " << c.index;
    }
}
