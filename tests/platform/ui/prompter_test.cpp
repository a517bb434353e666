#include "platform/error/EDatabaseError.h"
#include "platform/ui/ExceptionDialog.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/MessageDialogPrompter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ScriptedPrompter.h"
#include "tests/platform/ui/MessageBoxKeys.h"
#include "tests/support/QtPrinters.h"

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace plat;

TEST(ScriptedPrompter, AnswersFromTheScriptAndRecordsWhatWasAsked)
{
    ScriptedPrompter script;
    ScopedPrompter use(script);
    script.answer(1);
    script.answer(0);

    EXPECT_EQ(Prompter::current().message("Polnar05", "Zapsat?", PromptIcon::Question, {"OK", "Zpět"}), 1);
    Prompter::current().warning("IČO 123 nenalezeno!");
    EXPECT_EQ(script.unusedAnswers(), 0u);

    ASSERT_EQ(script.prompts().size(), 2u);
    EXPECT_EQ(script.prompts()[0].caption, "Polnar05");
    EXPECT_EQ(script.prompts()[0].text, "Zapsat?");
    EXPECT_EQ(script.prompts()[0].icon, PromptIcon::Question);
    EXPECT_EQ(script.prompts()[0].buttons, QStringList({"OK", "Zpět"}));
    EXPECT_EQ(script.prompts()[0].defaultButton, 0);
    EXPECT_EQ(script.prompts()[1].caption, "Warning");
    EXPECT_EQ(script.prompts()[1].icon, PromptIcon::Warning);
    EXPECT_EQ(script.prompts()[1].buttons, QStringList({"OK"}));
}

TEST(ScriptedPrompter, RecordsTheDefaultButton)
{
    ScriptedPrompter script;
    ScopedPrompter use(script);
    script.answer(0);
    Prompter::current().message("Potvrzení", "Zrušit?", PromptIcon::Question, {"Ano", "Ne"}, 1);
    ASSERT_EQ(script.prompts().size(), 1u);
    EXPECT_EQ(script.prompts()[0].defaultButton, 1);
}

TEST(ScriptedPrompter, RefusesMessagesItHasNoAnswerFor)
{
    ScriptedPrompter script;
    EXPECT_THROW(script.message("Polnar05", "Smazat?", PromptIcon::Question, {"OK", "Zpět"}),
                 UnscriptedPrompt);
    script.answer(2);
    EXPECT_THROW(script.message("Polnar05", "Smazat?", PromptIcon::Question, {"OK", "Zpět"}),
                 UnscriptedPrompt);
    EXPECT_EQ(script.prompts().size(), 2u); // refused ones stay visible to the test
}

TEST(ScriptedPrompter, IsCurrentOnlyWhileInstalled)
{
    ScriptedPrompter outer;
    {
        ScopedPrompter useOuter(outer);
        {
            ScriptedPrompter inner;
            ScopedPrompter useInner(inner);
            EXPECT_EQ(&Prompter::current(), &inner);
        }
        EXPECT_EQ(&Prompter::current(), &outer);
    }
    EXPECT_NE(dynamic_cast<MessageDialogPrompter *>(&Prompter::current()), nullptr);
}

TEST(MessageDialog, BuildsTheButtonsAndReturnsThePressedOne)
{
    for (int pressed : {0, 1}) {
        MessageDialog dialog("Polnar05", "Opravdu zrušit přihlášku?", PromptIcon::Question, {"OK", "Zpět"});
        EXPECT_EQ(dialog.windowTitle(), "Polnar05");
        ASSERT_EQ(dialog.buttons().size(), 2);
        EXPECT_EQ(dialog.buttons()[0]->text(), "&OK");
        EXPECT_EQ(dialog.buttons()[1]->text(), "&Zpět");
        EXPECT_TRUE(dialog.buttons()[0]->isDefault());
        EXPECT_FALSE(dialog.iconLabel()->isHidden());
        EXPECT_TRUE(dialog.findChildren<QLabel *>().size() >= 2);

        dialog.open();
        dialog.buttons()[pressed]->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.pressedButton(), pressed);
    }
}

TEST(MessageDialog, ClosingWithoutAButtonBacksOut)
{
    MessageDialog two("Polnar05", "Zapsat?", PromptIcon::Warning, {"OK", "Zpět"});
    two.open();
    two.reject();
    EXPECT_EQ(two.pressedButton(), 1);

    MessageDialog one("Aktualizace DBF z SQL", "Aktualizace souboru DRUH dokončena.", PromptIcon::None,
                      {"OK"});
    EXPECT_TRUE(one.iconLabel()->isHidden());
    one.open();
    one.close();
    EXPECT_EQ(one.pressedButton(), 0);

    EXPECT_THROW(MessageDialog("x", "y", PromptIcon::None, {}), std::invalid_argument);
}

