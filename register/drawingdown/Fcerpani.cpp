#include "register/drawingdown/Fcerpani.h"

#include "platform/data/FieldValue.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ExceptionDialog.h"
#include "platform/ui/FormStorage.h"
#include "register/shared/RegisterSestava.h"
#include "report/engine/template/component/TSestava.h"
#include "report/engine/ui/run/DesignerFactory.h"
#include "report/engine/ui/run/ReportEntryPoints.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>

namespace dunra
{
namespace
{

// A radio group as the form shows it: a framed box of buttons with ids 0, 1, ...
QButtonGroup *radioGroup(QGroupBox *box, const QString &name, const QStringList &items)
{
    auto *group = new QButtonGroup(box);
    group->setObjectName(name);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i]);
        layout->addWidget(button);
        group->addButton(button, i);
    }
    return group;
}

} // namespace

TFcerpani::TFcerpani(plat::SqlQuery &ZQuery2, plat::DataSource *dsQ2, QString cisloPC, QWidget *owner)
    : TFcerpani(ZQuery2, std::move(cisloPC), {}, owner)
{
    m_sestava1->SetDataSource(dsQ2);
    m_sestava2->SetDataSource(dsQ2);
    m_report = [this](CerpaniSestava sestava, const QString &parametr, bool editovat) {
        runSestava(sestava, parametr, editovat);
    };
}

TFcerpani::TFcerpani(plat::SqlQuery &ZQuery2, QString cisloPC, ReportRun report, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_query(ZQuery2),
      m_cisloPC(std::move(cisloPC)), m_report(std::move(report)),
      m_sestava1(registerSestava(nullptr, QStringLiteral("cerpU.pts"))),
      m_sestava2(registerSestava(nullptr, QStringLiteral("cerpP.pts")))
{
    setObjectName(QStringLiteral("Fcerpani"));
    setWindowTitle(QStringLiteral("Čerpání ULČ"));
    buildControls();
    keepFormState();
    m_formStorage->restore();
    suitempRadioGroup1Click();

    connect(m_typ, &QButtonGroup::idClicked, this, [this] { suitempRadioGroup1Click(); });
    connect(m_tisk, &QPushButton::clicked, this, plat::guardedSlot(this, &TFcerpani::suitempBitBtn2Click));
    connect(m_zpet, &QPushButton::clicked, this, &TFcerpani::suitempBitBtn1Click);
}

TFcerpani::~TFcerpani() = default;

void TFcerpani::buildControls()
{
    m_od = new plat::DateEdit;
    m_od->setObjectName(QStringLiteral("DateEdit1"));
    m_do = new plat::DateEdit;
    m_do->setObjectName(QStringLiteral("DateEdit2"));
    auto *dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Od data")), 0, 0);
    dates->addWidget(m_od, 1, 0);
    dates->addWidget(new QLabel(QStringLiteral("Do data")), 0, 1);
    dates->addWidget(m_do, 1, 1);

    m_typBox = new QGroupBox(QStringLiteral(" Typ sestavy "));
    m_typ = radioGroup(m_typBox, QStringLiteral("suitempRadioGroup1"),
                       {QStringLiteral("Suma čerpání ULČ"), QStringLiteral("Rozpis ULČ podle přihlášek")});
    m_trideniBox = new QGroupBox(QStringLiteral(" Třídění "));
    m_trideni =
        radioGroup(m_trideniBox, QStringLiteral("suitempRadioGroup2"),
                   {QStringLiteral("ULČ, druh, odrůda, gen"), QStringLiteral("druh, odrůda, gen, ULČ")});

    m_editovat = new QCheckBox(QStringLiteral("Editovat"));
    m_editovat->setObjectName(QStringLiteral("suiCheckBox1"));
    // Editing a template needs the designer, which the program registers at its start.
    m_editovat->setEnabled(RegisteredDesignerFactory() != nullptr);

    m_tisk = new QPushButton(QStringLiteral("Tisk"));
    m_tisk->setObjectName(QStringLiteral("suitempBitBtn2"));
    m_tisk->setDefault(true);
    m_zpet = new QPushButton(QStringLiteral("Zpět"));
    m_zpet->setObjectName(QStringLiteral("suitempBitBtn1"));
    m_zpet->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_editovat);
    buttons->addStretch(1);
    buttons->addWidget(m_tisk);
    buttons->addWidget(m_zpet);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addWidget(m_typBox);
    layout->addWidget(m_trideniBox);
    layout->addLayout(buttons);
    // A dialog border: the size the controls need, not resizable.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->activate();
}

void TFcerpani::keepFormState()
{
    m_formStorage = std::make_unique<plat::FormStorage>(plat::FormStorage::defaultFileName(),
                                                        QStringLiteral("TFcerpani"));
    for (plat::DateEdit *edit : {m_od, m_do}) {
        QLineEdit *line = edit->lineEdit();
        m_formStorage->keep(
            edit->objectName(), QStringLiteral("Text"), [line] { return line->text(); },
            [line](const QString &text) { line->setText(text); });
    }
    m_formStorage->keep(m_typ);
    m_formStorage->keep(m_trideni);
}

void TFcerpani::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - frameGeometry().center() + pos());
}

void TFcerpani::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        plat::runGuarded([this] { m_formStorage->save(); });
}

void TFcerpani::runSestava(CerpaniSestava sestava, const QString &parametr, bool editovat)
{
    TSestava &report = sestava == CerpaniSestava::Sestava1 ? *m_sestava1 : *m_sestava2;
    report.Parametry.clear();
    report.Parametry << parametr;
    // A report that fails has said why; the run goes on to drop its tables.
    if (editovat)
        Edit(report);
    else
        Preview(report);
}

void TFcerpani::suitempRadioGroup1Click()
{
    m_trideniBox->setEnabled(m_typ->checkedId() == 0);
}

void TFcerpani::suitempBitBtn1Click()
{
    reject();
}

QDate TFcerpani::editDate(const plat::DateEdit *edit, const QString &label)
{
    if (edit->isEmpty())
        return QDate();
    // A typed text reads as a date field reads it, with its message.
    return plat::fieldValueFromText(plat::FieldType::Date, edit->text().trimmed(), label).toDate();
}

void TFcerpani::suitempBitBtn2Click()
{
    CerpaniVolba volba;
    volba.od = editDate(m_od, QStringLiteral("Od data"));
    volba.do_ = editDate(m_do, QStringLiteral("Do data"));
    volba.typSestavy = m_typ->checkedId();
    volba.trideni = m_trideni->checkedId();
    // The edits' texts as the user sees them.
    const QString parametr =
        QStringLiteral("Od data: ") + m_od->text() + QStringLiteral("    Do data: ") + m_do->text();
    const bool editovat = m_editovat->isChecked();
    runCerpani(m_query, m_cisloPC, volba,
               [&](CerpaniSestava sestava) { m_report(sestava, parametr, editovat); });
}

} // namespace dunra
