// Report settings made in the designer, saved, read by a fresh report and printed:
// the pages show what the dialog set.
#include "platform/ui/ScriptedPrompter.h"
#include "report/designer/TFormSestE.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/engine/generate/GeneratePages.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/ui/TFormSestP.h"
#include "report/engine/ui/TPanelCanvasSest.h"
#include "report/engine/ui/run/ReportEntryPoints.h"
#include "tests/report/engine/generate/GenerateTestSupport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

// Keeps the saved template lines in memory and reports success, so the designer's Save() completes
// and the test can hand the text to another report.
struct SavedRowsReport : RowsReport {
    QStringList saved;
    TSestError SaveTemplate() override
    {
        saved = Predloha.Lines();
        return seDone;
    }
};

// The margins of 70 and the section heights of 40 and 20 differ from what the dialog sets later,
// so a value that got lost on the way shows up as the old number.
const char *const kEndToEndTemplate = "I,0,\"Štítky\"\n"
                                      "I,2,0,826,1169,70,70,70,70,1,0\n"
                                      "I,3,0,1,40,0\nI,3,1,1,16,0\nI,3,2,1,20,0\nI,3,3,1,16,0\nI,3,4,1,32,0\n"
                                      "T,2,0,0,0,200,20,Roman 12cpi,10,0,1,0,0,238,\"\",0,0,0\n";

// The template's background file is a red picture.
struct BackgroundRowsReport : RowsReport {
    // Answers for one name only, which proves that the file name survived saving. The picture is a
    // single colour, so stretching 10 by 10 pixels to the background rectangle cannot change what
    // the pixel checks see.
    bool LoadPicture(const QString &name, QImage &picture) override
    {
        if (name != QStringLiteral("pozadi.png"))
            return false;
        picture = QImage(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        return true;
    }
};

// Used for the edited and the fresh report alike, since the template text carries neither the rows
// nor the ini path. Three rows are just enough to put one in each of the three columns.
void fillRows(RowsReport &report, const QString &iniFile)
{
    report.IniFileName = iniFile;
    report.SetFieldNames({QStringLiteral("NAZEV")});
    report.rows = column({QStringLiteral("první"), QStringLiteral("druhý"), QStringLiteral("třetí")});
}

} // namespace

