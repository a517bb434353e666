/*
 * Applies a placement in order: rectangle, centring, window state. Centring needs the final size,
 * so it follows the rectangle.
 */
#include "report/engine/ui/run/WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

void PlaceWindow(QWidget &window, const TWindowPlacement &placement)
{
    if (!placement.Rect.isEmpty())
        window.setGeometry(placement.Rect);
    QRect around;
    if (placement.Position == TFormPosition::ScreenCenter && window.screen())
        around = window.screen()->availableGeometry();
    else if (placement.Position == TFormPosition::MainFormCenter && QApplication::activeWindow())
        around = QApplication::activeWindow()->frameGeometry();
    // In a 1920 by 1080 area at the origin, an 800 by 600 window moves to (560, 240).
    if (!around.isEmpty())
        window.move(around.center() - window.rect().center());
    window.setWindowState(placement.WindowState);
}
