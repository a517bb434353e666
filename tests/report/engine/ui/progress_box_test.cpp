/*
 * Exercises a modal progress box from outside: its look, its two texts, what may close it and how
 * often it repaints. Each test builds its own box, and ShowProgress or ShowSending makes it
 * visible. The tests watch two pieces of its state, the text of LabelText and the StopRequested
 * flag, which a click on Button1 sets without hiding the box. Tests that click through the window
 * system or count paints first wait until the window is exposed.
 */
#include "report/engine/ui/TFormInfo.h"
#include "tests/report/engine/ui/UiTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

namespace
{

// Counts the paints a widget gets.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 for a paint event and 0 for another kind.
        paints += event->type() == QEvent::Paint;
        // False passes the event on, so counting does not stop the label from painting.
        return false;
    }
};

TEST(TFormInfo, IsTheBoldInformationBoxWithAStopButton)
{
    TFormInfo box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Informace"));
    EXPECT_EQ(box.Button1->text(), QStringLiteral("Přerušit"));
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(box.LabelText->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(box.font().bold());
    EXPECT_EQ(box.font().pixelSize(), 13);
    EXPECT_FALSE(box.StopRequested);
    EXPECT_FALSE(box.isVisible());
}

TEST(TFormInfo, ShowsTheRecordThenTheSendingAndStopsOnlyWhenAsked)
{
    TFormInfo box;
    box.ShowProgress(12);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.LabelText->text(), QStringLiteral("Připravuji tisk položky číslo: 12"));
    EXPECT_TRUE(box.Button1->isEnabled());
    expectNothingClipped(box);
    saveScreenshot(box, QStringLiteral("progress-box-record"));

    box.Button1->click();
    EXPECT_TRUE(box.StopRequested);
    EXPECT_TRUE(box.isVisible()) << "the run hides the box, not the button";

    // The click above already asked to stop, yet sending may still be announced; from here the
    // button no longer takes clicks.
    box.ShowSending();
    EXPECT_EQ(box.LabelText->text(), QStringLiteral("Odesílám data do tiskárny ..."));
    EXPECT_FALSE(box.Button1->isEnabled());
    EXPECT_TRUE(box.isVisible());
    expectNothingClipped(box);
    saveScreenshot(box, QStringLiteral("progress-box-sending"));

    // Hidden first, so that ShowSending must show the box itself and cannot rely on the earlier
    // ShowProgress.
    box.hide();
    box.ShowSending();
    EXPECT_TRUE(box.isVisible()) << "shown again when hidden";
}

TEST(TFormInfo, NeitherEscapeNorTheCloseRequestClosesIt)
{
    TFormInfo box;
    box.ShowProgress(1);
    box.activateWindow();
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_TRUE(box.isVisible());
    // close() returns false when the widget ignores the close event, so both the answer and the
    // visibility are checked.
    EXPECT_FALSE(box.close());
    EXPECT_TRUE(box.isVisible());
    EXPECT_FALSE(box.StopRequested) << "only the button asks to stop";
}

// Clicks as the window system does, so that the click meets the modality rules.
void clickInWindow(QWidget &widget)
{
    // A test click on a QWidget goes straight to that widget and would pass a modal block; one on
    // the QWindow does not. The window handle exists only once the window has been created, so
    // show the window before calling this. The click point is the widget's centre in window
    // coordinates.
    QTest::mouseClick(widget.window()->windowHandle(), Qt::LeftButton, {},
                      widget.mapTo(widget.window(), widget.rect().center()));
}

TEST(TFormInfo, WhileShownOnlyItsButtonTakesInput)
{
    QPushButton mainButton(QStringLiteral("Tisk"));
    int pressed = 0;
    QObject::connect(&mainButton, &QPushButton::clicked, [&pressed] { ++pressed; });
    mainButton.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainButton));

    TFormInfo box;
    box.ShowProgress(3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    clickInWindow(mainButton);
    EXPECT_EQ(pressed, 0) << "the main window is blocked";
    clickInWindow(*box.Button1);
    EXPECT_TRUE(box.StopRequested);

    box.hide();
    clickInWindow(mainButton);
    EXPECT_EQ(pressed, 1) << "free again once the run hides the box";
}

// A run reports every record; the box takes the newest number at most every repaint
// interval and is painted only when the run lets events through.
TEST(TFormInfo, TakesTheNewestRecordAtMostEveryIntervalAndPaintsOnlyWhenEventsAreProcessed)
{
    TFormInfo box;
    box.ShowProgress(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // Drains the paints of the first showing, so that the counter starts with none pending.
    QApplication::processEvents();
    PaintCounter counter;
    box.LabelText->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    int changes = 0;
    QString shown = box.LabelText->text();
    for (int record = 2; record <= 200; ++record) {
        box.ShowProgress(record);
        changes += box.LabelText->text() != shown;
        shown = box.LabelText->text();
    }
    // One change for each whole interval that went by, plus one that may fall due at the start. A
    // loop shorter than one interval divides to 0 and may change the text once.
    EXPECT_LE(changes, clock.elapsed() / TFormInfo::kRepaintInterval + 1);
    // The loop never processes events, so a changed label has at most a paint waiting.
    EXPECT_EQ(counter.paints, 0);
    const QString newest = QStringLiteral("Připravuji tisk položky číslo: 200");
    // qWaitFor processes events while it polls, which lets a number held back during the loop
    // reach the label.
    EXPECT_TRUE(QTest::qWaitFor([&box, &newest] { return box.LabelText->text() == newest; }, 5000))
        << "the newest number is shown once the interval has passed";
    QApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
    // The 199 reports of the loop, 2 to 200, must collapse into a few paints.
    EXPECT_LE(counter.paints, 3);
}

// No window manager puts its buttons on the box: it has no frame from the window
// system and shows its title itself.
TEST(TFormInfo, HasItsOwnTitleAndNoWindowButtons)
{
    TFormInfo box;
    const Qt::WindowFlags flags = box.windowFlags();
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    for (const Qt::WindowType button :
         {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
          Qt::WindowSystemMenuHint, Qt::WindowContextHelpButtonHint})
        EXPECT_FALSE(flags & button) << button;
    // A child widget counts as visible only when its window is shown, so the box is shown before
    // its title is checked.
    box.ShowSending();
    EXPECT_TRUE(box.LabelTitle->isVisible());
    EXPECT_EQ(box.LabelTitle->text(), QStringLiteral("Informace"));
    EXPECT_LT(box.LabelTitle->geometry().bottom(), box.LabelText->geometry().top());
}

} // namespace
