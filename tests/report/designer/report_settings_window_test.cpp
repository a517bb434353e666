/*
 * Drives the designer's report settings dialog as a user would and checks what reaches the design,
 * the bands, the undo steps and the written template. The dialog is modal, so each test queues a
 * zero timer before opening it; the timer fires inside the dialog's own event loop, works the
 * controls and ends the dialog, and the checks after the call see the result. The fixture's window
 * has to be attached to the report before settings are opened on it, while tests that loop over
 * templates attach a fresh window per case. Page setup and designer settings are reached through
 * global accessors, so some tests set or reset them explicitly. Later tests save the design, open
 * it again and compare the two windows, down to sheet widths and mouse clicks.
 */
#include "platform/text/cp1250.h"
#include "report/designer/TOddil.h"
#include "report/designer/TPapir.h"
#include "report/engine/template/TemplateFields.h"
#include "tests/report/designer/DesignerWindowTest.h"
#include "tests/report/engine/ui/UiTestSupport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <limits>

namespace
{

// Fixture for tests that open the settings through the member window. The test attaches that
// window itself, so it can first change the report the window is built from.
class ReportSettingsWindow : public DesignerWindow
{
protected:
    // Opens the report settings on `tab`, lets `act` work in the shown dialog and ends
    // it with OK or "Storno".
    void runSettings(int tab, const std::function<void(TSestDlg &)> &act, bool ok)
    {
        // The timer must be queued before the call that opens the dialog, because that call does
        // not return until the dialog ends. The lambda copies act and ok, so it does not depend on
        // the parameters staying alive.
        QTimer::singleShot(0, [this, act, ok] {
            TSestDlg &dialog = window.DlgSestavy();
            // Confirms that the dialog is really up and modal before act touches it, so that act
            // never works on a dialog that is merely constructed.
            EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
            act(dialog);
            // Ends the dialog directly with the result code, without a click on either button. An
            // ASSERT that fails in act leaves act alone, so this line still runs and the test
            // cannot hang in the dialog.
            dialog.done(ok ? QDialog::Accepted : QDialog::Rejected);
        });
        // m_band counts only on this path, so a test sets it before it passes kBandTab.
        if (tab == kBandTab)
            window.EditBandSettings(m_band);
        else
            window.EditReportSettings(tab);
    }
    QStringList visibleTabs(const TSestDlg &dialog) const
    {
        // Titles are collected in tab order, so a comparison with a list checks the order as well
        // as the choice of tabs.
        QStringList tabs;
        for (int i = 0; i < dialog.PageControlSe->count(); ++i)
            if (dialog.PageControlSe->isTabVisible(i))
                tabs << dialog.PageControlSe->tabText(i);
        return tabs;
    }
    // The design template with `extra` lines after its band records.
    void openWith(const char *extra)
    {
        // The joined bytes are a temporary that lives to the end of this statement, so the pointer
        // is good for the Apply call and no longer.
        report.Apply((QByteArray(kDesignerTemplate) + extra).constData());
        attach(window);
    }
    QByteArray iniBytes() const
    {
        // A file that cannot be opened reads as empty bytes, the same as an empty file.
        QFile file(report.IniFileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Lies outside the tab numbers the tests pass on, -1 to 7, so it cannot be taken for one of
    // them.
    static constexpr int kBandTab = -100;
    int m_band = 0;
    TFormSestE window;
};

TEST_F(ReportSettingsWindow, TabsShownFollowTheCaller)
{
    attach(window);
    // The full list in tab order, expected for -1 and again for the bands below.
    const QStringList all = {"Sestava", "Papír", "Rastr", "Oddíly", "Skupiny"};
    // Tabs 1 to 4 open alone. Both 0 and the out-of-range 7 give the first tab alone, and -1 shows
    // all of them with the first one current.
    const struct {
        int tab;
        QStringList shown;
        QString current;
    } cases[] = {{1, {"Papír"}, "Papír"},     {2, {"Rastr"}, "Rastr"},     {3, {"Oddíly"}, "Oddíly"},
                 {4, {"Skupiny"}, "Skupiny"}, {0, {"Sestava"}, "Sestava"}, {7, {"Sestava"}, "Sestava"},
                 {-1, all, "Sestava"}};
    for (const auto &c : cases) {
        // Filled by the callback through references and read after runSettings returns, when the
        // dialog has been closed.
        QStringList shown;
        QString current;
        runSettings(
            c.tab,
            [&](TSestDlg &d) {
                shown = visibleTabs(d);
                current = d.PageControlSe->tabText(d.PageControlSe->currentIndex());
            },
            false);
        EXPECT_EQ(shown, c.shown) << c.tab;
        EXPECT_EQ(current, c.current) << c.tab;
    }

    // A band's double click opens its tab with every tab shown; a group band selects its group.
    const struct {
        // Group bands are numbered after the fixed ones, so kFixedBands is the first group's band
        // and selects row 0. The body belongs to no group, and Qt gives -1 for a list without a
        // current row.
        int band;
        QString current;
        int groupRow;
    } bands[] = {{TDesignModel::kFixedBands, "Skupiny", 0}, {TOddil::kBody, "Oddíly", -1}};
    for (const auto &b : bands) {
        m_band = b.band;
        QString current;
        // Neither expected value, 0 nor -1, so a callback that never ran fails the check below.
        int row = -2;
        bool groupShown = false;
        runSettings(
            kBandTab,
            [&](TSestDlg &d) {
                current = d.PageControlSe->tabText(d.PageControlSe->currentIndex());
                row = d.LBSkupPol->currentRow();
                groupShown = d.AktSkupina() != nullptr;
                EXPECT_EQ(visibleTabs(d), all);
            },
            false);
        EXPECT_EQ(current, b.current);
        EXPECT_EQ(row, b.groupRow);
        // The selected row and the group the dialog works on have to agree: a row without a group,
        // or a group without a row, fails.
        EXPECT_EQ(groupShown, b.groupRow >= 0);
    }
}

TEST_F(ReportSettingsWindow, DialogIsFilledFromTheDesign)
{
    attach(window);
    runSettings(
        -1,
        [this](TSestDlg &d) {
            EXPECT_EQ(d.EReportName->text(), "seznam.pts");
            EXPECT_EQ(d.EReportDir->text(), "/sestavy");
            EXPECT_EQ(d.ENazev->text(), "Seznam žadatelů");
            // The combo's row serves as the index in the report's format list, so the two must
            // keep the same order.
            const TFormatPapiru *format = report.Formaty.GetFormat(d.CBFormaty->currentIndex());
            ASSERT_NE(format, nullptr);
            EXPECT_EQ(QSize(format->Width, format->Height), QSize(826, 1169));
            EXPECT_EQ(d.ButtonEditFormat->text(), "Ukaž");
            EXPECT_EQ(d.SEOkrajLevy->value(), 50);
            EXPECT_EQ(d.SEOkrajHorni->value(), 70);
            EXPECT_EQ(d.EditHZ->text(), "40");
            EXPECT_EQ(d.EditHP->text(), "32");
            EXPECT_TRUE(d.CBOddK->isChecked());
            EXPECT_EQ(d.LBSkupPol->count(), 1);
            // Rows count from 0 and the shown field numbers from 1, so row 1 carries #2.
            EXPECT_EQ(d.CBSkupPol->itemText(1), "#2  Vymera");
            // The design has a group, but opening with -1 selects none.
            EXPECT_EQ(d.AktSkupina(), nullptr);
        },
        false);
}

// Mixes valid entries with text that is no number in one run of the dialog, then reads the written
// records. The whole lot has to undo as a single step under the given name.
TEST_F(ReportSettingsWindow, OkAppliesPaperSectionsAndRasterAsOneStep)
{
    attach(window);
    expectWindowUndoable(
        window,
        [this] {
            runSettings(
                -1,
                [](TSestDlg &d) {
                    d.RGOrientaceButtons->button(1)->click();
                    d.SEOkrajLevy->setValue(100);
                    d.SEPocSloup->setValue(3);
                    d.SEMeziSloup->setValue(20);
                    d.EditHK->setText(QStringLiteral("40"));
                    // Not a number, so band 0 keeps its height of 40, as the record I,3,0,1,40,0
                    // below shows.
                    d.EditHZ->setText(QStringLiteral("x"));
                    d.CbKonecKPate->setChecked(true);
                    d.CbNsKon->setChecked(true);
                    // Neither text is a usable step, since one is no number and the other is
                    // negative. Both grid steps come out as 8.
                    d.EditRastrX->setText(QStringLiteral("abc"));
                    d.EditRastrY->setText(QStringLiteral("-5"));
                },
                true);
        },
        "nastavení oddílů a skupin");
    const QStringList text = writtenDesign(window);
    // Turning the page sets the orientation field to 1 but leaves 826 by 1169 unswapped. The 100
    // is the new left margin, and 3 and 20 are the columns and the gap between them.
    EXPECT_TRUE(text.contains("I,2,1,826,1169,100,50,70,70,3,20")) << text.join('\n').toStdString();
    EXPECT_TRUE(text.contains("I,3,3,1,40,3"));
    EXPECT_TRUE(text.contains("I,3,0,1,40,0"));
    EXPECT_EQ(window.Design()->MrizkaX, 8);
    EXPECT_EQ(window.Design()->MrizkaY, 8);
}

TEST_F(ReportSettingsWindow, CharacterRasterTakesStepsFromThePitch)
{
    attach(window);
    // The steps equal 100/12, 100/17 and 100/10. The grid is the step rounded to the nearest whole
    // number: 8.33 gives 8 and 5.88 gives 6, where cutting off would give 5.
    const struct {
        int pitch;
        float stepX;
        int gridX;
    } cases[] = {{1, 8.333333f, 8}, {2, 5.882353f, 6}, {0, 10.0f, 10}};
    // The cases share one window, so each pitch has to replace the one the case before it left in
    // the design.
    for (const auto &c : cases) {
        runSettings(
            -1,
            [&](TSestDlg &d) {
                d.RgTypRastruButtons->button(1)->click();
                d.RgRoztecZnButtons->button(c.pitch)->click();
            },
            true);
        EXPECT_EQ(window.Design()->ZnakovyRastr, 1);
        EXPECT_FLOAT_EQ(window.Design()->KrokX, c.stepX);
        EXPECT_EQ(window.Design()->MrizkaX, c.gridX);
    }
}

// Two runs on one design: the first sets a cutout, the second goes back to the whole paper, which
// has to overwrite the rectangle of the first.
TEST_F(ReportSettingsWindow, WholePaperBackgroundBecomesThePageOnOk)
{
    attach(window);
    runSettings(
        -1,
        [](TSestDlg &d) {
            d.CheckBoxPozadi->setChecked(false);
            d.CheckBoxCelyPapir->setChecked(false);
            d.SetBackgroundRect(10, 20, 300, 400);
        },
        true);
    // With the whole-paper box off, the rectangle given by position and size is stored as it was
    // set.
    EXPECT_TRUE(window.Design()->PozadiVyrez);
    EXPECT_EQ(QRect(window.Design()->PozadiX, window.Design()->PozadiY, window.Design()->PozadiW,
                    window.Design()->PozadiH),
              QRect(10, 20, 300, 400));
    runSettings(
        -1, [](TSestDlg &d) { d.CheckBoxCelyPapir->setChecked(true); }, true);
    // The old 10, 20, 300, 400 must not survive: the rectangle becomes the page itself, from 0, 0
    // with the page's full width and height.
    EXPECT_FALSE(window.Design()->PozadiVyrez);
    EXPECT_EQ(QRect(window.Design()->PozadiX, window.Design()->PozadiY, window.Design()->PozadiW,
                    window.Design()->PozadiH),
              QRect(0, 0, 826, 1169));
}

// Cancelling splits the edits in two: the margin and the band height are dropped, while the
// inserted group and its header stay and form one undo step.
TEST_F(ReportSettingsWindow, StornoKeepsOnlyGroupChangesAndRecordsThem)
{
    attach(window);
    const int bandsBefore = window.Papir()->BandCount();
    expectWindowUndoable(
        window,
        [this] {
            runSettings(
                -1,
                [](TSestDlg &d) {
                    d.SEOkrajLevy->setValue(120);
                    d.EditHZ->setText(QStringLiteral("99"));
                    // The edits after this click go to the inserted group, which is the one
                    // checked as Skupiny[1] below; the template's own group is Skupiny[0].
                    d.SBInsSk->click();
                    d.CBOddS->setChecked(true);
                    d.EditHS->setText(QStringLiteral("x"));
                },
                false);
        },
        "nastavení oddílů a skupin");
    // Still the template's 50 and 40, although 120 and 99 were typed before cancelling.
    EXPECT_EQ(PageSetup().MarginLeft, 50);
    EXPECT_EQ(window.Design()->Bands[0].Height, 40);
    // Stops the test if no group was added, because the next lines index the second one.
    ASSERT_EQ(window.Design()->Skupiny.size(), 2u);
    EXPECT_TRUE(window.Design()->Skupiny[1]->Header.Visible);
    // The typed x is no number, so the header has the height 24.
    EXPECT_EQ(window.Design()->Skupiny[1]->Header.Height, 24);
    // A group brings two bands, a header and a footer, even while one of them is not shown.
    EXPECT_EQ(window.Papir()->BandCount(), bandsBefore + 2);
}

TEST_F(ReportSettingsWindow, DeletingAGroupRemovesItsBandsAndElementsAtOnce)
{
    attach(window);
    ASSERT_EQ(window.Design()->ElementCount(), 3);
    // The reply has to be queued before the dialog opens, because the delete button asks its
    // question while runSettings is still running.
    prompter.answer(0);
    expectWindowUndoable(
        window,
        [this] {
            runSettings(
                4,
                [](TSestDlg &d) {
                    d.LBSkupPol->setCurrentRow(0);
                    // Qt sends no click signal when the row is set from code, so the click handler
                    // is called by hand to make row 0 the dialog's group.
                    d.LBSkupPolClick();
                    d.SBDelSk->click();
                    EXPECT_EQ(d.AktSkupina(), nullptr);
                },
                false);
        },
        "nastavení oddílů a skupin");
    EXPECT_TRUE(window.Design()->Skupiny.empty());
    EXPECT_EQ(window.Papir()->BandCount(), TDesignModel::kFixedBands);
    // One of the three elements lay in the group's bands and goes with them.
    EXPECT_EQ(window.Design()->ElementCount(), 2);
    EXPECT_EQ(prompter.prompts().back().text,
              "Opravdu smazat vybranou skupinu včetně případných vložených prvků sestavy?");

    // The group comes back by undo; the dialog then shows it, never the deleted one.
    window.Undo();
    // Undo has to restore the group in the window's group list as well as in the design, since the
    // two are read separately here and below.
    ASSERT_EQ(window.Groups().Count(), 1);
    ASSERT_TRUE(window.Design()->Skupiny[0]->Footer.Visible);
    runSettings(
        -1,
        [](TSestDlg &d) {
            EXPECT_EQ(d.AktSkupina(), nullptr);
            // Clicked while no group is selected, so this has to do no harm with a null
            // AktSkupina.
            d.CbNtNs->click();
            d.LBSkupPol->setCurrentRow(0);
            d.LBSkupPolClick();
            // A click toggles the box. The footer was asserted visible before, so this one turns
            // it off.
            d.CBOddU->click();
        },
        true);
    EXPECT_FALSE(window.Design()->Skupiny[0]->Footer.Visible);
    // isHidden tells whether the band itself was hidden; isVisible would also be false merely
    // because a parent window is not shown.
    EXPECT_TRUE(window.Groups().GetGroup(0)->FooterBand->isHidden());
}

TEST_F(ReportSettingsWindow, ColumnsAndCharacterRasterReachTheTemplate)
{
    // In the written record the number after the two steps is carried over from the template, and
    // the next one is the pitch clicked. A carried 2 goes with the vertical step 33 and a 0 with
    // 17, which are 100/3 and 100/6 rounded. The last two templates start from 9, which shows that
    // 0, abc and -5 fall back to 8 and not to the former step, while 12 is taken.
    const struct {
        const char *raster; // the template's raster record
        int type, pitch;
        const char *stepX, *stepY;
        const char *written;
        float krokX;
    } cases[] = {
        {"I,6,0,8,8,2,1,1,1\n", 1, 1, "", "", "I,6,1,8,33,2,1,1,1", 8.333333f},
        {"I,6,0,8,8,0,1,1,1\n", 1, 2, "", "", "I,6,1,6,17,0,2,1,1", 5.882353f},
        {"I,6,0,9,9,0,1,1,1\n", 0, 0, "0", "12", "I,6,0,8,12,0,0,1,1", 8.0f},
        {"I,6,0,9,9,0,1,1,1\n", 0, 0, "abc", "-5", "I,6,0,8,8,0,0,1,1", 8.0f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written);
        // A new window per case, so no grid or column setting carries over from the one before.
        TFormSestE opened;
        report.Apply((QByteArray(kDesignerTemplate) + c.raster).constData());
        ASSERT_TRUE(opened.AttachReport(report, true, false));
        // runSettings works on the fixture's window, so this test queues its own timer for the
        // local one. Capturing by reference is fine, as the timer fires during the modal call
        // below.
        QTimer::singleShot(0, [&] {
            TSestDlg &d = opened.DlgSestavy();
            d.SEPocSloup->setValue(3);
            d.SEMeziSloup->setValue(20);
            d.RgTypRastruButtons->button(c.type)->click();
            d.RgRoztecZnButtons->button(c.pitch)->click();
            // Typed steps belong to the plain raster; with the character raster they follow from
            // the pitch.
            if (c.type == 0) {
                d.EditRastrX->setText(QString::fromLatin1(c.stepX));
                d.EditRastrY->setText(QString::fromLatin1(c.stepY));
            }
            d.done(QDialog::Accepted);
        });
        opened.EditReportSettings(-1);
        const QStringList text = writtenDesign(opened);
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.written))) << text.join('\n').toStdString();
        EXPECT_TRUE(text.contains("I,2,0,826,1169,50,50,70,70,3,20"));
        EXPECT_FLOAT_EQ(opened.Design()->KrokX, c.krokX);
        // (726 + 20) / 3: the body's checker marks the columns at this pitch.
        EXPECT_EQ(opened.FixedBand(TOddil::kBody)->ColumnPitch(), 248);
    }
}

