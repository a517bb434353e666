// The designer's questions on the real message box: Enter answers their default "Ne",
// so what a question would destroy stays.

#include "platform/ui/MessageDialogPrompter.h"
#include "report/designer/TPapir.h"
#include "tests/platform/ui/MessageBoxKeys.h"
#include "tests/report/designer/DesignerWindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Each case makes a change worth losing, triggers an action that asks first, presses Enter and
// checks that design, function list and undo state are as before.
TEST_F(DesignerWindow, EnterOnTheRealQuestionKeepsTheDesign)
{
    const struct {
        const char *question;
        QAction *TFormSestE::*action;
    } cases[] = {
        {"Zrušit všechny prvky a začít s návrhem nové předlohy?", &TFormSestE::ActionNew},
        {"Smazat vybranou funkci?", &TFormSestE::ActionFnDelete},
    };
    // Takes the place of the fixture's scripted prompter until the test ends.
    plat::MessageDialogPrompter boxes;
    plat::ScopedPrompter realBoxes(boxes);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.question);
        // The window is new for each case but the report is shared, so the first case must leave
        // the function for the second.
        TFormSestE window;
        attach(window);
        window.show();
        window.activateWindow();
        // The focus check and the typed key need an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        moveBodyElement(window, 40);
        const QStringList design = writtenDesign(window);
        const QString undoHint = window.ActionUndo->toolTip();
        ASSERT_EQ(report.Funkce.Count(), 1);
        // Triggering a disabled action does nothing, so no question would come.
        ASSERT_TRUE((window.*c.action)->isEnabled());

        // Both stay empty if no box appears, and the comparisons below then fail.
        QString asked, focused;
        // Must exist before the trigger, which blocks until the box is answered.
        OnMessageBox typist([&](plat::MessageDialog &box) {
            for (const QLabel *label : box.findChildren<QLabel *>())
                if (label != box.iconLabel())
                    asked = label->text();
            // Read before Return is typed, since that closes the box.
            if (auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget()))
                focused = button->text();
            typeKeys({{Qt::Key_Return}});
        });
        (window.*c.action)->trigger();

        EXPECT_TRUE(typist.rejected().isEmpty()) << typist.rejected().join(u',').toStdString();
        EXPECT_EQ(asked, QString::fromUtf8(c.question));
        EXPECT_EQ(focused, QStringLiteral("&Ne"));
        EXPECT_EQ(writtenDesign(window), design);
        EXPECT_EQ(window.Papir()->ElementCount(), 3);
        EXPECT_EQ(report.Funkce.Count(), 1);
        EXPECT_EQ(window.CbVyberFunkce->count(), 1);
        EXPECT_TRUE(window.ActionUndo->isEnabled());
        // An unchanged hint shows that no step was added or undone.
        EXPECT_EQ(window.ActionUndo->toolTip(), undoHint);
        EXPECT_TRUE(window.Zmeneno());
    }
}
