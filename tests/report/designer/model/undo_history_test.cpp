/*
 * Checks that each change to a design can be undone and redone through its recorded texts.
 * RecordChange adds the design's present text to a TListVariant as a named step, StepBack and
 * StepForward move within that list, and UndoChange and RedoChange also bring the design to the
 * step reached. StartHistory comes first where a template is opened, so that the list begins with
 * that template. The remaining tests deal with the list itself: its capacity, the loss of redo
 * steps, the hint captions and trimming after a save.
 */
#include "report/designer/model/DesignHistory.h"
#include "report/designer/model/TListVariant.h"
#include "report/engine/expr/TRadekFunkce.h"
#include "tests/report/designer/model/DesignTestSupport.h"

#include <functional>

namespace
{

// Records `count` steps of action 7 on an empty design.
void recordMoves(TDesignModel &design, TListVariant &history, int count)
{
    // A new list already holds a base entry, so `count` moves give count + 1 entries if the
    // capacity allows.
    for (int i = 0; i < count; ++i)
        RecordChange(design, history, 7);
}

class UndoHistory : public DesignTest
{
protected:
    // One change: undo gives exactly the text before it, redo the text after it, and
    // the hints name the step.
    void expectUndoable(int actionCode, const std::function<void(TDesignModel &)> &change, const char *what)
    {
        SCOPED_TRACE(what);
        const TPredloha before = written();
        change(design);
        RecordChange(design, history, actionCode);
        const TPredloha after = written();
        // Makes sure the change shows in the written text. Otherwise the undo check below would
        // pass without undoing anything.
        ASSERT_NE(before, after);
        EXPECT_EQ(history.GetUndoCaption(), QStringLiteral("Zrušit ") + StepName(actionCode));
        ASSERT_TRUE(UndoChange(design, history));
        EXPECT_EQ(written(), before);
        EXPECT_EQ(history.GetRedoCaption(), QStringLiteral("Znovu ") + StepName(actionCode));
        // Ends with the change applied again, so successive calls build on one another.
        ASSERT_TRUE(RedoChange(design, history));
        EXPECT_EQ(written(), after);
    }

