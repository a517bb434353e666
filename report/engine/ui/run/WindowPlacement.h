#pragma once
// Where a report's window (preview, designer) opens: a rectangle when one is given,
// then a position rule and a window state.

#include <QRect>

class QWidget;

enum class TFormPosition { Designed, ScreenCenter, MainFormCenter };

struct TWindowPlacement {
    QRect Rect; // empty: the window's own size and place
    TFormPosition Position = TFormPosition::Designed;
    Qt::WindowState WindowState = Qt::WindowMaximized;
};

void PlaceWindow(QWidget &window, const TWindowPlacement &placement);
