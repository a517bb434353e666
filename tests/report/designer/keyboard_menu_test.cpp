// The designer's popup menu from the keyboard alone: Shift+F10 and the Menu key open
// it wherever the focus is in the window, at the focused element or control; Esc
// closes it, and its commands run from the keys.

#include "platform/ui/ScriptedPrompter.h"
#include "report/designer/TFormSestE.h"
#include "report/designer/TOddil.h"
#include "report/designer/TPapir.h"
#include "report/designer/TSesPrvek.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/template/component/TSestava.h"
#include "tests/report/engine/template/component/ScriptedSaveDialog.h"
#include "tests/report/engine/ui/UiTestSupport.h"
#include "tests/support/FileBytes.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// The only element is the "T" line, at x 40. The save test looks for 41 in the written file.
const QByteArray kMenuTemplate = "I,0,\"Seznam\"\r\n"
                                 "I,1,6,40,1\r\n"
                                 "I,2,0,826,1169,50,50,70,70,1,0\r\n"
                                 "I,3,2,1,60,0\r\n"
                                 "T,1,0,40,10,300,20,Arial,10,0,1,0,0,238,\"Zadatele\",0,0,0\r\n";

class KeyboardMenu : public ::testing::Test
{
protected:
    // Resets the global page setup and settings, then loads the template through a real file. The
    // file must be written and the directory and name set before LoadTemplate. Failures are
    // EXPECTs because googletest does not allow ASSERT in a constructor.
    KeyboardMenu()
    {
        PageSetup() = TPageSetup{};
        DesignerSettings() = TDesignerSettings{};
        EXPECT_TRUE(writeFileBytes(dir.filePath(QStringLiteral("a.pts")), kMenuTemplate));
        report.IniFileName = dir.filePath(QStringLiteral("RizaDAD.ini"));
        report.ReportDirIgnore = false;
        report.SetReportDir(dir.path());
        report.SetReportName(QStringLiteral("a"));
        EXPECT_EQ(report.LoadTemplate(false), seDone);
        EXPECT_TRUE(window.AttachReport(report, true, false));
        window.show();
        window.activateWindow();
        // Keyboard focus belongs to the active window, so checks of QApplication::focusWidget()
        // would fail before this.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    TSesPrvek *bodyElement() const { return window.FixedBand(TOddil::kBody)->GetElement(0); }
    QMenu &menu() const { return *window.PopupMenuFunkci; }
    // The focused control's rectangle on the screen, with the line under it.
    static QRect onScreen(const QWidget *control, QRect rect)
    {
        // The extra row lets a menu that opens just below the control count as being at it: a
        // control covering rows 100 to 119 accepts 120 too.
        return QRect(control->mapToGlobal(rect.topLeft()), rect.size()).adjusted(0, 0, 0, 1);
    }

    // The order matters: the prompter and the dialog are in place before the report and the window
    // are built and are destroyed after them, and the window goes before the report attached to
    // it.
    QTemporaryDir dir;
    plat::ScriptedPrompter prompter;
    plat::ScopedPrompter scopedPrompter{prompter};
    ScriptedSaveDialog dialog;
    ScopedTemplateSaveDialog scopedDialog{dialog};
    TSestava report;
    TFormSestE window;
};

} // namespace

TEST_F(KeyboardMenu, ShiftF10AndTheMenuKeyOpenItAtTheFocusAnywhereAndEscClosesIt)
{
    window.FocusElement(bodyElement());
    QWidget *toolButton = window.ToolBar5->findChildren<QToolButton *>().value(0);
    ASSERT_NE(toolButton, nullptr);
    // Each rectangle is a function, so it is worked out when the menu is checked and not when the
    // table is built.
    const struct {
        const char *where;
        QWidget *control;
        // Where the menu opens, in the control.
        std::function<QRect()> at;
    } places[] = {
        {"sheet", window.Papir(),
         [&] {
             // PixelRect() is relative to the band, so its corner is mapped to the sheet, the
             // control that has the focus in this case.
             return QRect(bodyElement()->Band()->mapTo(window.Papir(), bodyElement()->PixelRect().topLeft()),
                          bodyElement()->PixelRect().size());
         }},
        {"element bar edit", window.EditX, [&] { return window.EditX->rect(); }},
        {"tool panel", toolButton, [&] { return toolButton->rect(); }},
    };
    const struct {
        const char *what;
        std::function<void(QWidget *)> press;
    } keys[] = {
        {"Shift+F10", [](QWidget *control) { QTest::keyClick(control, Qt::Key_F10, Qt::ShiftModifier); }},
        {"Menu key",
         [](QWidget *control) {
             // The event carries empty points, so the place of the menu has to come from the focus
             // and not from the mouse.
             QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QPoint());
             QApplication::sendEvent(control, &event);
         }},
    };
    for (const auto &place : places) {
        for (const auto &key : keys) {
            SCOPED_TRACE(std::string(place.where) + ", " + key.what);
            place.control->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), place.control);
            key.press(place.control);
            // The menu must already be up when the key press returns. Opening it with a blocking
            // exec() would stop the test here.
            ASSERT_TRUE(menu().isVisible());
            EXPECT_EQ(QApplication::activePopupWidget(), &menu());
            EXPECT_TRUE(onScreen(place.control, place.at()).contains(menu().pos()))
                << menu().pos().x() << ", " << menu().pos().y();
            // The first command is marked: Enter would run it.
            EXPECT_EQ(menu().activeAction(), window.ActionNew);
            // Esc may close only the menu: the window stays open and nobody is asked anything.
            QTest::keyClick(&menu(), Qt::Key_Escape);
            EXPECT_FALSE(menu().isVisible());
            EXPECT_TRUE(window.isVisible());
            EXPECT_TRUE(prompter.prompts().empty());
        }
    }
}

TEST_F(KeyboardMenu, SaveAsRunsFromTheKeysAlone)
{
    window.FocusElement(bodyElement());
    window.Papir()->setFocus();
    // One Ctrl+Right moves the element from x 40 to 41, which makes the saved copy differ from the
    // loaded template.
    QTest::keyClick(window.Papir(), Qt::Key_Right, Qt::ControlModifier); // a change to save
    QTest::keyClick(window.Papir(), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(menu().isVisible());
    saveScreenScreenshot(QStringLiteral("designer-menu-from-keyboard"));
    const QString copy = dir.filePath(QStringLiteral("kopie.pts"));
    // The answer has to be ready before Enter, since the command asks the dialog for a file name
    // while it runs.
    dialog.answer = copy;
    // "Nová předloha", "Uložit předlohu", "Uložit předlohu jako...".
    QTest::keyClick(&menu(), Qt::Key_Down);
    // The menu opens with its first command marked, so two steps down reach the third. The text is
    // checked before Enter, so a changed menu order stops the test instead of running another
    // command.
    QTest::keyClick(&menu(), Qt::Key_Down);
    ASSERT_EQ(menu().activeAction()->text(), QStringLiteral("Uložit předlohu jako..."));
    QTest::keyClick(&menu(), Qt::Key_Return);
    EXPECT_FALSE(menu().isVisible());
    EXPECT_EQ(dialog.asked.size(), 1);
    // The copy holds the moved element, and the window now counts as unchanged and carries the new
    // name in its title.
    EXPECT_TRUE(readFileBytes(copy).contains("T,1,0,41,10,300,20"));
    EXPECT_FALSE(window.Zmeneno());
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("kopie.pts")))
        << window.windowTitle().toStdString();
    EXPECT_TRUE(prompter.prompts().empty());
}
