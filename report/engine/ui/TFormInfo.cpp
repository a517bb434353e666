#include "report/engine/ui/TFormInfo.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <utility>

namespace
{

const QString kProgressText = QStringLiteral("Připravuji tisk položky číslo: ");
const QString kSendingText = QStringLiteral("Odesílám data do tiskárny ...");

} // namespace

TFormInfo::TFormInfo(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), LabelTitle(new QLabel(this)),
      LabelText(new QLabel(this)), Button1(new QPushButton(QStringLiteral("Přerušit"), this))
{
    // Window managers may add their buttons to any title bar they draw (some ignore
    // the hints that ask them not to), so the box draws its own title and border.
    setWindowTitle(QStringLiteral("Informace"));
    // Only "Přerušit" takes input while a run goes on: nothing may start a second run
    // meanwhile, since the page setup and the printer selection are process-wide.
    setWindowModality(Qt::ApplicationModal);
    QFont bold(QStringLiteral("Sans Serif"));
    bold.setStyleHint(QFont::SansSerif);
    bold.setPixelSize(13);
    bold.setBold(true);
    setFont(bold);

    // Room for the longest text the box can show, fixed, so that a new text is only
    // painted, never laid out.
    const QFontMetrics metrics(bold);
    const int longest =
        std::max(metrics.horizontalAdvance(kProgressText + QString::number(std::numeric_limits<int>::min())),
                 metrics.horizontalAdvance(kSendingText));
    LabelText->setAlignment(Qt::AlignCenter);
    LabelText->setFixedSize(std::max(320, longest + 8), metrics.height() + 4);
    connect(Button1, &QPushButton::clicked, this, &TFormInfo::Button1Click);

    m_delayed.setSingleShot(true);
    connect(&m_delayed, &QTimer::timeout, this, [this] { showNow(std::exchange(m_pending, QString())); });

    LabelTitle->setText(windowTitle());
    LabelTitle->setAutoFillBackground(true);
    LabelTitle->setBackgroundRole(QPalette::Highlight);
    LabelTitle->setForegroundRole(QPalette::HighlightedText);
    LabelTitle->setContentsMargins(6, 3, 6, 3);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addStretch();
    auto *content = new QVBoxLayout;
    content->setContentsMargins(16, 16, 16, 12);
    content->setSpacing(12);
    content->addWidget(LabelText);
    content->addLayout(buttons);
    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    auto *inFrame = new QVBoxLayout(frame);
    inFrame->setContentsMargins(2, 2, 2, 2);
    inFrame->setSpacing(0);
    inFrame->addWidget(LabelTitle);
    inFrame->addLayout(content);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
}

void TFormInfo::ShowProgress(int number)
{
    showSoon(kProgressText + QString::number(number));
}

void TFormInfo::ShowSending()
{
    Button1->setEnabled(false);
    showNow(kSendingText);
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

void TFormInfo::showNow(const QString &text)
{
    m_delayed.stop();
    // Painted when the run next processes events, not at once: a paint of its own
    // would wait for the window system every time.
    LabelText->setText(text);
    m_shown.start();
    if (!isVisible())
        show();
}

void TFormInfo::showSoon(const QString &text)
{
    if (!isVisible() || !m_shown.isValid() || m_shown.elapsed() >= kRepaintInterval) {
        showNow(text);
        return;
    }
    m_pending = text;
    if (!m_delayed.isActive())
        m_delayed.start(int(kRepaintInterval - m_shown.elapsed()));
}
