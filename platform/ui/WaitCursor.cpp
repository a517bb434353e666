#include "platform/ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace plat
{

WaitCursor::WaitCursor(Qt::CursorShape shape)
{
    QGuiApplication::setOverrideCursor(QCursor(shape));
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace plat