    TListVariant history;
};

// The steps share one design and their order matters: the removal of group 0 follows the adding of
// a group, and the move follows the adding of an element.
TEST_F(UndoHistory, EveryKindOfChangeUndoesAndRedoes)
{
    TPredloha text;
    text.SetBytes(fixture("designer_every_kind.pts"));
    report.SetPredloha(text);
    StartHistory(design, history, text, 10);
    const QString line = QStringLiteral("T,1,0,5,5,50,20,Arial,10,0,0,0,0,238,\"nový\",0,0,0");

    expectUndoable(
        5, [](TDesignModel &d) { d.Bands[2].Height += 10; }, "band height");
    expectUndoable(
        4,
        [](TDesignModel &d) {
            auto group = std::make_unique<TDesignGroup>();
            group->FieldName = QStringLiteral("Vymera");
            d.AddGroup(std::move(group));
        },
        "group added");
    expectUndoable(
        4, [](TDesignModel &d) { d.RemoveGroup(0); }, "group removed");
    expectUndoable(
        4,
        [](TDesignModel &d) {
            d.ZnakovyRastr = 0;
            d.MrizkaX = 13;
            // The steps derived from the grid have to be recomputed after its values change.
            d.UpdateRasterSteps();
        },
        "raster");
    expectUndoable(
        4,
        [](TDesignModel &d) {
            d.VlastniPozadi = false;
            d.SouborPozadi = QStringLiteral("jiné.png");
        },
        "background");
    // The function goes into the report and not into the design object, so undo has to restore the
    // report's functions as well.
    expectUndoable(
        10,
        [this](TDesignModel &) {
            auto function = std::make_unique<TRadekFunkce>(report.Funkce.Count() + 1);
            TFunkceParams params;
            params.Name = QStringLiteral("Nová");
            params.Expression = QStringLiteral("1+1");
            function->SetParams(params);
            report.Funkce.Add(std::move(function));
        },
        "function added");
    expectUndoable(
        1, [&line](TDesignModel &d) { d.CreateElement(d.Bands[2], line); }, "element added");
    expectUndoable(
        7, [](TDesignModel &d) { d.Bands[2].Elements.back()->X += 16; }, "element moved");
    expectUndoable(
        3, [](TDesignModel &d) { d.Bands[2].Elements.erase(d.Bands[2].Elements.begin()); },
        "element removed");
    // The change is made in the second report's own text, which must be part of what is recorded
    // and restored.
    expectUndoable(
        15,
        [this](TDesignModel &) {
            TPredloha detailText = second.Predloha;
            detailText.Lines().append(QStringLiteral("K,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"konec\",0,0,0"));
            second.SetPredloha(detailText);
        },
        "detail text");
}

// The element is stored with index 4, and opening the template turns it into 5. Undo and redo read
// recorded texts back, and must not apply that conversion to them again.
TEST_F(UndoHistory, OldSystemValuesAreRenumberedOnceOnly)
{
    const TPredloha text = lines("I,1,1,0,2\nZ,5,4,0,0,50,20,Arial,10,0,0,0,0,238,\"%d\",0,0,0");
    report.SetPredloha(text);
    StartHistory(design, history, text, 10);
    EXPECT_EQ(design.Bands[0].Elements.at(0)->SourceIndex, 5);
    RecordChange(design, history, 7);
    EXPECT_EQ(design.Bands[0].Elements.at(0)->SourceIndex, 5);
    // Goes back to the entry for the opened template, the one most likely to be converted twice.
    ASSERT_TRUE(UndoChange(design, history));
    EXPECT_EQ(design.Bands[0].Elements.at(0)->SourceIndex, 5);
    ASSERT_TRUE(RedoChange(design, history));
    EXPECT_EQ(design.Bands[0].Elements.at(0)->SourceIndex, 5);
    ASSERT_TRUE(UndoChange(design, history));
    EXPECT_EQ(design.Bands[0].Elements.at(0)->SourceIndex, 5);
}

// The text has no raster or background lines, so reading it again would not by itself replace the
// changed values. Undo has to return to the 12 taken from the settings, and to no background
// cut-out.
TEST_F(UndoHistory, UndoRestoresWhatATemplateWithoutRasterOrBackgroundOpenedWith)
{
    DesignerSettings().RastrX = 12;
    // Has to precede StartHistory, so that the history begins with a design that already has this
    // raster.
    design.TakeSettingsRaster(DesignerSettings());
    const TPredloha text = lines("I,0,\"bez rastru\"");
    report.SetPredloha(text);
    StartHistory(design, history, text, 10);
    design.MrizkaX = 20;
    design.PozadiVyrez = true;
    design.PozadiW = 100;
    design.UpdateRasterSteps();
    RecordChange(design, history, 4);
    ASSERT_TRUE(UndoChange(design, history));
    EXPECT_EQ(design.MrizkaX, 12);
    EXPECT_FLOAT_EQ(design.KrokX, 12.0f);
    EXPECT_FALSE(design.PozadiVyrez);
    EXPECT_EQ(design.PozadiW, 0);
}

TEST_F(UndoHistory, CapacityBoundsTheSteps)
{
    // The count is the smaller of moves + 1 and the capacity, where a capacity below 1 acts as 1.
    // Ten moves with capacity 10 push out the base entry, so the first name is a move; nine moves
    // keep it.
    struct Case {
        int capacity, moves, count, undos;
        const char *first;
    } cases[] = {
        {10, 10, 10, 9, "posun prvku"}, {10, 9, 10, 9, "Základní varianta"},
        {3, 4, 3, 2, "posun prvku"},    {1, 4, 1, 0, "posun prvku"},
        {0, 2, 1, 0, "posun prvku"},    {-5, 0, 1, 0, "Základní varianta"},
    };
    for (const Case &c : cases) {
        TListVariant list;
        list.SetCapacity(c.capacity);
        recordMoves(design, list, c.moves);
        EXPECT_EQ(list.Count(), c.count) << c.capacity << "/" << c.moves;
        EXPECT_EQ(list.Name(0), QString::fromUtf8(c.first)) << c.capacity << "/" << c.moves;
        int undos = 0;
        // StepBack returns false at the oldest entry, so the loop counts one step fewer than there
        // are entries.
        while (list.StepBack())
            ++undos;
        EXPECT_EQ(undos, c.undos) << c.capacity << "/" << c.moves;
        EXPECT_FALSE(list.CanUndo());
        // With a single entry there is nothing to name, and both captions fall back to the general
        // wording.
        if (c.undos == 0) {
            EXPECT_FALSE(list.CanRedo());
            EXPECT_EQ(list.GetUndoCaption(), QStringLiteral("Zrušit změny"));
            EXPECT_EQ(list.GetRedoCaption(), QStringLiteral("Znovu změny"));
        }
    }
}

TEST_F(UndoHistory, LoweringTheCapacityDropsOldStepsFirstThenRedoSteps)
{
    recordMoves(design, history, 5); // six entries, current 5
    history.StepBack();
    history.StepBack(); // current 3, two redo steps
    // Entries 0 to 5 with current 3: dropping the three oldest is enough, so the current one
    // becomes 0 and both redo steps survive.
    history.SetCapacity(3);
    EXPECT_EQ(history.Count(), 3);
    EXPECT_EQ(history.Aktualni(), 0);
    EXPECT_TRUE(history.CanRedo());
    // Nothing older than the current entry is left, so the redo steps go now. The current entry
    // itself stays.
    history.SetCapacity(1);
    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(history.Aktualni(), 0);
    EXPECT_EQ(history.Kapacita(), 1);
}

TEST_F(UndoHistory, ANewStepLosesTheRedoBranch)
{
    recordMoves(design, history, 3);
    history.StepBack();
    history.StepBack();
    EXPECT_TRUE(history.CanRedo());
    // Four entries with current 1: recording cuts off entries 2 and 3 and adds the new one, which
    // leaves three.
    RecordChange(design, history, 1);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Count(), 3);
    EXPECT_EQ(history.GetUndoCaption(), QStringLiteral("Zrušit vložení prvku"));
    EXPECT_FALSE(history.StepForward());
}

