#include "codelists/aktudbf2.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace kertu
{

TForm2::TForm2(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setWindowTitle(QStringLiteral("                   Aktualizace číselníků"));
    setModal(false);
    resize(320, 90);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    setPalette(background);
    setAutoFillBackground(true);

    m_label1 = new QLabel(QStringLiteral("Aktualizuji"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignCenter);
    QFont font = m_label1->font();
    font.setItalic(true);
    font.setPointSize(font.pointSize() + 4);
    m_label1->setFont(font);
    QPalette text = m_label1->palette();
    text.setColor(QPalette::WindowText, Qt::white);
    m_label1->setPalette(text);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_label1);
}

void TForm2::showEvent(QShowEvent *event)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

} // namespace kertu