TEST_F(ReportSettingsWindow, GroupsBindTheirFieldByNameOrByNumber)
{
    report.SetFieldNames({QStringLiteral("Plodina"), QStringLiteral("Vymera"), QStringLiteral("NAZEV")});
    attach(window);
    // Digits alone are taken as the index and the name is emptied. A known name gives its place
    // counted from 0, so NAZEV, third in the list, gives 2. An unknown name is kept with index 0,
    // while 9abc loses its text and also gets 0.
    const struct {
        const char *name;
        int fieldIndex;
        const char *kept;
    } cases[] = {{"3", 3, ""}, {"", 0, ""}, {"NAZEV", 2, "NAZEV"}, {"XYZ", 0, "XYZ"}, {"9abc", 0, ""}};
    // Groups count from 0, so the present count is the number of the next group. It goes up with
    // each case and ends as the total.
    int number = window.Groups().Count();
    for (const auto &c : cases) {
        auto group = std::make_unique<TPolSkupE>();
        group->GroupNo = number;
        group->FieldName = QString::fromLatin1(c.name);
        // Ownership passes to the window here, so the group is looked up again by number instead
        // of through the emptied pointer.
        window.AddGroup(std::move(group));
        const TPolSkupE &added = *window.Groups().GetGroup(number);
        EXPECT_EQ(added.FieldIndex, c.fieldIndex) << c.name;
        EXPECT_EQ(added.FieldName, QString::fromLatin1(c.kept)) << c.name;
        EXPECT_EQ(window.Groups().ItemText(number), QStringLiteral("Skupina %1").arg(number + 1));
        ++number;
    }
    // Two bands per group: the template's one group and the five added make 12 beyond the fixed
    // bands.
    EXPECT_EQ(window.Papir()->BandCount(), TDesignModel::kFixedBands + 2 * number);
}