TEST(MessageDialog, EnterPressesTheDefaultButton)
{
    for (int defaultButton : {0, 1}) {
        MessageDialog dialog("Potvrzení", "Zrušit všechny prvky?", PromptIcon::Question, {"Ano", "Ne"},
                             nullptr, defaultButton);
        EXPECT_TRUE(dialog.buttons()[defaultButton]->isDefault());
        EXPECT_FALSE(dialog.buttons()[1 - defaultButton]->isDefault());
        dialog.open();
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_EQ(dialog.pressedButton(), defaultButton);
    }
    EXPECT_THROW(MessageDialog("x", "y", PromptIcon::None, {"OK"}, nullptr, 1), std::invalid_argument);
}

// The real box as the programs show it, answered from the keyboard: the default button
// opens with the focus and Enter answers it, Esc backs out with the last button, Tab and
// Shift+Tab walk the buttons round, Alt and a button's letter answer that button.
TEST(MessageDialog, TheKeyboardAnswersTheRealBox)
{
    const QStringList ok{"OK"}, yesNo{"Ano", "Ne"}, yesNoCancel{"Ano", "Ne", "Storno"};
    const Keystroke enter{Qt::Key_Return}, tab{Qt::Key_Tab};
    const struct {
        QStringList buttons;
        int defaultButton;
        QList<Keystroke> keys;
        int answer;
    } cases[] = {
        {ok, 0, {enter}, 0},
        {yesNo, 0, {enter}, 0},
        {yesNo, 1, {enter}, 1},
        {yesNo, 1, {{Qt::Key_Enter, Qt::KeypadModifier}}, 1},
        {yesNoCancel, 1, {enter}, 1},
        {yesNoCancel, 2, {enter}, 2},
        {ok, 0, {{Qt::Key_Escape}}, 0},
        {yesNo, 0, {{Qt::Key_Escape}}, 1},
        {yesNoCancel, 1, {{Qt::Key_Escape}}, 2},
        {yesNoCancel, 0, {tab, enter}, 1},
        {yesNoCancel, 1, {tab, enter}, 2},
        {yesNoCancel, 2, {tab, enter}, 0},
        {yesNo, 1, {tab, tab, enter}, 1},
        {yesNoCancel, 0, {{Qt::Key_Backtab, Qt::ShiftModifier}, enter}, 2},
        {yesNo, 0, {{Qt::Key_N, Qt::AltModifier}}, 1},
        {yesNo, 1, {{Qt::Key_A, Qt::AltModifier}}, 0},
        {yesNoCancel, 0, {{Qt::Key_S, Qt::AltModifier}}, 2},
        {{"OK", "Zpět"}, 0, {{Qt::Key_Z, Qt::AltModifier}}, 1},
    };
    MessageDialogPrompter boxes;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.buttons.join(u',').toStdString() + " default " + std::to_string(c.defaultButton) +
                     ", " + std::to_string(c.keys.size()) + " keys");
        QWidget *focusedOnOpen = nullptr;
        QPushButton *defaultButton = nullptr;
        OnMessageBox typist([&](MessageDialog &box) {
            focusedOnOpen = QApplication::focusWidget();
            defaultButton = box.buttons()[c.defaultButton];
            typeKeys(c.keys);
        });
        EXPECT_EQ(boxes.message("Potvrzení", "Zrušit všechny prvky?", PromptIcon::Question, c.buttons,
                                c.defaultButton),
                  c.answer);
        EXPECT_TRUE(typist.acted());
        EXPECT_TRUE(typist.rejected().isEmpty()) << typist.rejected().join(u',').toStdString();
        EXPECT_EQ(focusedOnOpen, defaultButton);
    }
}

// Callers pass plain captions; the box gives each button a letter of its own.
TEST(MessageDialog, EveryButtonGetsAMnemonicOfItsOwn)
{
    const struct {
        QStringList captions, shown;
    } cases[] = {
        {{"Ano", "Ne", "Storno"}, {"&Ano", "&Ne", "&Storno"}},
        {{"OK"}, {"&OK"}},
        {{"OK", "Zpět"}, {"&OK", "&Zpět"}},
        {{"Ano", "Anulovat"}, {"&Ano", "A&nulovat"}},
        {{"Ne", "ne"}, {"&Ne", "n&e"}},
        {{"&Tisk", "Tabulka"}, {"&Tisk", "T&abulka"}},
        {{"Tisk && export", "Tabulka"}, {"Tisk && export", "&Tabulka"}},
        {{"Ok", "- ok -"}, {"&Ok", "- o&k -"}},
        {{"A", "a"}, {"&A", "a"}},
    };
    for (const auto &c : cases) {
        MessageDialog dialog("Potvrzení", "Zapsat?", PromptIcon::Question, c.captions);
        QStringList shown;
        for (const QPushButton *button : dialog.buttons())
            shown << button->text();
        EXPECT_EQ(shown, c.shown) << c.captions.join(u',').toStdString();
    }
}

