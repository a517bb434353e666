#pragma once
// The mouse over an element reaches its band: a test sends the events to
// `element->Band()` at the band point of a point given from the element's top-left.

#include "report/designer/TSesPrvek.h"

#include <QPoint>

inline QPoint onElement(const TSesPrvek *element, QPoint local)
{
    return element->PixelRect().topLeft() + local;
}