TEST_F(ReportSettingsWindow, GroupFieldChooserShowsNamesOrLabels)
{
    QStringList names, labels;
    // Twelve fields are needed to reach a two-digit number. The chooser pads #1 with an extra
    // space so that names line up with those after #12.
    for (int i = 1; i <= 12; ++i) {
        names << QStringLiteral("POLE%1").arg(i);
        labels << QStringLiteral("Pole číslo %1").arg(i);
    }
    names[0] = QStringLiteral("ROK");
    names[11] = QStringLiteral("NAZEV");
    labels[11] = QStringLiteral("Název");
    report.SetFieldNames(names);
    report.SetFieldLabels(labels);
    attach(window);
    const struct {
        bool labels;
        const char *first, *twelfth;
    } cases[] = {{false, "#1  ROK", "#12 NAZEV"}, {true, "#1  Pole číslo 1", "#12 Název"}};
    for (const auto &c : cases) {
        // Changed between two openings of the same window, so the chooser has to read the setting
        // each time the dialog opens.
        DesignerSettings().PopisyPol = c.labels;
        QStringList shown;
        runSettings(
            4, [&](TSestDlg &d) { shown << d.CBSkupPol->itemText(0) << d.CBSkupPol->itemText(11); }, false);
        EXPECT_EQ(shown, QStringList({QString::fromUtf8(c.first), QString::fromUtf8(c.twelfth)}));
    }
}

