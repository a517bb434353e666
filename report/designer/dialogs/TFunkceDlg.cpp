/*
 * Edits the parameters of one report function. ExecuteFunkceDlg drives the whole exchange: it sets
 * the context, adds the group items, loads the function into the controls and writes them back
 * only after OK. Combo and radio indexes serve directly as parameter values, so the order of the
 * items is part of the data. A value the controls cannot show, or a number that does not parse,
 * leaves the function's former value in place. The expression can also be put together in a
 * separate builder dialog.
 */
#include "report/designer/dialogs/TFunkceDlg.h"

#include "platform/ui/ExceptionDialog.h"
#include "report/designer/dialogs/DialogParts.h"
#include "report/designer/dialogs/TSest_FnEditVyraz.h"
#include "report/designer/dialogs/TemplateText.h"
#include "report/engine/expr/TRadekFunkce.h"
#include "report/engine/template/TemplateFields.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

QLineEdit *functionEdit(const char *name, int maxLength)
{
    auto *edit = named(new QLineEdit, name);
    edit->setMaxLength(maxLength);
    return edit;
}

// Selects the item of `value`; a value without an item leaves the combo empty.
void selectItem(QComboBox *combo, int value)
{
    combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
}

// The selected item, or `kept` when none is selected.
int selectedOr(const QComboBox *combo, int kept)
{
    // Counterpart of selectItem: a value of 7 in a combo of two items shows as empty and comes
    // back as 7 unless the user picks an item.
    return combo->currentIndex() >= 0 ? combo->currentIndex() : kept;
}

int numberOr(const QLineEdit *edit, int kept)
{
    int value = 0;
    return StrToIntChecked(edit->text(), value) ? value : kept;
}

} // namespace

