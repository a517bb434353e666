// The report settings dialog checks its margins against the selected printer when
// it closes; the private print server's PDF queue has borders 25/50/25/50.
#include "platform/ui/ScriptedPrompter.h"
#include "report/designer/TPolSkupE.h"
#include "report/designer/TSestDlg.h"
#include "report/engine/page/printers/Printers.h"
#include "report/engine/template/TSestavaTyp.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/report/engine/template/TestReport.h"
#include "tests/report/engine/ui/UiTestSupport.h"

#include <QButtonGroup>
#include <gtest/gtest.h>

namespace
{

// The least a TSestDlg needs around it: a report and a group list owned here, so every case starts
// with fresh ones.
struct MarginCheckOwner : TSestDlgOwner {
    TestReport report;
    TListSkupinE groups;
    TSestavaTyp &Report() override { return report; }
    TListSkupinE &Groups() override { return groups; }
    void AddGroup(std::unique_ptr<TPolSkupE> group) override { groups.Add(std::move(group)); }
    void RemoveGroup() override { groups.TakeLast(); }
};

// The left margin of 10 is under the printer's 25, while the other three are 60 and so above its
// largest border of 50. Only the left margin can therefore be raised.
TEST(ReportSettingsMargins, SmallMarginsAskAndAreRaisedOnlyOnYes)
{
    PageSetupGuard guard;
    const QString question =
        QStringLiteral("Nastavené okraje tisku jsou menší, než umožňuje připojená tiskárna. "
                       "Upravit velikost okrajů podle možností tiskárny?");
    // Answer 0 raises the margin to 25 and closes, 1 closes with 10 kept, and 2 keeps the dialog
    // open. Cancelling the dialog asks as well. A character raster or no ready printer skips the
    // question.
    const struct {
        bool printerSelected;
        bool characterRaster;
        int closeWith;
        int answer; // -1: no question expected
        bool closed;
        int left;
    } cases[] = {
        {true, false, QDialog::Accepted, 2, false, 10}, {true, false, QDialog::Accepted, 0, true, 25},
        {true, false, QDialog::Accepted, 1, true, 10},  {true, false, QDialog::Rejected, 0, true, 25},
        {true, true, QDialog::Accepted, -1, true, 10},  {false, false, QDialog::Accepted, -1, true, 10},
    };
    SelectPrinter(indexOfQueue(QStringLiteral("pdf")));
    for (const auto &c : cases) {
        PageSetup().PrinterReady = c.printerSelected;
        // A new prompter for each case makes the count of prompts start from zero.
        plat::ScriptedPrompter prompter;
        plat::ScopedPrompter scoped(prompter);
        MarginCheckOwner owner;
        TSestDlg dialog(owner);
        dialog.SirkaPapiru = 826;
        dialog.VyskaPapiru = 1169;
        dialog.OkrajLevy = 10;
        dialog.OkrajPravy = dialog.OkrajHorni = dialog.OkrajDolni = 60;
        dialog.ShowPaperValues();
        dialog.RgTypRastruButtons->button(c.characterRaster ? 1 : 0)->setChecked(true);
        if (c.answer >= 0)
            prompter.answer(c.answer);
        // -1 is neither Accepted nor Rejected, so the result equals closeWith only if done()
        // really closed the dialog.
        dialog.setResult(-1);
        dialog.done(c.closeWith);
        SCOPED_TRACE(testing::Message() << c.printerSelected << c.characterRaster << c.closeWith << c.answer);
        EXPECT_EQ(dialog.result() == c.closeWith, c.closed);
        EXPECT_EQ(dialog.OkrajLevy, c.left);
        EXPECT_EQ(dialog.OkrajHorni, 60);
        // Has to stop the test on a mismatch, because the checks below index the first prompt.
        ASSERT_EQ(prompter.prompts().size(), c.answer >= 0 ? 1u : 0u);
        if (c.answer >= 0) {
            EXPECT_EQ(prompter.prompts()[0].text, question);
            EXPECT_EQ(prompter.prompts()[0].icon, plat::PromptIcon::Question);
            EXPECT_EQ(prompter.prompts()[0].caption, "Potvrzení");
        }
    }
}

} // namespace