TEST_F(ReportSettingsWindow, InsertedFormatIsSavedAtOnceAndAnOddPageAddsOneUserFormat)
{
    {
        // The inner block closes the file, and so flushes it, before the window is attached.
        QFile ini(report.IniFileName);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[EditorSestav]\r\nRastrX=8\r\n\r\n[Jine]\r\nKlic=Hodnota\r\n");
    }
    attach(window);
    // Read after attaching, so that the later comparison covers just what the dialog writes.
    const QByteArray before = iniBytes();
    runSettings(
        1,
        [](TSestDlg &d) {
            // The insert button opens a second modal dialog, and its click does not return until
            // that one ends. The timer that accepts it therefore has to be queued first.
            QTimer::singleShot(0, [] {
                if (auto *format = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    format->accept();
            });
            d.ButtonInsertFormat->click();
            // The new format goes last: index 18 of the 19 counted below. The dialog is then
            // cancelled, yet the format stays in the list and in the file.
            EXPECT_EQ(d.CBFormaty->currentIndex(), 18);
        },
        false);
    // The ini file is in code page 1250, so it is decoded before it is searched for accented text.
    const QString after = plat::fromCp1250(iniBytes());
    EXPECT_TRUE(after.contains(QStringLiteral("PocetFormatu=1"))) << after.toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("Format1=uživ. formát,826,1169")));
    // The other sections keep their bytes.
    EXPECT_TRUE(iniBytes().startsWith(before)) << iniBytes().toStdString();
    EXPECT_EQ(report.Formaty.Count(), 19);

    // A page no format matches adds one user format, however often the dialog opens.
    PageSetup().PageWidth = 800;
    PageSetup().PageHeight = 1000;
    // The first opening finds no match for 800 by 1000 and adds index 19. The second has to find
    // that entry, so the count stops at 20.
    for (int opening = 0; opening < 2; ++opening)
        runSettings(
            1,
            [](TSestDlg &d) {
                EXPECT_EQ(d.CBFormaty->currentIndex(), 19);
                EXPECT_EQ(d.CBFormaty->currentText(), "uživ. formát");
            },
            false);
    EXPECT_EQ(report.Formaty.Count(), 20);
}