TEST(SettingsEndToEnd, SavedSettingsGiveThePrintedPages)
{
    PageSetupGuard keepPage;
    // Page setup and designer settings are shared state; resetting both keeps values left by an
    // earlier test out of this one.
    PageSetup() = TPageSetup{};
    DesignerSettings() = TDesignerSettings{};
    plat::ScriptedPrompter prompter;
    plat::ScopedPrompter scoped{prompter};
    QTemporaryDir dir;
    SavedRowsReport report;
    fillRows(report, dir.filePath(QStringLiteral("RizaDAD.ini")));
    report.Apply(kEndToEndTemplate);
    {
        // The inner block destroys the designer window before the saved text is read again, while
        // the report it is attached to lives on outside.
        TFormSestE window;
        ASSERT_TRUE(window.AttachReport(report, true, false));
        // Queued before EditReportSettings() because that call waits for the dialog. The lambda
        // fills the controls inside the dialog's event loop and ends it with done(), without which
        // the call would not return.
        QTimer::singleShot(0, [&window] {
            TSestDlg &d = window.DlgSestavy();
            d.SEOkrajLevy->setValue(50);
            d.SEOkrajPravy->setValue(50);
            d.SEOkrajHorni->setValue(60);
            d.SEOkrajDolni->setValue(40);
            d.SEPocSloup->setValue(3);
            d.SEMeziSloup->setValue(20);
            d.EditHZ->setText(QStringLiteral("30"));
            d.CBOddH->setChecked(false);
            d.EditHT->setText(QStringLiteral("25"));
            d.CBOddK->setChecked(false);
            d.CheckBoxPozadi->setChecked(false);
            d.CheckBoxTiskPozadi->setChecked(true);
            d.CheckBoxCelyPapir->setChecked(false);
            d.CBBackgroundFile->setEditText(QStringLiteral("pozadi.png"));
            d.SetBackgroundRect(100, 200, 300, 400);
            d.done(QDialog::Accepted);
        });
        window.EditReportSettings(-1);
        ASSERT_TRUE(window.Save());
    }
    ASSERT_FALSE(report.saved.isEmpty());

    // Another run reads the saved template.
    PageSetup() = TPageSetup{};
    BackgroundRowsReport fresh;
    fillRows(fresh, dir.filePath(QStringLiteral("RizaDAD.ini")));
    TPredloha text;
    text.SetText(report.saved.join(u'\n'));
    fresh.SetPredloha(text);
    // Reading the template fills the shared page setup, which was cleared just before, so these
    // numbers can only come from the saved text.
    const TPageSetup &page = PageSetup();
    EXPECT_EQ(QList<int>({page.PageOrientation, page.PageWidth, page.PageHeight, page.MarginLeft,
                          page.MarginRight, page.MarginTop, page.MarginBottom}),
              QList<int>({0, 826, 1169, 50, 50, 60, 40}));
    // The two sections that were switched off come back hidden but keep their height of 16; the
    // page foot was not edited and keeps 32.
    const struct {
        int code, height;
        bool visible;
    } sections[] = {{TOddilSestavy::kReportHead, 30, true},
                    {TOddilSestavy::kPageHead, 16, false},
                    {TOddilSestavy::kBody, 25, true},
                    {TOddilSestavy::kReportEnd, 16, false},
                    {TOddilSestavy::kPageFoot, 32, true}};
    for (const auto &s : sections) {
        const TOddilSestavy *held = fresh.Sections.Get(s.code);
        ASSERT_NE(held, nullptr) << s.code;
        EXPECT_EQ(held->Height, s.height) << s.code;
        EXPECT_EQ(held->Visible, s.visible) << s.code;
    }
    EXPECT_EQ(QList<int>({fresh.ColumnCount, fresh.ColumnGap}), QList<int>({3, 20}));
    // The rectangle the page store draws the background into.
    EXPECT_TRUE(fresh.BackgroundFromTemplate);
    EXPECT_TRUE(fresh.TemplateBackgroundPrinted);
    EXPECT_EQ(fresh.TemplateBackground, "pozadi.png");
    EXPECT_EQ(QRect(fresh.BackgroundRect.Left, fresh.BackgroundRect.Top, fresh.BackgroundRect.Width,
                    fresh.BackgroundRect.Height),
              QRect(100, 200, 300, 400));

    ASSERT_EQ(GeneratePages(fresh, true), seDone);
    QList<int> bodyLefts;
    for (const QString &row : placedFull(Output(fresh))) {
        // value() gives an empty string for a missing part, which converts to 0, so a short line
        // is passed over instead of being indexed out of range.
        const QStringList parts = row.split(u' ');
        if (parts.value(1).toInt() == TSiReportElement::kFieldValue)
            bodyLefts << parts.value(2).toInt();
    }
    // The margins leave 826 - 50 - 50 = 726 units. Two gaps of 20 leave 686 for three columns, 228
    // each after rounding down, so columns start every 228 + 20 = 248 units.
    EXPECT_EQ(bodyLefts, QList<int>({0, 248, 496}));

    // The preview shows the pages over the background at its place on the paper
    // (one pixel a unit at 100 %).
    QImage shown;
    // The preview is modal as well, so the picture has to be taken from a timer and before
    // reject() closes it.
    QTimer::singleShot(0, [&shown] {
        auto *preview = qobject_cast<TFormSestP *>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        shown = preview->PagePanel->grab().toImage();
        preview->reject();
    });
    ShowPreview(fresh, TWindowPlacement{}, 100, false);
    ASSERT_EQ(shown.size(), QSize(826, 1169));
    const QRgb red = qRgb(255, 0, 0);
    // The background covers x 100 to 399 and y 200 to 599, measured from the paper's edge: counted
    // from the margins it would start at 150, 260 and this first point would not be red. The
    // points lie two or three pixels off the edges to allow for smoothing.
    EXPECT_EQ(shown.pixel(102, 202), red);
    EXPECT_EQ(shown.pixel(397, 597), red);
    EXPECT_NE(shown.pixel(97, 400), red);
    EXPECT_NE(shown.pixel(250, 603), red);
}