TFunkceDlg::TFunkceDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FunkceDlg"));
    setWindowTitle(QStringLiteral("Nastavení parametrů funkce"));

    EditFnNaz = functionEdit("EditFnNaz", 255);
    EditFnPop = functionEdit("EditFnPop", 255);
    CBFnTyp = named(new QComboBox, "CBFnTyp");
    CBFnTyp->addItems({QStringLiteral("Číselná"), QStringLiteral("Řetězcová")});
    EditFnVyr = functionEdit("EditFnVyr", kMaxExpressionLength);
    EditFnVyr->setMinimumWidth(320);
    SpeedButton1 = named(new QToolButton, "SpeedButton1");
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    SpeedButton1->setToolTip(QStringLiteral("Tvorba výrazu"));
    auto *panel1 = named(new QWidget, "Panel1");
    auto *expressionRow = new QHBoxLayout(panel1);
    expressionRow->setContentsMargins(0, 0, 0, 0);
    expressionRow->addWidget(EditFnVyr);
    expressionRow->addWidget(SpeedButton1);
    EditFnPoh = functionEdit("EditFnPoh", 255);
    CBFnPhn = named(new QComboBox, "CBFnPhn");
    // The index becomes ResetLevel: 0 for the report, 1 for the page. AddGroupLines appends the
    // groups behind these two.
    CBFnPhn->addItems({QStringLiteral("Sestavy"), QStringLiteral("Stránky")});

    PanelNumeric = named(new QWidget, "PanelNumeric");
    // The button ids 0 to 7 become Aggregate, so reordering the items would change the meaning of
    // stored functions. Two columns give four rows, with ids 0 to 3 on the left.
    RGDalZprBox =
        newRadioGroup("RGDalZpr", QStringLiteral("Další zpracování:"),
                      {QStringLiteral("(Žádné)"), QStringLiteral("Počet"), QStringLiteral("Součet"),
                       QStringLiteral("Průměr"), QStringLiteral("Minimum"), QStringLiteral("Maximum"),
                       QStringLiteral("Směrodat.odch."), QStringLiteral("Relat.sm.odch.")},
                      RGDalZpr, 2);
    auto *formatBox = new QGroupBox(QStringLiteral("Výstupní formát:"));
    CbFnFrm = named(new QComboBox, "CbFnFrm");
    // The index is stored as FloatFormat, so these items must keep their order as well.
    CbFnFrm->addItems({QStringLiteral("General"), QStringLiteral("Exponent"), QStringLiteral("Fixed"),
                       QStringLiteral("Number"), QStringLiteral("Currency")});
    auto *formatForm = new QFormLayout(formatBox);
    formatForm->addRow(QStringLiteral("Formát:"), CbFnFrm);
    auto *numeric = new QHBoxLayout(PanelNumeric);
    numeric->setContentsMargins(0, 0, 0, 0);
    numeric->addWidget(RGDalZprBox);
    numeric->addWidget(formatBox, 0, Qt::AlignTop);

    EditFnSir = functionEdit("EditFnSir", 11);
    EditFnDes = functionEdit("EditFnDes", 11);
    for (QLineEdit *edit : {EditFnSir, EditFnDes})
        edit->setMaximumWidth(70);

    auto *bevel = new QFrame;
    bevel->setFrameShape(QFrame::StyledPanel);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Název:"), EditFnNaz);
    form->addRow(QStringLiteral("Popis:"), EditFnPop);
    form->addRow(QStringLiteral("Typ:"), CBFnTyp);
    form->addRow(QStringLiteral("Výpočetní výraz:"), panel1);
    form->addRow(QStringLiteral("Počáteční hodnota:"), EditFnPoh);
    form->addRow(QStringLiteral("Nastavit na začátku"), CBFnPhn);
    auto *sizes = new QFormLayout;
    sizes->addRow(QStringLiteral("Celkový počet znaků:"), EditFnSir);
    sizes->addRow(QStringLiteral("Počet desetinných míst:"), EditFnDes);
    auto *inside = new QVBoxLayout(bevel);
    inside->addLayout(form);
    inside->addWidget(PanelNumeric);
    inside->addLayout(sizes);

    const DialogButtons buttons = newDialogButtons(this, QStringLiteral("&Konec"));
    OKBtn = buttons.ok;
    CancelBtn = buttons.cancel;
    HelpBtn = buttons.help;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bevel);
    layout->addLayout(buttons.row);
    // The dialog follows its size hint, so it shrinks when PanelNumeric is hidden and grows again
    // when it returns.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab walks the form in reading order; the picture button follows its edit.
    setTabOrder(EditFnNaz, EditFnPop);
    setTabOrder(EditFnPop, CBFnTyp);
    setTabOrder(CBFnTyp, EditFnVyr);
    setTabOrder(EditFnVyr, SpeedButton1);
    setTabOrder(SpeedButton1, EditFnPoh);
    setTabOrder(EditFnPoh, CBFnPhn);
    SpeedButton1->setFocusPolicy(Qt::StrongFocus);

    connect(CBFnTyp, &QComboBox::currentIndexChanged, this, plat::guardedSlot([this] { CBFnTypChange(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, plat::guardedSlot([this] { SpeedButton1Click(); }));
}

void TFunkceDlg::SetContext(TSestavaTyp *report, TListFunkci *functions, bool byName)
{
    // Kept only to be handed to the expression builder. The pointers are not owned and must
    // outlive the dialog.
    m_report = report;
    m_functions = functions;
    m_byName = byName;
}

void TFunkceDlg::AddGroupLines(int groupCount)
{
    // Group 1 lands at index 2, so group g has ResetLevel g + 1. Each call appends again, so it
    // belongs once per dialog.
    for (int g = 1; g <= groupCount; ++g)
        CBFnPhn->addItem(QStringLiteral("Skupiny %1").arg(g));
}

void TFunkceDlg::ShowFunction(const TRadekFunkce &function)
{
    const TFunkceParams &p = function.GetParams();
    EditFnNaz->setText(p.Name);
    EditFnPop->setText(p.Description);
    EditFnVyr->setText(p.Expression);
    selectItem(CBFnTyp, p.Type);
    EditFnPoh->setText(p.InitialValue);
    selectItem(CBFnPhn, p.ResetLevel);
    setRadioIndex(RGDalZpr, p.Aggregate);
    selectItem(CbFnFrm, p.FloatFormat);
    EditFnSir->setText(QString::number(p.Width));
    EditFnDes->setText(QString::number(p.Decimals));
    // Called directly because a combo emits no signal when its index stays the same: CBFnTyp
    // already stands at 0 after its items are added, so loading type 0 would not update the panel.
    CBFnTypChange();
}

void TFunkceDlg::TakeFunction(TRadekFunkce &function) const
{
    // Starts from a copy of the present parameters, so that anything not taken from a control
    // stays, and stores the result in a single SetParams.
    TFunkceParams p = function.GetParams();
    p.Name = EditFnNaz->text();
    p.Description = EditFnPop->text();
    p.Expression = EditFnVyr->text();
    p.Type = selectedOr(CBFnTyp, p.Type);
    p.InitialValue = EditFnPoh->text();
    p.ResetLevel = selectedOr(CBFnPhn, p.ResetLevel);
    // checkedId is -1 when no button is checked, which happens if ShowFunction met a value without
    // a button.
    p.Aggregate = RGDalZpr->checkedId() >= 0 ? RGDalZpr->checkedId() : p.Aggregate;
    p.Width = numberOr(EditFnSir, p.Width);
    p.Decimals = numberOr(EditFnDes, p.Decimals);
    p.FloatFormat = selectedOr(CbFnFrm, p.FloatFormat);
    function.SetParams(p);
}

void TFunkceDlg::CBFnTypChange()
{
    // Only the display changes here. The hidden controls keep their values and TakeFunction still
    // writes them, so switching to text and back loses nothing.
    ShowNumericPanel(CBFnTyp->currentIndex() != TRadekFunkce::TextType);
}

void TFunkceDlg::ShowNumericPanel(bool visible)
{
    PanelNumeric->setVisible(visible);
}

void TFunkceDlg::SpeedButton1Click()
{
    TSest_FnEditVyraz builder(this);
    // The builder works on its own copy of the text; the edit changes only after OK there, and the
    // function itself not before TakeFunction.
    builder.EditVyraz->setText(EditFnVyr->text());
    builder.FillLists(m_report, m_functions, m_byName);
    if (builder.exec() == QDialog::Accepted)
        EditFnVyr->setText(builder.EditVyraz->text());
}

void TFunkceDlg::accept()
{
    // Checks the four free texts and stays open if one is refused. Width and decimals are left
    // out, as TakeFunction keeps the former number when one does not parse.
    if (TemplateTakesTexts({{EditFnNaz, QStringLiteral("Název")},
                            {EditFnPop, QStringLiteral("Popis")},
                            {EditFnVyr, QStringLiteral("Výpočetní výraz")},
                            {EditFnPoh, QStringLiteral("Počáteční hodnota")}}))
        QDialog::accept();
}

int ExecuteFunkceDlg(QWidget *owner, TSestavaTyp *report, TListFunkci *functions, TRadekFunkce *function,
                     int groupCount, bool byName)
{
    // The result is 1 when the function was written and 2 when nothing changed, be it for a cancel
    // or for a null function.
    if (!function)
        return 2;
    TFunkceDlg dialog(owner);
    dialog.SetContext(report, functions, byName);
    // Must come before ShowFunction: a ResetLevel of 3 needs the item of group 2 to exist, or the
    // combo would show empty.
    dialog.AddGroupLines(groupCount);
    dialog.ShowFunction(*function);
    if (dialog.exec() != QDialog::Accepted)
        return 2;
    dialog.TakeFunction(*function);
    return 1;
}