// A band's offset is its own place on the page, negated. The start band lies at the margins, -50,
// -50. Its height 96 puts the page head at -146, whose 40 puts the body at -186. The page foot is
// placed from the bottom: 1169 - 50 - 32 = 1087. The hidden band's 16 counts nowhere.
TEST_F(ReportSettingsWindow, BackgroundOriginsFollowTheVisibleBandsInPrintOrder)
{
    report.Apply("I,0,\"Pozadí\"\n"
                 "I,2,0,826,1169,50,50,50,50,1,0\n"
                 "I,3,0,1,96,0\nI,3,1,1,40,0\nI,3,2,1,20,0\nI,3,3,0,16,0\nI,3,4,1,32,0\n");
    attach(window);
    const auto origin = [this](int band) { return window.Papir()->GetBand(band)->BackgroundOffset(); };
    EXPECT_EQ(origin(TOddil::kReportStart), QPoint(-50, -50));
    EXPECT_EQ(origin(TOddil::kPageHead), QPoint(-50, -146));
    EXPECT_EQ(origin(TOddil::kBody), QPoint(-50, -186));
    EXPECT_EQ(origin(TOddil::kPageFoot), QPoint(-50, -1087));

    // A visible group head lies between the page head and the body.
    auto group = std::make_unique<TPolSkupE>();
    group->HeaderVisible = true;
    group->HeaderHeight = 24;
    window.AddGroup(std::move(group));
    // The group head takes the body's former place, and its height 24 pushes the body from -186 to
    // -210. The foot hangs on the page's lower edge and does not move.
    EXPECT_EQ(origin(TDesignModel::kFixedBands), QPoint(-50, -186));
    EXPECT_EQ(origin(TOddil::kBody), QPoint(-50, -210));
    EXPECT_EQ(origin(TOddil::kPageFoot), QPoint(-50, -1087));
}

