/*
 * Drives the expression builder with mouse clicks and direct calls and checks the text, caret and
 * focus left in its edit line. The fixture fills a report with names, some of which cannot serve
 * as references, hands it to the builder and shows the window. Most tests then set text and caret
 * with startEdit, choose a list line with clickLine and insert it by button or double click. The
 * choice lives in the builder's AktSeznam and AktRadek, which an insertion has to clear again.
 * Checking an expression opens a message, which a scripted prompter answers in place of a user.
 */
#include "platform/ui/ScriptedPrompter.h"
#include "report/designer/dialogs/TSest_FnEditVyraz.h"
#include "tests/report/designer/dialogs/DialogsTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace
{

QStringList listLines(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

class ExpressionBuilder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The names cover the cases the insertion table needs: one of thirty letters, KUS and kus
        // differing by case alone, and VÝMĚRA with accents. P7 to P10 pad the list so that NAZEV
        // stands twelfth and gets a two-digit number.
        report.FieldNames = {"ROK", "DRUH", "CENA",   QStringLiteral("ABCDEFGHIJ").repeated(3),
                             "KUS", "kus",  "VÝMĚRA", "P7",
                             "P8",  "P9",   "P10",    "NAZEV"};
        report.Parametry = {"2006"};
        // Funkce1 and FUNKCE1 clash when case is ignored; Celkem stands alone and can be inserted
        // by name.
        for (const char *name : {"Funkce1", "FUNKCE1", "Celkem"}) {
            TRadekFunkce *function =
                report.Funkce.Add(std::make_unique<TRadekFunkce>(report.Funkce.Count() + 1));
            TFunkceParams p = function->GetParams();
            p.Name = QString::fromLatin1(name);
            function->SetParams(p);
        }
        builder.FillLists(&report, &report.Funkce, false);
        builder.show();
        builder.activateWindow();
        // The tests check keyboard focus, which a widget has only in the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&builder));
    }

    // The edit with `text`, `length` characters selected from `start` (the caret at
    // `start` when none), and the focus.
    void startEdit(const QString &text, int start, int length)
    {
        builder.EditVyraz->setFocus();
        // setText moves the caret to the end and drops the selection, so both are set after it.
        builder.EditVyraz->setText(text);
        if (length > 0)
            builder.EditVyraz->setSelection(start, length);
        else
            builder.EditVyraz->setCursorPosition(start);
    }

    void clickLine(QListWidget *list, int row, bool twice)
    {
        // visualItemRect gives viewport coordinates, which is why the clicks go to the viewport
        // and not to the list itself.
        const QPoint at = list->visualItemRect(list->item(row)).center();
        // A double click begins with a click, which QTest's double click leaves out.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // Declared before the builder and so destroyed after it: the pointers given to FillLists stay
    // valid for the builder's whole life.
    TestReport report;
    TSest_FnEditVyraz builder;
};

} // namespace

TEST_F(ExpressionBuilder, ListsNumberTheirLines)
{
    const QStringList fields = listLines(builder.LBPolozky);
    // Stops the test here on a wrong size, as the lines below index into the list.
    ASSERT_EQ(fields.size(), 12);
    EXPECT_EQ(fields[2], "#3  CENA");
    EXPECT_EQ(fields[11], "#12 NAZEV");
    // A parameter is listed by its position; its value, 2006, does not appear.
    EXPECT_EQ(listLines(builder.LBParametry), QStringList{"&1  Parametr 1"});
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(listLines(builder.LBFunkce), (QStringList{"@1  Funkce1", "@2  FUNKCE1", "@3  Celkem"}));
    const QStringList templates = listLines(builder.LBOperatory);
    ASSERT_EQ(templates.size(), 27);
    EXPECT_EQ(templates.front(), "ABS()");
    EXPECT_EQ(templates[8], "SUBSTR(,,)");
    EXPECT_EQ(templates.back(), "ORD()");
    EXPECT_FALSE(builder.CBPodle->isChecked());
    EXPECT_FALSE(builder.BitBtnVlozit->isEnabled());
    EXPECT_TRUE(builder.HelpBtn->isHidden());
    // A second call still applies its by-name flag but adds no lines: the field list stays at 12
    // and does not grow to 24.
    builder.FillLists(&report, &report.Funkce, true);
    EXPECT_TRUE(builder.CBPodle->isChecked());
    EXPECT_EQ(builder.LBPolozky->count(), 12) << "filled once";
}

