#pragma once
// The layout pass: breaks a plain or RTF text into lines for a box and records
// the x position of every character, in layout units of 1/7200 inch (the
// measuring canvas has 1/100-inch units and the font is enlarged 72 times).

#include "platform/gfx/DrawingTools.h"
#include "platform/gfx/RecordingCanvas.h"
#include "report/engine/page/TRect.h"
#include "report/engine/rtf/TRadky.h"

#include <QStringView>

// How a text is laid out in its box. Wrap breaks lines at blanks; without it
// only the first line is laid out. LineHeight and CharWidth (1/100 inch, 0 for
// none) fix the line pitch and the character pitch. Alignment is a
// TextAlignment value. IsRtf reads the text as RTF, otherwise as plain text.
struct TextLayoutStyle {
    bool Wrap = true;
    double LineHeight = 0;
    double CharWidth = 0;
    int Alignment = 0;
    bool IsRtf = false;
};

// Lays out `Text` into `Lines` (emptied first) for the width of `Rect` (1/100 inch).
void LayoutText(plat::RecordingCanvas &Canvas, const TRect &Rect, QStringView Text, TRadky &Lines,
                const plat::Font &Font, const TextLayoutStyle &Style);
// As LayoutText, measuring with the font at MeasuringScale times its size (72 there).
void LayoutTextAtScale(plat::RecordingCanvas &Canvas, const TRect &Rect, QStringView Text, TRadky &Lines,
                       const plat::Font &Font, const TextLayoutStyle &Style, int MeasuringScale);
// LayoutText, keeping only the lines that fit the height of Rect, and always the first.
void LayoutTextFit(plat::RecordingCanvas &Canvas, const TRect &Rect, QStringView Text, TRadky &Lines,
                   const plat::Font &Font, const TextLayoutStyle &Style);