// Band heights typed at the integer limit, held at the greatest a template takes,
// still place a background picture on the bands.
TEST_F(ReportSettingsWindow, BandHeightsAtTheIntegerLimitPlaceTheBackground)
{
    const QString picture = settingsDir.filePath(QStringLiteral("pozadi.png"));
    ASSERT_TRUE(QImage(40, 40, QImage::Format_RGB32).save(picture));
    openWith(("I,7,1,1,1,0,90000,0,0," + picture.toUtf8() + "\n").constData());
    // Without a loaded picture the painting below would have nothing to place and would prove
    // nothing.
    ASSERT_FALSE(window.Design()->Pozadi.isNull());
    runSettings(
        -1,
        [](TSestDlg &d) {
            // Two such heights added up would already overflow an int. Held at the limit, all five
            // together stay far inside its range.
            for (QLineEdit *height : {d.EditHZ, d.EditHH, d.EditHT, d.EditHK, d.EditHP})
                height->setText(QStringLiteral("2147483647"));
        },
        true);
    EXPECT_EQ(window.Design()->Bands[TOddil::kPageFoot].Height, kTemplateLengthLimit);
    paintBandCorners(window);
    EXPECT_TRUE(window.Save());
}

// Heights and raster steps are typed as a clerk types them; what the edit holds when
// it is left is what the design takes, and undo, redo and reopening give it back.
TEST_F(ReportSettingsWindow, TypedLengthsAreHeldAtWhatATemplateTakes)
{
    const struct {
        // A pointer to member, so one case can address the same edit in the first dialog and later
        // in the reopened one.
        QLineEdit *TSestDlg::*edit;
        int tab;
        const char *typed;
        int held;
        std::function<int(const TDesignModel &)> inDesign;
    } cases[] = {
        {&TSestDlg::EditHT, 3, "99999", 99999,
         [](const TDesignModel &d) { return d.Bands[TOddil::kBody].Height; }},
        {&TSestDlg::EditHT, 3, "2147483647", 100000,
         [](const TDesignModel &d) { return d.Bands[TOddil::kBody].Height; }},
        {&TSestDlg::EditHP, 3, "100001", 100000,
         [](const TDesignModel &d) { return d.Bands[TOddil::kPageFoot].Height; }},
        {&TSestDlg::EditRastrX, 2, "2147483647", 100000, [](const TDesignModel &d) { return d.MrizkaX; }},
        {&TSestDlg::EditHS, 4, "2147483647", 100000,
         [](const TDesignModel &d) { return d.Skupiny.at(0)->Header.Height; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        TFormSestE opened;
        attach(opened);
        const int before = c.inDesign(*opened.Design());
        QString shown;
        QTimer::singleShot(0, [&] {
            TSestDlg &dialog = opened.DlgSestavy();
            // The edit has to be on the current tab to be visible and take the focus for the typed
            // keys.
            dialog.PageControlSe->setCurrentIndex(c.tab);
            // The header height belongs to the selected group, so a group is chosen first. Setting
            // the row sends no click signal, hence the explicit itemClicked.
            if (c.edit == &TSestDlg::EditHS) {
                dialog.LBSkupPol->setCurrentRow(0);
                dialog.LBSkupPol->itemClicked(dialog.LBSkupPol->item(0));
            }
            QLineEdit *edit = dialog.*c.edit;
            edit->setFocus();
            // Typing replaces the old number instead of being added to it.
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            QTest::keyClick(edit, Qt::Key_Return); // leaves the edit for "&Konec"
            shown = edit->text();
            // Ends the dialog here unless the Return key has already done so.
            if (dialog.isVisible())
                dialog.done(QDialog::Accepted);
        });
        opened.EditReportSettings(-1);
        EXPECT_EQ(shown, QString::number(c.held));
        EXPECT_EQ(c.inDesign(*opened.Design()), c.held);
        opened.Undo();
        EXPECT_EQ(c.inDesign(*opened.Design()), before);
        opened.Redo();
        EXPECT_EQ(c.inDesign(*opened.Design()), c.held);

        ASSERT_TRUE(opened.Save());
        // Feeds the saved lines back as the template, so the next window reads what was written
        // and not what the first one holds in memory.
        report.Apply(report.savedText.join(u'\n').toUtf8().constData());
        TFormSestE reopened;
        attach(reopened);
        EXPECT_EQ(c.inDesign(*reopened.Design()), c.held);
        QTimer::singleShot(0, [&] {
            shown = (reopened.DlgSestavy().*c.edit)->text();
            reopened.DlgSestavy().done(QDialog::Rejected);
        });
        reopened.EditReportSettings(-1);
        // On a plain opening no group is selected, so the header edit does not stand for the
        // group; its height was already checked in the design above.
        if (c.edit != &TSestDlg::EditHS) {
            EXPECT_EQ(shown, QString::number(c.held));
        }
        // The report is shared by all cases, so the next one has to start from the original
        // template again.
        report.Apply(kDesignerTemplate);
    }
}

} // namespace

namespace
{

// What the sheet's width decides: its width in units and pixels, each band's width,
// the width of a new detail element and of a new field, and how far right a move
// takes an element.
struct SheetWidths {
    int units = 0, pixels = 0;
    std::vector<std::pair<int, int>> bands; // units, pixels
    int detail = 0, field = 0, movedRightEdge = 0;
    bool operator==(const SheetWidths &) const = default;
};

// GoogleTest prints both sides of a failed comparison through this operator, so a mismatch shows
// which width differs.
std::ostream &operator<<(std::ostream &os, const SheetWidths &w)
{
    os << "sheet " << w.units << " (" << w.pixels << " px), bands";
    for (const auto &[units, pixels] : w.bands)
        os << ' ' << units << " (" << pixels << " px)";
    return os << ", detail " << w.detail << ", field " << w.field << ", moved to " << w.movedRightEdge;
}

// Measured on a design that is not saved afterwards: it inserts and moves.
SheetWidths measureSheet(TFormSestE &window)
{
    SheetWidths w;
    w.units = window.Papir()->SheetWidth();
    w.pixels = window.Papir()->width();
    for (int i = 0; i < window.Papir()->BandCount(); ++i)
        w.bands.emplace_back(window.Papir()->GetBand(i)->BandWidth, window.Papir()->GetBand(i)->width());
    // The command chooses what the next InsertElement puts down, so each pair has to stay in this
    // order.
    window.ActionCommandExecute(window.ActionDetail);
    window.InsertElement(TOddil::kBody, 0, 0);
    w.detail = window.AktPrvek()->GetElementWidth();
    window.ActionCommandExecute(window.ActionDb);
    window.InsertElement(TOddil::kBody, 0, 0);
    w.field = window.AktPrvek()->GetElementWidth();
    // Far more than any sheet here is wide, so the edge measured next is the limit that the move
    // is held to.
    window.AktPrvek()->MoveBy(5000, 0);
    w.movedRightEdge = window.AktPrvek()->GetElementX() + window.AktPrvek()->GetElementWidth();
    return w;
}

} // namespace

// After OK the sheet is as wide as reopening the saved template makes it.
TEST_F(ReportSettingsWindow, OkGivesTheSheetTheWidthThatReopeningGives)
{
    report.displayWidths[0] = 1000; // a field wider than half the sheet
    attach(window);
    // The printable width becomes 826 - 200 - 50 = 576, which is the sheet, the detail element and
    // the limit of a move. The field asks for 1000 and is held at half of it, 288.
    runSettings(
        -1, [](TSestDlg &d) { d.SEOkrajLevy->setValue(200); }, true);
    // Saved before measuring, because measuring inserts two elements that must not get into the
    // template.
    ASSERT_TRUE(window.Save());
    const SheetWidths afterOk = measureSheet(window);
    EXPECT_EQ(afterOk.units, 576);
    EXPECT_EQ(afterOk.detail, 576);
    EXPECT_EQ(afterOk.field, 288);
    EXPECT_EQ(afterOk.movedRightEdge, 576);

    // The page setup is shared between windows. Clearing it makes sure that the second window gets
    // its margins from the template.
    PageSetup() = TPageSetup{};
    TFormSestE reopened;
    attach(reopened);
    EXPECT_EQ(measureSheet(reopened), afterOk);
}

// An element dragged far past the sheet's right edge, and one that a wider margin
// leaves beyond the printable width, print: the sheet shows them, and a click takes
// them.
TEST_F(ReportSettingsWindow, ElementsBeyondThePrintableWidthShowAndTakeAClick)
{
    // Two ways to get an element out of the printable width; each leaves it in the fixture's
    // window for the same checks.
    const struct {
        const char *what;
        std::function<void(TSesPrvek &)> takeOut;
    } cases[] = {
        {"dragged 300 px past the right edge",
         [](TSesPrvek &element) {
             TOddil &band = *element.Band();
             const QPoint from = element.PixelRect().center();
             QTest::mousePress(&band, Qt::LeftButton, {}, from);
             QTest::mouseMove(&band, QPoint(band.width() + 300, from.y()));
             QTest::mouseRelease(&band, Qt::LeftButton, {}, QPoint(band.width() + 300, from.y()));
             EXPECT_GT(element.GetElementX(), 726);
         }},
        {"beyond the printable width after a margin change",
         [this](TSesPrvek &element) {
             element.MoveBy(400, 0); // 410 to 710 of 726
             // The new width is 576, so the element's right edge at 710 ends up beyond it.
             runSettings(
                 -1, [](TSestDlg &d) { d.SEOkrajLevy->setValue(200); }, true);
             EXPECT_EQ(window.Papir()->SheetWidth(), 576);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        report.Apply(kDesignerTemplate);
        // The second case widens the margin in the shared page setup, so each case resets it
        // before attaching.
        PageSetup() = TPageSetup{};
        attach(window);
        window.resize(1200, 700);
        // The reference is used again after takeOut, so it relies on OK in the settings keeping
        // the same element object.
        TSesPrvek &element = *window.FixedBand(TOddil::kBody)->GetElement(0);
        c.takeOut(element);
        // With nothing selected, the element can become the current one only through the click
        // below.
        window.ClearSelection();

        // Inside its band, and the band inside the sheet.
        TOddil &band = *element.Band();
        EXPECT_TRUE(band.rect().contains(element.PixelRect()));
        EXPECT_TRUE(window.Papir()->rect().contains(band.geometry()));
        // A click on the sheet there reaches the band, which gives it to the element.
        const QPoint onSheet = band.mapTo(window.Papir(), element.PixelRect().center());
        // The click below is sent straight to the band, so this is what shows that the band is the
        // widget a real click at that point would reach.
        ASSERT_EQ(window.Papir()->childAt(onSheet), &band);
        QTest::mouseClick(&band, Qt::LeftButton, {}, element.PixelRect().center());
        EXPECT_EQ(window.AktPrvek(), &element);
        // Its grips show at its far corner.
        const QImage image = band.grab().toImage();
        // One pixel inside the corner, where the grip's grey is expected. grab draws the band
        // although the window is not on screen yet.
        EXPECT_EQ(image.pixel(element.PixelRect().bottomRight() - QPoint(1, 1)), qRgb(128, 128, 128));
        window.show();
        window.ScrollBox->ensureVisible(onSheet.x() + element.PixelRect().width() / 2, onSheet.y());
        saveScreenshot(window, QStringLiteral("designer-beyond-printable-%1").arg(&c - cases));
        window.hide();
    }
}
