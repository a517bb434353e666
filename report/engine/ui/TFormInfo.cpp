#include "report/engine/ui/TFormInfo.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormInfo::TFormInfo(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      LabelText(new QLabel(this)), Button1(new QPushButton(QStringLiteral("Přerušit"), this))
{
    setWindowTitle(QStringLiteral("Informace"));
    // Only "Přerušit" takes input while a run goes on: nothing may start a second run
    // meanwhile, since the page setup and the printer selection are process-wide.
    setWindowModality(Qt::ApplicationModal);
    QFont bold(QStringLiteral("Sans Serif"));
    bold.setStyleHint(QFont::SansSerif);
    bold.setPixelSize(13);
    bold.setBold(true);
    setFont(bold);

    LabelText->setAlignment(Qt::AlignCenter);
    LabelText->setMinimumWidth(320);
    connect(Button1, &QPushButton::clicked, this, &TFormInfo::Button1Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(12);
    layout->addWidget(LabelText);
    layout->addLayout(buttons);
}

void TFormInfo::ShowProgress(int number)
{
    showText(QStringLiteral("Připravuji tisk položky číslo: ") + QString::number(number));
}

void TFormInfo::ShowSending()
{
    Button1->setEnabled(false);
    showText(QStringLiteral("Odesílám data do tiskárny ..."));
}

void TFormInfo::reject() {}

void TFormInfo::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void TFormInfo::Button1Click()
{
    StopRequested = true;
}

void TFormInfo::showText(const QString &text)
{
    // Painted when the run next processes events, not at once: a paint of its own
    // for every record would slow the run down.
    LabelText->setText(text);
    if (!isVisible())
        show();
}
