#pragma once
// The drawing pass: reads a text again and draws the lines of its layout as
// runs of characters with explicit advances taken from the recorded positions,
// so that the drawing at any scale matches the layout exactly.

#include "platform/gfx/DrawingTools.h"
#include "platform/gfx/RecordingCanvas.h"
#include "report/engine/page/TRect.h"
#include "report/engine/rtf/TRadky.h"

#include <QStringView>

// Draws lines First..Last of the layout `Lines` of `Text` into `Rect` (device
// units). Positions are scaled by ScaleX and ScaleY, font sizes by FontScale.
void DrawTextLines(plat::RecordingCanvas &Canvas, const TRect &Rect, QStringView Text, int Last, int First,
                   const TRadky &Lines, double LineHeight, double CharWidth, double FontScale, double ScaleY,
                   double ScaleX, int Alignment, const plat::Font &Font, bool IsRtf);
// Lays out, fits and draws in one; Rect in 1/100 inch. The first line that does
// not fit is drawn too, so that a box lower than its first line still shows it.
void DrawTextBox(plat::RecordingCanvas &Canvas, const TRect &Rect, QStringView Text, bool Multi,
                 double LineHeight, double CharWidth, double FontScale, double ScaleY, double ScaleX,
                 int Alignment, const plat::Font &Font, bool IsRtf);
// The designer's painting: a wrapped text at scale 1.
void DrawMemoBox(plat::RecordingCanvas &Canvas, const TRect &Rect, QStringView Text, double LineHeight,
                 double CharWidth, int Alignment, const plat::Font &Font, bool IsRtf);
