/*
 * Shows a paper format in three edits and writes the result back only after the dialog is accepted
 * for an editable format. EditFormatPapiru runs the sequence: Fill, the modal loop, then Take.
 * EditFormat does the same directly on a format owned by the list.
 */
#include "report/engine/page/widgets/TDlgFormatPapiru.h"

#include "report/engine/page/TListFormatu.h"
#include "report/engine/page/widgets/LengthValidator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDlgFormatPapiru::TDlgFormatPapiru(QWidget *parent)
    : QDialog(parent), EditNazev(new QLineEdit(this)), EditSirka(new QLineEdit(this)),
      EditVyska(new QLineEdit(this)), ButtonKonec(new QPushButton(QStringLiteral("Konec"), this)),
      ButtonZpet(new QPushButton(QStringLiteral("Zpět"), this))
{
    setWindowTitle(QStringLiteral("Formát papíru"));
    EditNazev->setMaxLength(kFormatNameLength);
    EditNazev->setMinimumWidth(220);
    // A zero size would leave no page.
    HoldLengths({EditSirka, EditVyska}, 1);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Název formátu:"), this), 0, 0);
    fields->addWidget(EditNazev, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Šířka papíru:"), this), 1, 0);
    fields->addWidget(EditSirka, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Výška papíru:"), this), 2, 0);
    fields->addWidget(EditVyska, 2, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonKonec);
    buttons->addWidget(ButtonZpet);
    // Enter then acts as this button and accepts the dialog.
    ButtonKonec->setDefault(true);
    connect(ButtonKonec, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonZpet, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The size is fixed last, since the size hint depends on the finished layout.
    setFixedSize(sizeHint());
}

void TDlgFormatPapiru::Fill(const TFormatPapiru &format, bool editable)
{
    EditNazev->setText(format.Name.left(kFormatNameLength));
    EditSirka->setText(QString::number(format.Width));
    EditVyska->setText(QString::number(format.Height));
    for (QLineEdit *edit : {EditNazev, EditSirka, EditVyska})
        edit->setEnabled(editable);
}

// Width and height are judged separately, with the format's present value as fallback: an empty
// width keeps the old one while a valid height is still taken. The name is taken even when empty.
void TDlgFormatPapiru::Take(TFormatPapiru &format) const
{
    format.Name = EditNazev->text().left(kFormatNameLength);
    format.Width = ParseLength(EditSirka->text(), 1, format.Width);
    format.Height = ParseLength(EditVyska->text(), 1, format.Height);
}

int EditFormatPapiru(TFormatPapiru &format, bool editable, QWidget *parent)
{
    TDlgFormatPapiru dialog(parent);
    dialog.Fill(format, editable);
    const int result = dialog.exec();
    // A built-in format is only shown: nothing changes however the dialog closes.
    if (result == QDialog::Accepted && editable)
        dialog.Take(format);
    return result;
}

int EditFormat(TListFormatu &list, int index, bool editable, QWidget *parent)
{
    // The pointer refers to the list's own format, so an accepted edit changes the list in place.
    // A null format answers Rejected without showing a dialog.
    TFormatPapiru *format = list.GetFormat(index);
    return format ? EditFormatPapiru(*format, editable, parent) : int(QDialog::Rejected);
}
