#include "codelists/PaintingWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace kertu
{

void waitPainting(int milliseconds)
{
    if (milliseconds <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace kertu