TEST(ExceptionDialog, ShowsTheMessageOfWhatEscapesAHandlerAndGoesOn)
{
    ScriptedPrompter script;
    ScopedPrompter use(script);
    script.answer(0);
    script.answer(0);
    script.answer(0);

    EXPECT_FALSE(runGuarded([] { throw EDatabaseError("Field 'ICO' not found"); }));
    EXPECT_FALSE(runGuarded([] { throw std::runtime_error("Chyba při čtení!"); }));
    EXPECT_FALSE(runGuarded([] { throw 42; }));
    bool ran = false;
    EXPECT_TRUE(runGuarded([&] { ran = true; }));
    EXPECT_TRUE(ran);

    ASSERT_EQ(script.prompts().size(), 3u);
    EXPECT_EQ(script.prompts()[0].caption, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(script.prompts()[0].text, "Field 'ICO' not found.");
    EXPECT_EQ(script.prompts()[0].icon, PromptIcon::Stop);
    EXPECT_EQ(script.prompts()[0].buttons, QStringList({"OK"}));
    EXPECT_EQ(script.prompts()[1].text, "Chyba při čtení!");
    EXPECT_EQ(script.prompts()[2].text, "Unknown error.");
}

TEST(ExceptionDialog, MessagesEndInAFullStop)
{
    const struct {
        const char *thrown;
        const char *shown;
    } cases[] = {{"Record not found", "Record not found."},
                 {"Invalid filter expression.", "Invalid filter expression."},
                 {"Hodnota (0)", "Hodnota (0)"},
                 {"Chyba 12", "Chyba 12."},
                 {"Přerušeno uživatelem, žádný kůň", "Přerušeno uživatelem, žádný kůň."},
                 {"Kam?", "Kam?"},
                 {"Chybí klíč:", "Chybí klíč:"},
                 {"Složka /data/", "Složka /data/"},
                 {"Soubor \"a.txt\"", "Soubor \"a.txt\""},
                 {"", ""}};
    for (const auto &c : cases) {
        const auto error = std::make_exception_ptr(EDatabaseError(QString::fromUtf8(c.thrown)));
        EXPECT_EQ(exceptionMessage(error), QString::fromUtf8(c.shown));
    }
}

namespace
{

struct TextHandler {
    QString seen;
    void take(const QString &text)
    {
        seen = text;
        if (text == u"chyba")
            throw EDatabaseError("Nelze uložit");
    }
};

} // namespace

// What a connected handler throws is shown before it reaches Qt's frames; the
// signal returns and the next one is handled as usual.
TEST(GuardedSlot, ShowsWhatAConnectedHandlerThrows)
{
    ScriptedPrompter script;
    ScopedPrompter use(script);
    script.answer(0);
    script.answer(0);

    QLineEdit edit;
    TextHandler handler;
    QObject::connect(&edit, &QLineEdit::textEdited, &edit, guardedSlot(&handler, &TextHandler::take));
    emit edit.textEdited("chyba");
    emit edit.textEdited("Žatec");
    EXPECT_EQ(handler.seen, "Žatec");

    QAction action;
    int runs = 0;
    QObject::connect(&action, &QAction::triggered, &action, guardedSlot([&runs] {
        ++runs;
        throw std::runtime_error("Soubor nelze otevřít");
    }));
    action.trigger();
    EXPECT_EQ(runs, 1);

    ASSERT_EQ(script.prompts().size(), 2u);
    EXPECT_EQ(script.prompts()[0].text, "Nelze uložit.");
    EXPECT_EQ(script.prompts()[0].icon, PromptIcon::Stop);
    EXPECT_EQ(script.prompts()[1].text, "Soubor nelze otevřít.");
}

// Message texts may hold anything a user typed; none of it is markup.
TEST(MessageDialog, ShowsTheTextAsWritten)
{
    const QString text = QStringLiteral("Filtr: <b>Tučně</b> a.s.");
    MessageDialog dialog("Polnar05", text, PromptIcon::Information, {"OK"});
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    const auto message =
        std::find_if(labels.begin(), labels.end(), [&](QLabel *l) { return l->text() == text; });
    ASSERT_NE(message, labels.end());
    EXPECT_EQ((*message)->textFormat(), Qt::PlainText);
}

// A message of a few short lines keeps each line whole, as a connection error
// with its server, settings file and the library's text has them.
TEST(MessageDialog, ShortLinesKeepWhole)
{
    const QString text = QStringLiteral("Nepodařilo se připojit k SQL serveru.\n"
                                        "Nastavení ze souboru /home/referent/polnar/Polnar05.ini");
    MessageDialog dialog("Polnar05", text, PromptIcon::Stop, {"OK"});
    dialog.show();
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    const auto message =
        std::find_if(labels.begin(), labels.end(), [&](QLabel *l) { return l->text() == text; });
    ASSERT_NE(message, labels.end());
    const QFontMetrics metrics((*message)->font());
    EXPECT_GE((*message)->width(), metrics.horizontalAdvance(text.section(u'\n', 1)));
    EXPECT_LT((*message)->height(), metrics.lineSpacing() * 3) << "two lines, none wrapped";
}
