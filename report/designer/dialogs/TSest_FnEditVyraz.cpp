/*
 * Builds an expression in one line edit from four lists and a row of operator buttons. Clicking,
 * focusing or moving within a list records it and its row in AktSeznam and AktRadek; LBDblClick
 * later reads that pair, turns the line into a reference and hands it to insertText, which the
 * operator buttons use too. After an insertion the pair no longer counts, so a new line has to be
 * picked. The event filter follows the focus of the lists and keeps the edit's selection alive
 * while the focus is elsewhere, because insertText replaces that selection.
 */
#include "report/designer/dialogs/TSest_FnEditVyraz.h"

#include "platform/ui/ExceptionDialog.h"
#include "platform/ui/Prompter.h"
#include "report/designer/dialogs/DialogParts.h"
#include "report/designer/dialogs/TFunkceDlg.h"
#include "report/designer/dialogs/TemplateText.h"
#include "report/designer/model/NewElement.h"
#include "report/engine/expr/ExprFunctions.h"
#include "report/engine/expr/ExpressionEvaluator.h"
#include "report/engine/expr/ListNumberPrefix.h"
#include "report/engine/expr/TListFunkci.h"
#include "report/engine/template/TSestavaTyp.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

namespace
{

// A list line is cut to this length before it is inserted.
constexpr int kLineLength = 32;
// Mark and number take the first four characters of a line.
constexpr int kPrefixLength = 4;

// caretStep is counted from where the text is inserted, not from its end: "()" with 1 leaves the
// caret between the brackets, "<>" with 2 puts it behind both characters.
struct OperatorButton {
    const char *caption;
    int caretStep;
};

const OperatorButton kOperators[] = {{"()", 1}, {"+", 1},  {"-", 1},     {"*", 1},     {"/", 1},
                                     {"^", 1},  {"=", 1},  {"<", 1},     {">", 1},     {"<>", 2},
                                     {"<=", 2}, {">=", 2}, {" NOT ", 5}, {" AND ", 5}, {" OR ", 4}};
const OperatorButton kInOperator = {" IN ", 5};
// BtnOperatorClick inserts this in place of the button's caption, so this operator is kept out of
// kOperators, where caption and inserted text are the same.
const char kInsertedIn[] = " IN[]";

// A name the expression language reads as one word after # or @.
bool isExpressionWord(const QString &name)
{
    // Only ASCII letters pass, and a digit or $ cannot come first: "Cena_1" is a word, "Částka"
    // and "Cena ks" are not and go by number. Being static, the pattern is compiled once.
    static const QRegularExpression word(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return word.match(name).hasMatch();
}

// The name itself is in the list and is counted, so a unique name gives 1, not 0.
int countIgnoringCase(const QStringList &names, const QString &name)
{
    return int(std::count_if(names.begin(), names.end(), [&](const QString &other) {
        return other.compare(name, Qt::CaseInsensitive) == 0;
    }));
}

QListWidget *namedList(const char *name)
{
    auto *list = named(new QListWidget, name);
    list->setMinimumSize(150, 200);
    // Fixed pitch keeps the names of numbered lines in one column.
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return list;
}

QVBoxLayout *titled(const QString &title, QWidget *widget)
{
    // Label and layout have no parent yet; they get one when the column joins the layout installed
    // on the dialog.
    auto *column = new QVBoxLayout;
    auto *label = new QLabel(title);
    label->setBuddy(widget);
    column->addWidget(label);
    column->addWidget(widget);
    return column;
}

} // namespace

TSest_FnEditVyraz::TSest_FnEditVyraz(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Sest_FnEditVyraz"));
    setWindowTitle(QStringLiteral("Tvorba výrazu pro výpočet funkce"));

    LBPolozky = namedList("LBPolozky");
    LBParametry = namedList("LBParametry");
    LBFunkce = namedList("LBFunkce");
    LBOperatory = namedList("LBOperatory");
    auto *lists = new QHBoxLayout;
    lists->addLayout(titled(QStringLiteral("Položky tabulky:"), LBPolozky));
    lists->addLayout(titled(QStringLiteral("Parametry:"), LBParametry));
    lists->addLayout(titled(QStringLiteral("Uživatelské funkce:"), LBFunkce));
    lists->addLayout(titled(QStringLiteral("Ostatní:"), LBOperatory));

    auto *operators = new QHBoxLayout;
    operators->addWidget(new QLabel(QStringLiteral("Operátory:")));
    // The caret step travels with the button as a dynamic property, which BtnOperatorClick reads
    // back. The slot captures the button by value, since the lambda's locals are gone when it is
    // clicked.
    const auto addOperator = [&](const OperatorButton &op) {
        auto *button = new QPushButton(QString::fromLatin1(op.caption));
        button->setProperty("caretStep", op.caretStep);
        // Push buttons in a QDialog are auto-default, so without this one of them could answer the
        // Enter key instead of OK.
        button->setAutoDefault(false);
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 16);
        // Short captions may stretch up to 48 pixels; a wider one is fixed at its own width,
        // because the maximum must not fall below the minimum.
        button->setMaximumWidth(std::max(48, button->minimumWidth()));
        operators->addWidget(button);
        OperatorButtons.append(button);
        connect(button, &QPushButton::clicked, this,
                plat::guardedSlot([this, button] { BtnOperatorClick(button); }));
        return button;
    };
    for (const OperatorButton &op : kOperators)
        addOperator(op);
    // Added after the loop, which makes it the last entry of OperatorButtons.
    BitBtnIn = named(addOperator(kInOperator), "BitBtnIn");
    operators->addStretch();