TEST_F(ExpressionBuilder, InsertsTheChosenLineOverTheSelection)
{
    QListWidget *fields = builder.LBPolozky;
    QListWidget *functions = builder.LBFunkce;
    // A row reads: click this line with the edit holding text and a selection, then expect result
    // and caret. For "A+B" with start 2 and length 1 the B is replaced, giving "A+#1" with the
    // caret at 4. A template leaves the caret behind its opening parenthesis: "SUBSTR(" is 7 long,
    // so put in after "A" it ends at 8. By-name rows whose name cannot stand as a unique reference
    // fall back to the number, and a parameter goes in by number either way.
    const struct {
        QListWidget *list;
        int row;
        bool byName, doubleClick;
        const char *text;
        int start, length;
        const char *result;
        int caret;
    } cases[] = {
        {fields, 11, false, false, "", 0, 0, "#12", 3},
        {fields, 2, false, true, "", 0, 0, "#3", 2},
        {fields, 11, true, false, "", 0, 0, "#NAZEV", 6},
        {fields, 2, true, true, "1+", 2, 0, "1+#CENA", 7},
        {builder.LBParametry, 0, true, false, "", 0, 0, "&1", 2},
        {fields, 0, false, false, "A+B", 2, 1, "A+#1", 4},
        {fields, 0, false, false, "A+B", 0, 1, "#1+B", 2},
        {builder.LBOperatory, 8, false, false, "A", 1, 0, "ASUBSTR(,,)", 8},
        {builder.LBOperatory, 0, true, true, "-", 0, 0, "ABS()-", 4},
        {fields, 3, true, false, "", 0, 0, "#4", 2},    // longer than the line holds
        {fields, 6, true, false, "", 0, 0, "#7", 2},    // not a word of the language
        {fields, 4, true, false, "", 0, 0, "#5", 2},    // KUS beside kus
        {fields, 5, true, false, "", 0, 0, "#6", 2},    // and kus beside KUS
        {functions, 0, true, false, "", 0, 0, "@1", 2}, // Funkce1 beside FUNKCE1
        {functions, 1, true, false, "", 0, 0, "@2", 2},
        {functions, 2, true, false, "", 0, 0, "@Celkem", 7},
        {functions, 2, false, false, "", 0, 0, "@3", 2},
    };
    for (const auto &c : cases) {
        const std::string what = c.list->item(c.row)->text().toStdString() + " in " + c.text;
        builder.CBPodle->setChecked(c.byName);
        // The edit is prepared before the list is clicked: the click takes the focus away, and the
        // insertion must still hit the caret or selection left behind.
        startEdit(QString::fromUtf8(c.text), c.start, c.length);
        clickLine(c.list, c.row, c.doubleClick);
        // A double click inserts by itself; a single click just enables the button, which then has
        // to be pressed.
        if (!c.doubleClick) {
            EXPECT_TRUE(builder.BitBtnVlozit->isEnabled()) << what;
            QTest::mouseClick(builder.BitBtnVlozit, Qt::LeftButton);
        }
        EXPECT_EQ(builder.EditVyraz->text(), c.result) << what;
        EXPECT_EQ(builder.EditVyraz->cursorPosition(), c.caret) << what;
        EXPECT_FALSE(builder.EditVyraz->hasSelectedText()) << what;
        EXPECT_TRUE(builder.EditVyraz->hasFocus()) << what;
        // The rows share one builder, so a choice left over from one would leak into the next.
        // Button, AktSeznam and list selection must all be reset by the insertion.
        EXPECT_FALSE(builder.BitBtnVlozit->isEnabled()) << what;
        EXPECT_EQ(builder.AktSeznam, nullptr) << what;
        EXPECT_TRUE(c.list->selectedItems().isEmpty()) << what;
    }
}

TEST_F(ExpressionBuilder, NothingChosenInsertsNothing)
{
    startEdit(QStringLiteral("A+B"), 1, 0);
    builder.LBDblClick();
    EXPECT_EQ(builder.EditVyraz->text(), "A+B");
    builder.AktSeznam = builder.LBPolozky;
    // The list has rows 0 to 11, so 12 is one past the end and there is no item to take text from.
    builder.AktRadek = 12;
    builder.LBDblClick();
    EXPECT_EQ(builder.EditVyraz->text(), "A+B");
    EXPECT_FALSE(builder.BitBtnVlozit->isEnabled());
}

TEST_F(ExpressionBuilder, EnteringAListTakesItsOwnCurrentLine)
{
    startEdit(QString(), 0, 0);
    // Row 11 stays the field list's current line even after the parameter list takes over, and the
    // last step below relies on that.
    clickLine(builder.LBPolozky, 11, false);
    clickLine(builder.LBParametry, 0, false);
    QTest::mouseClick(builder.BitBtnVlozit, Qt::LeftButton);
    EXPECT_EQ(builder.EditVyraz->text(), "&1");
    // Back in the field list by keyboard: its own line, not the parameter's number.
    builder.LBPolozky->setFocus(Qt::TabFocusReason);
    // The caret stood behind "&1", so the field reference is appended there.
    QTest::mouseClick(builder.BitBtnVlozit, Qt::LeftButton);
    EXPECT_EQ(builder.EditVyraz->text(), "&1#12");
}

