/*
 * Shows one small "please wait" window and takes it away again. A single process-wide pointer
 * holds it: ShowFormLogo() makes or reuses the window and paints it at once, HideFormLogo()
 * deletes it and clears the pointer. NoticeGuard ties that pair to an object's lifetime, so the
 * window also goes when its holder leaves early.
 */
#include "report/designer/TFormLogo.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <qdrawutil.h>

namespace
{

constexpr int kWidth = 250;
constexpr int kHeight = 96;
constexpr int kBevel = 2;
constexpr int kBorder = 3;
constexpr int kPictureSize = 32;

QPointer<TFormLogo> &shownNotice()
{
    // A QPointer turns null by itself when the widget is destroyed elsewhere, so the null tests in
    // the functions below stay true.
    static QPointer<TFormLogo> notice;
    return notice;
}

// A sheet with a band of elements: the designer's own picture.
void drawPicture(QPainter &painter, const QRect &box)
{
    painter.fillRect(box.adjusted(4, 0, -4, 0), Qt::white);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(box.adjusted(4, 0, -5, -1));
    painter.fillRect(QRect(box.left() + 7, box.top() + 4, 18, 4), QColor(0, 0, 128));
    // For a box 32 high with its top at 0 the limit is 27, which gives three grey lines, at 12, 17
    // and 22.
    for (int y = box.top() + 12; y < box.bottom() - 4; y += 5)
        painter.fillRect(QRect(box.left() + 7, y, 18, 2), QColor(128, 128, 128));
}

// Hides the notice when the report component has the designer built.
class NoticeGuard : public QObject
{
public:
    NoticeGuard() { ShowFormLogo(); }
    ~NoticeGuard() override { HideFormLogo(); }
};

} // namespace

TFormLogo::TFormLogo()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(kWidth, kHeight);
    QFont bold(QStringLiteral("Sans Serif"), 8);
    bold.setStyleHint(QFont::SansSerif);
    bold.setBold(true);
    setFont(bold);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(kWidth / 2, kHeight / 2));
}

void TFormLogo::showEvent(QShowEvent *)
{
    m_painted = false;
}

void TFormLogo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // A raised panel: a single outer line, then the bevel.
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect bevel = rect().adjusted(1, 1, -1, -1);
    qDrawShadePanel(&painter, bevel, palette(), false, kBevel);
    const QRect inner =
        bevel.adjusted(kBevel + kBorder, kBevel + kBorder, -kBevel - kBorder, -kBevel - kBorder);
    const QRect picture(inner.left() + 4, inner.center().y() - kPictureSize / 2, kPictureSize, kPictureSize);
    drawPicture(painter, picture);
    // With the sizes above `inner` is 238 × 84 at (6, 6): the picture covers x 10 to 41 and the
    // text starts at 49, 194 wide.
    const QRect text(picture.right() + 8, inner.top(), inner.right() - picture.right() - 8, inner.height());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(text, Qt::AlignCenter, QStringLiteral("Čekejte prosím,\npřipravuji editační modul..."));
    m_painted = true;
}

void ShowFormLogo()
{
    QPointer<TFormLogo> &notice = shownNotice();
    if (!notice)
        notice = new TFormLogo;
    notice->show();
    notice->raise();
    // repaint() paints before it returns; update() would wait for an event loop that a long build
    // does not run.
    notice->repaint();
}

void HideFormLogo()
{
    QPointer<TFormLogo> &notice = shownNotice();
    if (!notice)
        return;
    notice->hide();
    delete notice.data();
    notice = nullptr;
}

TFormLogo *FormLogo()
{
    return shownNotice().data();
}

std::unique_ptr<QObject> ShowFormLogoUntilDestroyed()
{
    return std::make_unique<NoticeGuard>();
}
