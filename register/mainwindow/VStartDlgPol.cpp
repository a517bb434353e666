/*
 * Composes a start-up picture from a bitmap, two texts and an optional version line, and shows it
 * centred in a frameless window on top of the others. Show paints the window before it returns, so
 * it is visible while the caller goes on working. Closing comes either from a timer set in Show or
 * from Close, depending on m_autoZmiz, and both end in closeWindow.
 */
#include "register/mainwindow/VStartDlgPol.h"

#include "platform/os/ExecutableInfo.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <qdrawutil.h>

namespace dunra
{
namespace
{

constexpr int kFrameWidth = 2;
// Fonts are given in points as on the original 96 dpi screens.
constexpr int kDotsPerMeter96Dpi = 3780;

QFont tahoma(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"), pointSize, bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void drawText(QPainter &painter, const QFont &font, const QColor &color, int x, int y, const QString &text)
{
    if (text.isEmpty())
        return;
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetrics metrics(font, painter.device());
    // An x of 0 means right-aligned with a margin of 20: on a picture 480 wide, a text of 200
    // starts at 260.
    if (x == 0)
        x = painter.device()->width() - metrics.horizontalAdvance(text) - 20;
    // y is the top of the text but QPainter wants the baseline, hence the ascent.
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

class StartWindow : public QWidget
{
public:
    StartWindow(QImage picture, TStartDialogPol::TBevelStyle frame)
        : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
          m_picture(std::move(picture)), m_frame(frame)
    {
        // The border counts on both sides: a framed picture of 480 by 300 needs a window of 484 by
        // 304.
        const int border = m_frame == TStartDialogPol::TBevelStyle::None ? 0 : kFrameWidth;
        setFixedSize(m_picture.width() + 2 * border, m_picture.height() + 2 * border);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_frame == TStartDialogPol::TBevelStyle::None) {
            painter.drawImage(0, 0, m_picture);
            return;
        }
        qDrawShadePanel(&painter, rect(), palette(), m_frame == TStartDialogPol::TBevelStyle::Lowered,
                        kFrameWidth);
        painter.drawImage(kFrameWidth, kFrameWidth, m_picture);
    }

private:
    QImage m_picture;
    TStartDialogPol::TBevelStyle m_frame;
};

} // namespace

QString startDialogVersionText()
{
    return QStringLiteral("Verze") + plat::versionText(plat::executableVersion());
}

TStartDialogPol::TStartDialogPol(QObject *owner) : QObject(owner) {}

TStartDialogPol::~TStartDialogPol() = default;

QImage TStartDialogPol::composedPicture() const
{
    QImage picture = m_bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Fixes the size of the texts whatever the screen's resolution: 25 points come out at about 33
    // pixels. The bitmap itself is unchanged, as this is a converted copy.
    picture.setDotsPerMeterX(kDotsPerMeter96Dpi);
    picture.setDotsPerMeterY(kDotsPerMeter96Dpi);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawText(painter, tahoma(25, true), m_text1Color, m_text1x, m_text1y, m_text1);
    drawText(painter, tahoma(15, false), m_text2Color, m_text2x, m_text2y, m_text2);
    if (m_vypisverze)
        drawText(painter, tahoma(7, false), m_text1Color, 12, 10, startDialogVersionText());
    return picture;
}

void TStartDialogPol::Show()
{
    m_window = std::make_unique<StartWindow>(composedPicture(), m_ramecek);
    QWidget *window = m_window.get();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->show();
    // Paints at once instead of waiting for the event loop; the call after it handles pending
    // window events but holds back clicks and keys.
    window->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Ready for input is when the event loop next runs.
    if (m_autoZmiz)
        QTimer::singleShot(0, this, &TStartDialogPol::closeWindow);
}

void TStartDialogPol::Close()
{
    // With automatic closing this does nothing, and the timer from Show takes the window down.
    if (!m_autoZmiz)
        closeWindow();
}

void TStartDialogPol::closeWindow()
{
    // The handler runs while the window still exists.
    if (m_onClose)
        m_onClose(*this);
    m_window.reset();
    // Deletion is deferred because this object's own method is still running, perhaps called from
    // Close; the object goes once the event loop runs again.
    if (m_freeOnClose)
        deleteLater();
}

} // namespace dunra
