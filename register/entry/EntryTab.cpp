#include "register/entry/EntryTab.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/widgets/CheckBoxBinder.h"
#include "platform/data/widgets/ComboBoxBinder.h"
#include "platform/data/widgets/DateEditBinder.h"
#include "platform/data/widgets/LineEditBinder.h"
#include "platform/data/widgets/RadioGroupBinder.h"
#include "platform/ui/DateEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dunra
{
namespace
{

// Edit widths in characters, by field.
const QHash<QString, int> kWidths = {
    {QStringLiteral("ROK"), 5},         {QStringLiteral("PODNIK"), 5},     {QStringLiteral("ICO"), 10},
    {QStringLiteral("NAZEVPODNI"), 26}, {QStringLiteral("KODPAR"), 12},    {QStringLiteral("MICO"), 10},
    {QStringLiteral("MNOZITEL"), 36},   {QStringLiteral("CISLO_PRIH"), 6}, {QStringLiteral("NOMENKLA"), 12},
    {QStringLiteral("NAZEVOSIVA"), 26}, {QStringLiteral("ODRUDA"), 6},     {QStringLiteral("DRUH"), 5},
    {QStringLiteral("STUPEN"), 4},      {QStringLiteral("NAZ_DRU"), 26},   {QStringLiteral("NAZ_ODRU"), 26},
};
constexpr int kNumberWidth = 11;
constexpr int kCertificateWidth = 16;

// A label names the control beside it; messages about the control's field use its text.
QLabel *label(const QString &text, QWidget *control)
{
    auto *caption = new QLabel(text);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setBuddy(control);
    return caption;
}

QPushButton *button(const char *name, const QString &caption, Qt::FocusPolicy focus = Qt::StrongFocus)
{
    auto *pushButton = new QPushButton(caption);
    pushButton->setObjectName(QString::fromLatin1(name));
    pushButton->setFocusPolicy(focus);
    return pushButton;
}

// The look-up buttons "<" take the focus only from the mouse, so Tab passes them by.
QPushButton *lookupButton(const char *name)
{
    QPushButton *lookup = button(name, QStringLiteral("<"), Qt::ClickFocus);
    lookup->setFixedWidth(lookup->fontMetrics().horizontalAdvance(QStringLiteral("<")) + 16);
    return lookup;
}

QComboBox *unitCombo(const char *name, const QStringList &units)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->addItems(units);
    combo->lineEdit()->setMaxLength(2);
    combo->setFixedWidth(combo->fontMetrics().horizontalAdvance(QStringLiteral("VJW")) + 36);
    return combo;
}

} // namespace