TEST_F(ExpressionBuilder, OperatorsStepTheCaret)
{
    // The step is how far the caret moves from the point of insertion: 1 for "()" lands between
    // the parentheses, 5 for " AND " behind the word. The " IN " button is the one whose inserted
    // text differs from its caption.
    const struct {
        const char *caption;
        const char *inserted;
        int step;
    } operators[] = {{"()", "()", 1},       {"+", "+", 1},         {"-", "-", 1},       {"*", "*", 1},
                     {"/", "/", 1},         {"^", "^", 1},         {"=", "=", 1},       {"<", "<", 1},
                     {">", ">", 1},         {"<>", "<>", 2},       {"<=", "<=", 2},     {">=", ">=", 2},
                     {" NOT ", " NOT ", 5}, {" AND ", " AND ", 5}, {" OR ", " OR ", 4}, {" IN ", " IN[]", 5}};
    ASSERT_EQ(builder.OperatorButtons.size(), 16);
    for (int i = 0; i < 16; ++i) {
        const auto &op = operators[i];
        QPushButton *button = builder.OperatorButtons[i];
        ASSERT_EQ(button->text(), op.caption);
        startEdit(QStringLiteral("AB"), 1, 0);
        // A field line is chosen first so that the checks below can show the operator button
        // dropping that choice.
        clickLine(builder.LBPolozky, 0, false);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(builder.EditVyraz->text(), QStringLiteral("A%1B").arg(QString::fromLatin1(op.inserted)))
            << op.caption;
        EXPECT_EQ(builder.EditVyraz->cursorPosition(), 1 + op.step) << op.caption;
        EXPECT_FALSE(builder.BitBtnVlozit->isEnabled()) << op.caption;
        EXPECT_EQ(builder.AktSeznam, nullptr) << op.caption;
    }
    EXPECT_EQ(builder.OperatorButtons.back(), builder.BitBtnIn);
    // Operators replace a selection too: the B is selected and button 3, "*", takes its place.
    startEdit(QStringLiteral("A+B"), 2, 1);
    QTest::mouseClick(builder.OperatorButtons[3], Qt::LeftButton);
    EXPECT_EQ(builder.EditVyraz->text(), "A+*");
}

TEST_F(ExpressionBuilder, CheckingSaysWhereTheExpressionFails)
{
    // The prompter is declared before the scope object that installs it and so outlives it.
    plat::ScriptedPrompter prompter;
    const plat::ScopedPrompter scoped(prompter);
    // A caret of -1 marks an expression that passes. In the failing rows the caret goes one before
    // the reported position but not below 0: position 4 gives 3, position 2 gives 1 and position 0
    // stays 0.
    const struct {
        const char *text;
        bool throws;
        const char *caption, *message;
        int caret;
    } cases[] = {
        {"#CENA*2", false, "Informace", "Výraz je v pořádku.", -1},
        {"1+2*3", false, "Informace", "Výraz je v pořádku.", -1},
        {"(1+2", false, "Chyba", "Chyba : \"\" na pozici 4", 3},
        {"'abc", false, "Chyba", "Chyba : \"\" na pozici 0", 0},
        {"#XX", false, "Chyba", "Chyba : \"\" na pozici 0", 0},
        {"1+#XX", false, "Chyba", "Chyba : \"\" na pozici 2", 1},
        {"#CENA+1", true, "Chyba", "Chyba : \"\" na pozici 7", 6},
    };
    for (const auto &c : cases) {
        // Made per row and gone at its end. With the flag set, even "#CENA+1" fails, reported at
        // position 7, the length of the text.
        const TwoFieldResolver resolver(c.throws);
        startEdit(QString::fromUtf8(c.text), 0, 0);
        // Moves the focus off the edit, so finding it there afterwards shows that the failed check
        // gave it back.
        builder.BitBtn1->setFocus();
        // Queued before the click, because the message opens and is answered while the click is
        // being handled.
        prompter.answer(0);
        QTest::mouseClick(builder.BitBtn1, Qt::LeftButton);
        ASSERT_FALSE(prompter.prompts().empty()) << c.text;
        const auto &shown = prompter.prompts().back();
        EXPECT_EQ(shown.caption, c.caption) << c.text;
        EXPECT_EQ(shown.text, QString::fromUtf8(c.message)) << c.text;
        EXPECT_EQ(shown.icon, c.caret < 0 ? plat::PromptIcon::Information : plat::PromptIcon::Warning)
            << c.text;
        if (c.caret >= 0) {
            EXPECT_TRUE(builder.EditVyraz->hasFocus()) << c.text;
            EXPECT_EQ(builder.EditVyraz->cursorPosition(), c.caret) << c.text;
        }
    }
    // One answer was queued per row; none left over means that no check passed without a message.
    EXPECT_EQ(prompter.unusedAnswers(), 0u);
}

TEST_F(ExpressionBuilder, ExpressionsStopAtTheEvaluatorsLimit)
{
    // With 253 characters in place "#12" would make 256. The limit of 255 cuts the last digit,
    // which leaves "#1".
    startEdit(QString(253, u'1'), 253, 0);
    clickLine(builder.LBPolozky, 11, true);
    EXPECT_EQ(builder.EditVyraz->text(), QString(253, u'1') + "#1");
    EXPECT_EQ(builder.EditVyraz->cursorPosition(), 255);
}