TEST_F(UndoHistory, KeepCurrentOnlyLeavesTheCurrentStep)
{
    recordMoves(design, history, 2);
    RecordChange(design, history, 3);
    // Moves off the last entry, so the current step has neighbours on both sides for
    // KeepCurrentOnly to remove.
    history.StepBack();
    const TPredloha current = history.GetCurrent();
    history.KeepCurrentOnly();
    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(history.Name(0), QStringLiteral("posun prvku"));
    EXPECT_EQ(history.GetCurrent(), current);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(UndoHistory, StepNamesMakeTheHints)
{
    // Codes 0, 16 and -1 have no step name, and the caption is then just the verb and its space.
    const struct {
        int code;
        const char *undo;
    } cases[] = {{7, "Zrušit posun prvku"},
                 {4, "Zrušit nastavení oddílů a skupin"},
                 {15, "Zrušit změna detailu"},
                 {0, "Zrušit "},
                 {16, "Zrušit "},
                 {-1, "Zrušit "}};
    for (const auto &c : cases) {
        TListVariant list;
        RecordChange(design, list, c.code);
        EXPECT_EQ(list.GetUndoCaption(), QString::fromUtf8(c.undo)) << c.code;
        list.StepBack();
        EXPECT_EQ(list.GetUndoCaption(), QStringLiteral("Zrušit změny"));
        // mid(7) cuts off "Zrušit ", which is 7 characters long, and leaves the step name to
        // follow the redo verb.
        EXPECT_EQ(list.GetRedoCaption(), QStringLiteral("Znovu ") + QString::fromUtf8(c.undo).mid(7))
            << c.code;
    }
}

TEST_F(UndoHistory, SavingKeepsTheStepsOnlyWhenAsked)
{
    for (bool keep : {false, true}) {
        TListVariant list;
        recordMoves(design, list, 2);
        TrimAfterSave(list, keep);
        // Two moves and the base entry make 3. Without keeping, the current entry alone remains
        // and there is nothing to undo.
        EXPECT_EQ(list.Count(), keep ? 3 : 1) << keep;
        EXPECT_EQ(list.GetUndoCaption(),
                  keep ? QStringLiteral("Zrušit posun prvku") : QStringLiteral("Zrušit změny"));
    }
}

} // namespace