EntryTab::EntryTab(plat::DataSource *dsZq2, QWidget *parent) : QWidget(parent), m_source(dsZq2)
{
    setObjectName(QStringLiteral("EntryTab"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    // The controls go in in tab order, each made in a statement of its own (the order in
    // which a call's arguments are evaluated is unspecified); the grid places them.
    auto row = [](QWidget *first, auto... rest) {
        auto *line = new QHBoxLayout;
        line->setSpacing(4);
        line->addWidget(first);
        (line->addWidget(rest), ...);
        line->addStretch(1);
        return line;
    };

    QLineEdit *rok = boundEdit("ROK");
    grid->addWidget(label(QStringLiteral("Rok"), rok), 0, 0);
    m_datum = tabStop(new plat::DateEdit);
    m_datum->setObjectName(QStringLiteral("suiDBDateEditDATUM"));
    m_datum->setProperty("fieldName", QStringLiteral("DATUM"));
    m_binders.append(new plat::DateEditBinder(dsZq2, QStringLiteral("DATUM"), m_datum));
    m_binderOf.insert(m_datum->lineEdit(), m_binders.back());
    auto *datumLabel = label(QStringLiteral("Datum"), m_datum);
    QLineEdit *prihlaska = boundEdit("CISLO_PRIH");
    auto *prihlaskaLabel = label(QStringLiteral("Přihláška"), prihlaska);
    grid->addLayout(row(rok, datumLabel, m_datum, prihlaskaLabel, prihlaska), 0, 1, 1, 3);

    QLineEdit *podnik = boundEdit("PODNIK");
    grid->addWidget(label(QStringLiteral("Žadatel"), podnik), 1, 0);
    m_applicantLookup = tabStop(lookupButton("suiButtonZadatel"));
    QLineEdit *ico = boundEdit("ICO");
    auto *icoLabel = label(QStringLiteral("IČO"), ico);
    QLineEdit *nazevPodni = boundEdit("NAZEVPODNI");
    QLineEdit *kodPar = boundEdit("KODPAR");
    grid->addLayout(row(podnik, m_applicantLookup, icoLabel, ico, nazevPodni, kodPar), 1, 1, 1, 3);

    QLineEdit *mico = boundEdit("MICO");
    grid->addWidget(label(QStringLiteral("Množitel"), mico), 2, 0);
    m_propagatorLookup = tabStop(lookupButton("suiButtonMnozitel"));
    QLineEdit *mnozitel = boundEdit("MNOZITEL");
    grid->addLayout(row(mico, m_propagatorLookup, mnozitel), 2, 1, 1, 3);

    m_seedKindLookup = tabStop(lookupButton("suiButtonOsivo"));
    QLineEdit *nomenkla = boundEdit("NOMENKLA");
    QLineEdit *nazevOsiva = boundEdit("NAZEVOSIVA");
    QLineEdit *stupen = boundEdit("STUPEN");
    grid->addLayout(row(m_seedKindLookup, nomenkla, nazevOsiva, stupen), 3, 1, 1, 3);

    QLineEdit *druh = boundEdit("DRUH");
    grid->addWidget(label(QStringLiteral("Druh"), druh), 4, 0);
    QLineEdit *nazDru = boundEdit("NAZ_DRU");
    grid->addLayout(row(druh, nazDru), 4, 1, 1, 3);
    QLineEdit *odruda = boundEdit("ODRUDA");
    grid->addWidget(label(QStringLiteral("Odrůda"), odruda), 5, 0);
    QLineEdit *nazOdru = boundEdit("NAZ_ODRU");
    grid->addLayout(row(odruda, nazOdru), 5, 1, 1, 3);

    m_koef = new QButtonGroup(this);
    m_koef->setObjectName(QStringLiteral("suiDBRadioGroupKoef"));
    auto koefButton = [this](const char *name) {
        auto *radio = new QRadioButton(QStringLiteral("koef"));
        radio->setObjectName(QString::fromLatin1(name));
        m_koef->addButton(radio, int(m_koef->buttons().size()));
        return tabStop(radio);
    };
    QLineEdit *vymera = boundEdit("VYMERA");
    grid->addWidget(label(QStringLiteral("Výměra"), vymera), 6, 0);
    m_mjP = tabStop(unitCombo("suiDBComboBoxMJ_P", {QStringLiteral("ha"), QStringLiteral("a")}));
    m_binders.append(new plat::ComboBoxBinder(dsZq2, QStringLiteral("MJ_P"), m_mjP));
    QRadioButton *byArea = koefButton("suiRadioButtonKoefP");
    QLineEdit *koef = boundEdit("KOEF");
    grid->addLayout(row(vymera, m_mjP, byArea, koef), 6, 1);

    QLineEdit *mnozstvi = boundEdit("MNOZSTVI");
    grid->addWidget(label(QStringLiteral("Množství"), mnozstvi), 7, 0);
    m_mj = tabStop(unitCombo("suiDBComboBoxMJ", {QStringLiteral("kg"), QStringLiteral("t"),
                                                 QStringLiteral("g"), QStringLiteral("VJ")}));
    m_binders.append(new plat::ComboBoxBinder(dsZq2, QStringLiteral("MJ"), m_mj));
    QRadioButton *byQuantity = koefButton("suiRadioButtonKoefM");
    QLineEdit *koefM = boundEdit("KOEF_M");
    grid->addLayout(row(mnozstvi, m_mj, byQuantity, koefM), 7, 1);
    m_binders.append(new plat::RadioGroupBinder(dsZq2, QStringLiteral("JAKYKOEF"), m_koef,
                                                {QStringLiteral("P"), QStringLiteral("M")}));

    QLineEdit *plan = boundEdit("PLAN");
    grid->addWidget(label(QStringLiteral("Plán"), plan), 8, 0);
    QLineEdit *poplatek = boundEdit("POPLATEK");
    auto *poplatekLabel = label(QStringLiteral("Poplatek"), poplatek);
    QLineEdit *suma = boundEdit("SUMA");
    auto *sumaLabel = label(QStringLiteral("Suma Kč"), suma);
    grid->addLayout(row(plan, poplatekLabel, poplatek, sumaLabel, suma), 8, 1);

    QLineEdit *skutek = boundEdit("SKUTEK");
    grid->addWidget(label(QStringLiteral("Skutek"), skutek), 9, 0);
    QLineEdit *kcSkutek = boundEdit("KCSKUTEK");
    auto *kcSkutekLabel = label(QStringLiteral("Skutek Kč"), kcSkutek);
    grid->addLayout(row(skutek, kcSkutekLabel, kcSkutek), 9, 1);

    auto *certificates = new QGroupBox(QStringLiteral("ULČ"));
    auto *certificateGrid = new QGridLayout(certificates);
    certificateGrid->setContentsMargins(6, 4, 6, 4);
    grid->addWidget(certificates, 6, 2, 4, 2, Qt::AlignTop | Qt::AlignLeft);
    for (int i = 1; i <= 4; ++i) {
        QLineEdit *certificate = boundEdit(QStringLiteral("UZN_LIST%1").arg(i).toLatin1().constData());
        QLineEdit *drawn = boundEdit(QStringLiteral("MNOZSTVI%1").arg(i).toLatin1().constData());
        certificateGrid->addWidget(certificate, i, 0);
        certificateGrid->addWidget(drawn, i, 1);
    }

    m_oecd = tabStop(new QCheckBox(QStringLiteral("OECD")));
    m_oecd->setObjectName(QStringLiteral("suiDBCheckBoxOECD"));
    m_binders.append(new plat::CheckBoxBinder(dsZq2, QStringLiteral("OECD"), m_oecd, QStringLiteral("A"),
                                              QStringLiteral("N")));
    m_zrusena = tabStop(new QCheckBox(QStringLiteral("zrušena")));
    m_zrusena->setObjectName(QStringLiteral("suiCheckBoxZrusena"));
    grid->addLayout(row(m_oecd, m_zrusena), 10, 1);

    m_zapsat = tabStop(button("suiButton15", QStringLiteral("Zapsat")));
    m_zpet = tabStop(button("suiButton16", QStringLiteral("Zpět")));
    m_smazatText = tabStop(button("suiButton19", QStringLiteral("Smazat text")));
    m_previous = tabStop(button("suiButtonPredchozi", QStringLiteral("◄")));
    m_next = tabStop(button("suiButtonDalsi", QStringLiteral("►")));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *pushButton : {m_zapsat, m_zpet, m_smazatText}) {
        pushButton->setMinimumWidth(96);
        buttons->addWidget(pushButton);
    }
    auto *arrows = new QHBoxLayout;
    arrows->addWidget(m_previous);
    arrows->addWidget(m_next);
    buttons->addLayout(arrows);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 4, 6, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(11, 1);
    for (qsizetype i = 1; i < m_tabOrder.size(); ++i)
        QWidget::setTabOrder(m_tabOrder[i - 1], m_tabOrder[i]);

    // Numbers read from the right.
    for (QLineEdit *number : m_edits) {
        if (!kWidths.contains(number->property("fieldName").toString()) &&
            !number->property("fieldName").toString().startsWith(QLatin1String("UZN_LIST")))
            number->setAlignment(Qt::AlignRight);
    }
}

QLineEdit *EntryTab::boundEdit(const char *fieldName)
{
    const QString name = QString::fromLatin1(fieldName);
    auto *lineEdit = new QLineEdit;
    lineEdit->setObjectName(QStringLiteral("suiDBEdit") + name);
    lineEdit->setProperty("fieldName", name);
    const int characters =
        name.startsWith(QLatin1String("UZN_LIST")) ? kCertificateWidth : kWidths.value(name, kNumberWidth);
    lineEdit->setFixedWidth(lineEdit->fontMetrics().averageCharWidth() * characters + 14);
    m_binders.append(new plat::LineEditBinder(m_source, name, lineEdit));
    m_binderOf.insert(lineEdit, m_binders.back());
    m_edits.insert(name, lineEdit);
    return tabStop(lineEdit);
}

QLineEdit *EntryTab::edit(const QString &fieldName) const
{
    return m_edits.value(fieldName.toUpper());
}

void EntryTab::fitToWorkTable(plat::DataSet &work)
{
    for (const QLabel *caption : findChildren<QLabel *>()) {
        const QWidget *control = caption->buddy();
        plat::Field *field = control ? work.findField(control->property("fieldName").toString()) : nullptr;
        if (field)
            field->setDisplayLabel(caption->text());
    }
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        const plat::Field *field = work.findField(it.key());
        const bool isText = field && field->dataType() == plat::FieldType::String && field->size() > 0;
        it.value()->setMaxLength(isText ? field->size() : 32767);
    }
    for (QComboBox *combo : {m_mjP, m_mj}) {
        const plat::Field *field = work.findField(combo->objectName().mid(int(qstrlen("suiDBComboBox"))));
        if (field && field->size() > 0)
            combo->lineEdit()->setMaxLength(field->size());
    }
}

void EntryTab::commitEdit(const QObject *control)
{
    if (plat::FieldBinder *binder = m_binderOf.value(control))
        binder->commitPendingEdit();
}

void EntryTab::commitEdits()
{
    for (plat::FieldBinder *binder : std::as_const(m_binders))
        binder->commitPendingEdit();
}

} // namespace dunra
