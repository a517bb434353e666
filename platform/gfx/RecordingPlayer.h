#pragma once
// Replays a Recording into any QPainter: the recording's logical size is mapped
// onto a target rectangle of the painter. Pens keep at least one device pixel, so
// thin lines stay visible at any zoom; text is drawn glyph by glyph at the
// recorded advances, so it lands where the layout put it at every resolution.
// A replay never lets window events run: it may happen in a paint event.

#include "platform/gfx/Recording.h"

#include <QPainter>
#include <QRectF>

namespace plat
{

void playRecording(QPainter &painter, const QRectF &target, const Recording &recording);

} // namespace plat
