#pragma once
// Arbitrary bytes through the layout and drawing passes, as RTF and as plain
// text: the entry that the fuzz target and the replay of its inputs share.

#include "platform/text/cp1250.h"
#include "report/engine/page/TMirelCanvas.h"
#include "report/engine/rtf/RtfDrawing.h"
#include "report/engine/rtf/RtfLayout.h"
#include "report/engine/rtf/RtfReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rtftest
{

inline void layOutAndDrawBytes(const std::uint8_t *data, std::size_t size)
{
    const QString text = plat::fromCp1250(std::string_view(reinterpret_cast<const char *>(data), size));
    // The first byte picks the box and the alignment, so inputs reach every branch.
    const int width = size > 0 ? 1 + data[0] : 60;
    const int alignment = width % 4;
    plat::Font font;
    font.name = QStringLiteral("DejaVu Sans");
    for (bool rtf : {true, false}) {
        plat::Recording page(6000, 6000);
        TMirelCanvas canvas(page, 0, 100);
        TRadky lines;
        LayoutText(canvas, TRect{0, 0, width, 1000}, text, lines, font,
                   {.Wrap = true,
                    .LineHeight = 0,
                    .CharWidth = width % 3 == 0 ? 7.0 : 0.0,
                    .Alignment = alignment,
                    .IsRtf = rtf});
        DrawTextLines(canvas, TRect{0, 0, width * 6, 6000}, text, lines.Count(), 0, lines, 0, 0, 6, 6, 6,
                      alignment, font, rtf);
        DrawTextBox(canvas, TRect{0, 0, width, 50}, text, false, 0, 0, 6, 6, 6, alignment, font, rtf);
    }
}

} // namespace rtftest
