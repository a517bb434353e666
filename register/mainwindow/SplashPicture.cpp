/*
 * Paints a 480 by 300 image in layers, each over the one before: sky and sun, four fields from far
 * to near, four ears of grain, then a thin border. The order of the calls is what gives depth,
 * since each field is filled down to the bottom edge and the later ones cover its lower part.
 */
#include "register/mainwindow/SplashPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace dunra
{
namespace
{

constexpr int kWidth = 480;
constexpr int kHeight = 300;

void drawSky(QPainter &painter)
{
    QLinearGradient sky(0, 0, 0, 150);
    sky.setColorAt(0, QColor(0x7d, 0xb4, 0xe6));
    sky.setColorAt(1, QColor(0xe4, 0xf1, 0xfb));
    painter.fillRect(QRect(0, 0, kWidth, 150), sky);

    QRadialGradient sun(QPointF(395, 48), 46);
    sun.setColorAt(0, QColor(0xff, 0xf6, 0xc8));
    sun.setColorAt(0.45, QColor(0xff, 0xe0, 0x70));
    // The outer stop keeps the colour and drops only the opacity, so the sun fades into the sky
    // without a visible rim.
    sun.setColorAt(1, QColor(0xff, 0xe0, 0x70, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sun);
    painter.drawEllipse(QPointF(395, 48), 46, 46);
}

// One band of field between two wavy edges, with crop rows drawn across it.
void drawField(QPainter &painter, double top, double bottom, double wave, double phase, const QColor &colour,
               const QColor &rowColour, double rowSlant)
{
    const auto edge = [&](double y0, double x) { return y0 + wave * std::sin(x / 70.0 + phase); };
    QPainterPath band;
    band.moveTo(0, edge(top, 0));
    // Steps of 8 land exactly on x = 480, so the wavy edge reaches the right side before the path
    // turns down.
    for (int x = 0; x <= kWidth; x += 8)
        band.lineTo(x, edge(top, x));
    // The fill ends at the picture's lower edge; the parameter bottom only shapes the rows.
    band.lineTo(kWidth, kHeight);
    band.lineTo(0, kHeight);
    band.closeSubpath();

    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(band);

    painter.save();
    painter.setClipPath(band);
    painter.setPen(QPen(rowColour, 1.2));
    // Higher bands get wider gaps, which makes them look nearer: a band of 38 gives about 7.2
    // pixels, one of 122 about 14.2.
    const double rowGap = 4 + (bottom - top) / 12;
    // Rows start up to a full width outside both sides so that slanted ones still fill the
    // corners; the clip cuts off the surplus.
    for (double x = -kWidth; x < 2 * kWidth; x += rowGap)
        painter.drawLine(QPointF(x, top - wave),
                         QPointF(x + rowSlant * (bottom - top + 2 * wave), bottom + wave));
    painter.restore();
}

// An ear of grain: a bent stem with pairs of grains along its top.
void drawEar(QPainter &painter, QPointF foot, double height, double lean)
{
    const QColor straw(0xc8, 0x96, 0x2e);
    const QPointF top(foot.x() + lean, foot.y() - height);
    QPainterPath stem;
    stem.moveTo(foot);
    stem.quadTo(QPointF(foot.x() + lean * 0.2, foot.y() - height * 0.6), top);
    painter.setPen(QPen(straw.darker(115), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(stem);

    const double earLength = height * 0.38;
    // Unit vector along the last quarter of the stem, so the ear follows the bend; the stem must
    // have a length, or this divides by zero.
    const QPointF direction =
        (top - stem.pointAtPercent(0.75)) / QLineF(stem.pointAtPercent(0.75), top).length();
    const double angle = std::atan2(direction.y(), direction.x()) * 180 / M_PI;
    painter.setPen(QPen(straw.darker(135), 0.8));
    for (int grain = 0; grain < 7; ++grain) {
        // Grain 0 sits at the tip and the others step down the stem: a height of 120 gives an ear
        // of 45.6 and steps of about 6.5.
        const QPointF centre = top - direction * (earLength * grain / 7.0);
        for (int side : {-1, 1}) {
            painter.save();
            painter.translate(centre);
            painter.rotate(angle + side * 28);
            QLinearGradient shine(0, -3, 0, 3);
            shine.setColorAt(0, QColor(0xf2, 0xcf, 0x68));
            shine.setColorAt(1, straw);
            painter.setBrush(shine);
            painter.drawEllipse(QRectF(-1, -2.6, 9, 5.2));
            painter.restore();
        }
    }
    painter.setPen(QPen(straw.darker(120), 0.7));
    painter.drawLine(top, top + direction * 16);
}

} // namespace

QImage registerSplashPicture()
{
    // The new image's pixels are uninitialised. The sky fills the top 150 rows and the first
    // field, starting no lower than 118, everything below.
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    drawSky(painter);

    // Far fields to near ones; the nearest, pale one carries the texts.
    drawField(painter, 112, 150, 6, 0.0, QColor(0x7f, 0xa9, 0x5a), QColor(0x6e, 0x97, 0x4b), 0.4);
    drawField(painter, 128, 175, 8, 1.7, QColor(0xd9, 0xbf, 0x5c), QColor(0xc9, 0xac, 0x48), -0.6);
    drawField(painter, 150, 200, 7, 3.1, QColor(0x9c, 0xc2, 0x6a), QColor(0x8a, 0xb1, 0x58), 0.9);
    drawField(painter, 178, 300, 5, 4.4, QColor(0xf6, 0xee, 0xd2), QColor(0xec, 0xe0, 0xb8), -1.4);

    drawEar(painter, QPointF(42, 292), 120, 10);
    drawEar(painter, QPointF(62, 296), 138, 24);
    drawEar(painter, QPointF(84, 294), 112, 34);
    drawEar(painter, QPointF(28, 298), 96, -6);

    painter.setPen(QPen(QColor(0x2f, 0x5f, 0xa8), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(0, 0, kWidth - 1, kHeight - 1));
    return picture;
}

} // namespace dunra
