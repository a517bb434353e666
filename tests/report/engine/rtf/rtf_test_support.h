#pragma once
// A measuring canvas like the engine's (1/100-inch units) and short calls of
// the layout pass for metric-free fixtures: a set character width decides every
// position, so no font does.

#include "report/engine/page/TMirelCanvas.h"
#include "report/engine/rtf/RtfLayout.h"
#include "report/engine/rtf/RtfReader.h"

#include <QString>

namespace rtftest
{

inline plat::Font elementFont()
{
    plat::Font font;
    font.name = QStringLiteral("DejaVu Sans");
    font.size = 10;
    return font;
}

struct MeasuringCanvas {
    plat::Recording recording{1000, 1000};
    TMirelCanvas canvas{recording, 0, 100};
};

struct LayoutCase {
    QString text;
    int width = 60; // 1/100 inch
    bool rtf = false;
    bool wrap = true;
    int alignment = taLeft;
    double charWidth = 10;
    double lineHeight = 0;
    int left = 0;
};

inline TRadky layout(const LayoutCase &c)
{
    MeasuringCanvas measuring;
    TRadky lines;
    LayoutText(measuring.canvas, TRect{c.left, 0, c.left + c.width, 100}, c.text, lines, elementFont(),
               {c.wrap, c.lineHeight, c.charWidth, c.alignment, c.rtf});
    return lines;
}

} // namespace rtftest