    EditVyraz = named(new QLineEdit, "EditVyraz");
    EditVyraz->setMaxLength(kMaxExpressionLength);
    EditVyraz->installEventFilter(this);
    CBPodle = named(new QCheckBox(QStringLiteral("Položky podle názvu")), "CBPodle");

    BitBtnVlozit = named(new QPushButton(QStringLiteral("Vložit")), "BitBtnVlozit");
    BitBtnVlozit->setEnabled(false);
    BitBtnVlozit->setAutoDefault(false);
    BitBtn1 = named(new QPushButton(QStringLiteral("Kontrola")), "BitBtn1");
    BitBtn1->setAutoDefault(false);
    const DialogButtons buttons = newDialogButtons(this, QStringLiteral("&Konec"));
    OKBtn = buttons.ok;
    CancelBtn = buttons.cancel;
    HelpBtn = buttons.help;
    buttons.row->insertWidget(0, BitBtnVlozit);
    buttons.row->insertWidget(1, BitBtn1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(operators);
    layout->addLayout(titled(QStringLiteral("Výpočetní výraz:"), EditVyraz));
    layout->addWidget(CBPodle);
    layout->addLayout(buttons.row);

    QStringList templates;
    GetBuiltinFunctionNames(templates);
    LBOperatory->addItems(templates);

    for (QListWidget *list : {LBPolozky, LBParametry, LBFunkce, LBOperatory}) {
        list->installEventFilter(this);
        connect(list, &QListWidget::itemClicked, this, plat::guardedSlot([this, list] { LBClick(list); }));
        // Arrow keys change the row without a click. The focus test leaves out rows changed by
        // code, and the row test leaves out a list that has just lost its current line.
        connect(list, &QListWidget::currentRowChanged, this, [this, list](int row) {
            if (row >= 0 && list->hasFocus())
                plat::runGuarded([&] { LBClick(list); });
        });
        // The double-clicked line is the one to insert, whatever clicks came before.
        connect(list, &QListWidget::itemDoubleClicked, this, plat::guardedSlot([this, list] {
                    LBClick(list);
                    LBDblClick();
                }));
    }
    // The expression takes the first keys; "Vložit" waits for a chosen line.
    EditVyraz->setFocus();
    connect(BitBtnVlozit, &QPushButton::clicked, this, plat::guardedSlot([this] { LBDblClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, plat::guardedSlot([this] { BitBtn1Click(); }));
}

void TSest_FnEditVyraz::FillLists(TSestavaTyp *report, TListFunkci *functions, bool byName)
{
    // Both pointers are kept and used again by referenceOf, so the objects must stay alive and
    // their items unchanged while the dialog is in use. Either may be null; its lists then stay
    // empty. LBOperatory is not refilled, as its templates do not depend on the report.
    m_report = report;
    m_functions = functions;
    m_fieldNames.clear();
    m_functionNames.clear();
    LBPolozky->clear();
    LBParametry->clear();
    LBFunkce->clear();
    if (report) {
        for (int i = 0; i < report->GetFieldCount(); ++i) {
            QString name;
            report->GetFieldName(i, name);
            // The name goes in at the same index as the list row, since referenceOf uses AktRadek
            // for both. The list line alone would not do, because LBDblClick cuts it.
            m_fieldNames.append(name);
            // The mark and the number prefix together have to fill kPrefixLength characters,
            // because referenceOf splits the line there. Numbers shown start at 1, indexes at 0.
            LBPolozky->addItem(u'#' + ListNumberPrefix(i + 1) + name);
        }
        for (int i = 0; i < report->Parametry.size(); ++i)
            LBParametry->addItem(u'&' + ListNumberPrefix(i + 1) + QStringLiteral("Parametr %1").arg(i + 1));
    }
    if (functions) {
        for (int i = 0; i < functions->Count(); ++i) {
            m_functionNames.append(functions->GetFunkce(i)->Name());
            LBFunkce->addItem(u'@' + ListNumberPrefix(i + 1) + m_functionNames.back());
        }
    }
    CBPodle->setChecked(byName);
}

void TSest_FnEditVyraz::LBClick(QListWidget *list)
{
    AktSeznam = list;
    AktRadek = list->currentRow();
    BitBtnVlozit->setEnabled(true);
}

void TSest_FnEditVyraz::LBEnter(QListWidget *list)
{
    AktSeznam = list;
    // The line remembered from another list means nothing here: the line with the
    // list's focus frame is the one "Vložit" inserts.
    AktRadek = list->currentRow();
    // This happens even for a list without a current line; LBDblClick then finds row -1, inserts
    // nothing and disables the button again.
    BitBtnVlozit->setEnabled(true);
}

void TSest_FnEditVyraz::LBExit(QListWidget *list)
{
    // The remembered line stays, so that "Vložit" still inserts it.
    list->clearSelection();
}

bool TSest_FnEditVyraz::insertableByName(const QStringList &names, int index, int indexOfName) const
{
    const QString &name = names[index];
    // `indexOfName` is what a lookup of the name returned, `index` the row that was picked. With a
    // prefix of 4 and a line of 32, names of up to 28 characters qualify; the line of a longer one
    // is cut, so it goes by number.
    return SourceReference(name, index, indexOfName) == name && isExpressionWord(name) &&
           kPrefixLength + name.size() <= kLineLength && countIgnoringCase(names, name) == 1;
}

QString TSest_FnEditVyraz::referenceOf(QListWidget *list, const QString &line) const
{
    // Stays false for parameters, which have no branch below and so go by number whatever CBPodle
    // says. AktRadek must be a valid row; LBDblClick checks that before calling.
    bool byName = false;
    if (CBPodle->isChecked() && list == LBPolozky && m_report)
        byName = insertableByName(m_fieldNames, AktRadek, m_report->IndexOfFieldName(m_fieldNames[AktRadek]));
    else if (CBPodle->isChecked() && list == LBFunkce && m_functions)
        byName =
            insertableByName(m_functionNames, AktRadek, m_functions->IndexOfName(m_functionNames[AktRadek]));
    // The mark is kept and the number dropped, so the line of field "Cena" gives "#Cena".
    if (byName)
        return line.front() + line.mid(kPrefixLength);
    // Mark and number only, without blanks at either end.
    return line.left(kPrefixLength).trimmed();
}

void TSest_FnEditVyraz::LBDblClick()
{
    QListWidget *list = AktSeznam;
    // The range test also covers -1, the row of a list entered without a current line.
    if (list && AktRadek >= 0 && AktRadek < list->count()) {
        const QString line = list->item(AktRadek)->text().left(kLineLength);
        // Puts the caret right behind the opening bracket: a line reading "ABS()" would give 3 + 1
        // = 4. Without a bracket indexOf gives -1, the step is 0 and the caret stays in front of
        // the inserted text.
        if (list == LBOperatory)
            insertText(line, int(line.indexOf(u'(')) + 1);
        else {
            const QString reference = referenceOf(list, line);
            insertText(reference, int(reference.size()));
        }
        list->clearSelection();
        // AktRadek keeps its old value, but without a list it is not used.
        AktSeznam = nullptr;
    }
    BitBtnVlozit->setEnabled(false);
}

void TSest_FnEditVyraz::BtnOperatorClick(QPushButton *button)
{
    const QString text = button == BitBtnIn ? QString::fromLatin1(kInsertedIn) : button->text();
    insertText(text, button->property("caretStep").toInt());
    // An operator also drops the line chosen before it, so "Vložit" needs a new choice.
    AktSeznam = nullptr;
    BitBtnVlozit->setEnabled(false);
}

void TSest_FnEditVyraz::insertText(const QString &text, int caretStep)
{
    QString expression = EditVyraz->text();
    int caret = EditVyraz->cursorPosition();
    if (EditVyraz->hasSelectedText()) {
        // The cursor may be at either end of a selection, so the insertion point is taken from its
        // start. With "b" selected in "a+b", inserting "#1" with step 2 gives "a+#1" and the caret
        // at 4.
        caret = EditVyraz->selectionStart();
        expression.remove(caret, EditVyraz->selectedText().size());
    }
    expression.insert(caret, text);
    // An expression that grows too long loses its end, which may be text behind the insertion
    // point and not the inserted part.
    EditVyraz->setText(expression.left(kMaxExpressionLength));
    EditVyraz->setFocus();
    // Comes last because setText moves the cursor to the end. The minimum matters when the cut
    // above has removed the place the caret should go to.
    EditVyraz->setCursorPosition(std::min(caret + caretStep, int(EditVyraz->text().size())));
}

void TSest_FnEditVyraz::BitBtn1Click()
{
    const QString text = EditVyraz->text();
    TCalcType value;
    int position = 0;
    int error = 0;
    try {
        // The value is not used; only the error code and the position count here.
        error = EvaluateExpression(text, value, position);
    } catch (...) {
        // Whatever the data access throws counts as an error at the end of the text.
        error = -1;
        position = int(text.size());
    }
    if (error == 0) {
        plat::Prompter::current().message(QStringLiteral("Informace"), QStringLiteral("Výraz je v pořádku."),
                                          plat::PromptIcon::Information, {QStringLiteral("OK")});
        return;
    }
    plat::Prompter::current().message(
        QStringLiteral("Chyba"), QStringLiteral("Chyba : \"%1\" na pozici %2").arg(QString()).arg(position),
        plat::PromptIcon::Warning, {QStringLiteral("OK")});
    EditVyraz->setFocus();
    // The position is turned into a caret place one lower: position 5 puts the caret at 4, and 0
    // stays at 0.
    EditVyraz->setCursorPosition(std::clamp(position - 1, 0, int(text.size())));
}

void TSest_FnEditVyraz::accept()
{
    // On refusal the dialog stays open, with the message already shown and the expression
    // selected.
    if (TemplateTakesTexts({{EditVyraz, QStringLiteral("Výpočetní výraz")}}))
        QDialog::accept();
}

bool TSest_FnEditVyraz::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EditVyraz && event->type() == QEvent::FocusOut) {
        keepEditSelection(event);
        // The edit has already received the event inside keepEditSelection; passing it on would
        // deliver it a second time and drop the restored selection.
        return true;
    }
    if (auto *list = qobject_cast<QListWidget *>(watched)) {
        if (event->type() == QEvent::FocusIn)
            plat::runGuarded([&] { LBEnter(list); });
        else if (event->type() == QEvent::FocusOut)
            plat::runGuarded([&] { LBExit(list); });
    }
    // List events are only observed and still reach the list.
    return QDialog::eventFilter(watched, event);
}

void TSest_FnEditVyraz::keepEditSelection(QEvent *event)
{
    // A line edit drops its selection when it loses the focus; the builder inserts
    // over it, so it is put back after the edit has handled the event.
    const int start = EditVyraz->selectionStart();
    const int length = int(EditVyraz->selectedText().size());
    const int caret = EditVyraz->cursorPosition();
    // A direct call to event() bypasses the event filters; sending the event would come back to
    // eventFilter and recurse.
    static_cast<QObject *>(EditVyraz)->event(event);
    // A caret at the selection's start means it was made backwards, and a negative length restores
    // it that way. With characters 2 to 4 selected from the right, setSelection(4, -2) leaves the
    // caret at 2.
    if (length > 0)
        EditVyraz->setSelection(caret == start ? start + length : start, caret == start ? -length : length);
    else
        EditVyraz->setCursorPosition(caret);
}
