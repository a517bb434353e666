// Text typed for the template at every place the author types it: a character that
// Windows-1250 lacks is refused where the text is confirmed, in one box that names
// the field and the character, with the field focused and its text selected; Czech
// text is taken and comes back from the saved file as typed.

#include "platform/text/cp1250.h"
#include "report/designer/dialogs/TFunkceDlg.h"
#include "report/designer/dialogs/TSest_FnEditVyraz.h"
#include "report/engine/expr/TListFunkci.h"
#include "report/engine/expr/TRadekFunkce.h"
#include "tests/report/designer/PropertiesWindowTest.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace
{

// Runs `act` on the modal dialog of type D that shows next and closes it with
// "Storno" when `act` left it open, so that a failing test never hangs.
template <typename D> void inNextModal(std::function<void(D &)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = dynamic_cast<D *>(modal);
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog of the expected type";
            if (auto *other = qobject_cast<QDialog *>(modal))
                other->reject();
            return;
        }
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Whether the field takes the keys of its window (through the widget it hands its
// focus to); that the window itself has the keyboard the offscreen platform does not
// tell reliably.
bool hasWindowFocus(QWidget *field)
{
    QWidget *target = field;
    while (target->focusProxy())
        target = target->focusProxy();
    return field->isVisible() && field->window()->focusWidget() == target;
}

// What the user does in a field: types and confirms, then the test looks.
using InField = std::function<void(QLineEdit *field)>;

class TemplateTexts : public PropertiesWindow
{
protected:
    // One place where text for the template is typed.
    struct Entry {
        const char *name;
        // The field as the refusal names it.
        QString label;
        // False for the element bar, which keeps the element's old text.
        bool inDialog;
        // Opens the place and hands its field to `inField`.
        std::function<void(const InField &inField)> enter;
        // What the design (or the report's functions) holds from the field.
        std::function<QString(TFormSestE &shown)> stored;
    };

    TRadekFunkce &function(int index) const { return *report.Funkce.GetFunkce(index); }
    // The function dialog over function `index`; `act` works in it.
    void inFunctionDialog(int index, const std::function<void(TFunkceDlg &)> &act)
    {
        inNextModal<TFunkceDlg>(act);
        window.CbVyberFunkce->setCurrentIndex(index);
        window.SBFnEditClick();
    }
    void inFunctionField(QLineEdit *TFunkceDlg::*field, const InField &inField)
    {
        inFunctionDialog(0, [&](TFunkceDlg &dialog) { inField(dialog.*field); });
    }
    // The element bar of the body element `index`.
    void inBar(int index, const std::function<QLineEdit *()> &field, const InField &inField)
    {
        focus(index);
        inField(field());
        window.ClearSelection();
    }
    static QString bodyText(TFormSestE &shown, int index)
    {
        return shown.FixedBand(TOddil::kBody)->GetElement(index)->Element()->Text;
    }

    std::vector<Entry> entries()
    {
        const auto functionField = [this](QLineEdit *TFunkceDlg::*field) {
            return [this, field](const InField &inField) { inFunctionField(field, inField); };
        };
        return {
            {"function name", QStringLiteral("Název"), true, functionField(&TFunkceDlg::EditFnNaz),
             [this](TFormSestE &) { return function(0).Name(); }},
            {"function description", QStringLiteral("Popis"), true, functionField(&TFunkceDlg::EditFnPop),
             [this](TFormSestE &) { return function(0).GetParams().Description; }},
            {"function expression", QStringLiteral("Výpočetní výraz"), true,
             functionField(&TFunkceDlg::EditFnVyr),
             [this](TFormSestE &) { return function(0).GetParams().Expression; }},
            {"function initial value", QStringLiteral("Počáteční hodnota"), true,
             functionField(&TFunkceDlg::EditFnPoh),
             [this](TFormSestE &) { return function(0).GetParams().InitialValue; }},
            {"expression builder", QStringLiteral("Výpočetní výraz"), true,
             [this](const InField &inField) {
                 // The second function: the first one's expression is typed above.
                 inFunctionDialog(1, [&](TFunkceDlg &dialog) {
                     inNextModal<TSest_FnEditVyraz>(
                         [&](TSest_FnEditVyraz &builder) { inField(builder.EditVyraz); });
                     dialog.SpeedButton1->click();
                     // What the builder gave, or the expression as it was.
                     QTest::keyClick(dialog.EditFnVyr, Qt::Key_Return);
                 });
             },
             [this](TFormSestE &) { return function(1).GetParams().Expression; }},
            {"barcode properties", QStringLiteral("Funkční výraz"), true,
             [this](const InField &inField) {
                 inNextModal<TDlgKonfPrvku>([&](TDlgKonfPrvku &dialog) { inField(dialog.EditBcBarText); });
                 focus(kPropsBarcode);
                 window.OpenElement(control(kPropsBarcode));
             },
             [](TFormSestE &shown) { return bodyText(shown, kPropsBarcode); }},
            {"report description", QStringLiteral("Popis"), true,
             [this](const InField &inField) {
                 inNextModal<TSestDlg>([&](TSestDlg &dialog) {
                     dialog.PageControlSe->setCurrentWidget(dialog.TabSheetSe1);
                     inField(dialog.ENazev);
                 });
                 window.EditReportSettings(-1);
             },
             [](TFormSestE &shown) { return shown.Design()->PopisPredlohy; }},
            {"report background", QStringLiteral("Pozadí"), true,
             [this](const InField &inField) {
                 inNextModal<TSestDlg>([&](TSestDlg &dialog) {
                     dialog.PageControlSe->setCurrentWidget(dialog.TabSheetSe3);
                     if (dialog.CheckBoxPozadi->isChecked())
                         dialog.CheckBoxPozadi->click();
                     inField(dialog.CBBackgroundFile->lineEdit());
                 });
                 window.EditReportSettings(-1);
             },
             [](TFormSestE &shown) { return shown.Design()->SouborPozadi; }},
            {"element bar text", QStringLiteral("Text prvku"), false,
             [this](const InField &inField) {
                 inBar(
                     kPropsText, [this] { return window.EditText; }, inField);
             },
             [](TFormSestE &shown) { return bodyText(shown, kPropsText); }},
            {"element bar barcode", QStringLiteral("Text čárového kódu"), false,
             [this](const InField &inField) {
                 inBar(
                     kPropsBarcode, [this] { return window.EditBarText; }, inField);
             },
             [](TFormSestE &shown) { return bodyText(shown, kPropsBarcode); }},
            {"element bar picture", QStringLiteral("Soubor obrázku"), false,
             [this](const InField &inField) {
                 inBar(
                     kPropsPicture, [this] { return window.CBObrazFile->lineEdit(); }, inField);
             },
             [](TFormSestE &shown) { return QFileInfo(bodyText(shown, kPropsPicture)).fileName(); }},
        };
    }

    // The whole template as the window would write it now.
    QStringList written() const
    {
        TPredloha text;
        WriteTemplate(*window.Design(), text);
        return text.Lines();
    }

    // Goes into the field, types over its text key by key (the test library's keys
    // are ASCII only) and presses Enter.
    static void typeAndConfirm(QLineEdit *field, const QString &text)
    {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(field, &press);
        }
        QTest::keyClick(field, Qt::Key_Return);
    }

    void SetUp() override
    {
        PropertiesWindow::SetUp();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST_F(TemplateTexts, ACharacterTheCodePageLacksIsRefusedWhereTheTextIsConfirmed)
{
    struct Typed {
        QString text, character, code;
    };
    const Typed typedTexts[] = {
        {QStringLiteral("Ωsum"), QStringLiteral("Ω"), QStringLiteral("03A9")},
        {QStringLiteral("Součet → celkem"), QStringLiteral("→"), QStringLiteral("2192")}};
    for (const Entry &entry : entries()) {
        for (const Typed &typed : typedTexts) {
            SCOPED_TRACE(std::string(entry.name) + " " + typed.text.toStdString());
            // Saved, so that a change the refusal left behind would show.
            ASSERT_TRUE(window.Save());
            const QString storedBefore = entry.stored(window);
            const QStringList before = written();
            const QString undoBefore = window.ActionUndo->toolTip();
            const size_t promptsBefore = prompter.prompts().size();
            bool looked = false;
            entry.enter([&](QLineEdit *field) {
                const QString oldText = field->text();
                prompter.answer(0);
                typeAndConfirm(field, typed.text);
                looked = true;
                ASSERT_EQ(prompter.prompts().size(), promptsBefore + 1);
                const plat::ScriptedPrompter::Prompt &box = prompter.prompts().back();
                EXPECT_EQ(box.caption, QStringLiteral("Chyba"));
                EXPECT_EQ(box.text,
                          QStringLiteral(
                              "Pole „%1“ obsahuje znak „%2“ (U+%3), který předloha sestavy neumí uložit.")
                              .arg(entry.label, typed.character, typed.code));
                // The dialog stays open on the field; the bar is back at the old text.
                EXPECT_TRUE(field->isVisible());
                EXPECT_TRUE(hasWindowFocus(field));
                EXPECT_EQ(field->text(), entry.inDialog ? typed.text : oldText);
                EXPECT_EQ(field->selectedText(), field->text());
            });
            EXPECT_TRUE(looked);
            EXPECT_EQ(entry.stored(window), storedBefore);
            EXPECT_EQ(written(), before);
            if (!entry.inDialog) {
                EXPECT_EQ(window.ActionUndo->toolTip(), undoBefore);
                EXPECT_FALSE(window.Zmeneno()) << "a refused text is no change to save";
            }
        }
    }
    EXPECT_EQ(prompter.unusedAnswers(), 0u);
}

TEST_F(TemplateTexts, CzechTextIsTakenAndReadBackFromTheSavedFileAsTyped)
{
    const std::vector<Entry> all = entries();
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].name);
        // Each place its own text, so that the file shows where each went.
        const QString czech = QStringLiteral("Žluťoučký kůň %1").arg(i);
        all[i].enter([&](QLineEdit *field) {
            typeAndConfirm(field, czech);
            EXPECT_EQ(field->isVisible(), !all[i].inDialog);
        });
        EXPECT_TRUE(prompter.prompts().empty());
        EXPECT_EQ(all[i].stored(window), czech);

        ASSERT_TRUE(window.Save());
        QFile file(folder.filePath(QStringLiteral("sestava.pts")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.contains(plat::toCp1250(czech)));
        EXPECT_FALSE(bytes.contains('?'));
        // Opened again, as the designer opens a template.
        ASSERT_EQ(report.LoadTemplate(false), seDone);
        ASSERT_TRUE(window.AttachReport(report, true, false));
        EXPECT_EQ(all[i].stored(window), czech);
    }
}

} // namespace
