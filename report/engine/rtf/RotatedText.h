#pragma once
// One line of text turned by an angle, centred in its box.

#include "platform/gfx/DrawingTools.h"
#include "platform/gfx/RecordingCanvas.h"
#include "report/engine/page/TRect.h"

#include <QStringView>

// Draws at most the first 256 characters of Text rotated by Angle whole degrees
// counter-clockwise, centred in Rect (1/100 inch scaled by ScaleX and ScaleY)
// and clipped to it; the font's size is multiplied by FontScale.
void DrawRotatedText(plat::RecordingCanvas &Canvas, const TRect &Rect, QStringView Text, double Angle,
                     double FontScale, double ScaleY, double ScaleX, const plat::Font &Font);
