#pragma once
// What a design-time element shows: the element drawn as it prints, recorded once
// so that repainting replays it.

#include "platform/gfx/Recording.h"

#include <memory>

class TSiReportElement;

// Elements narrower or lower than this, or larger than a recording holds, show only
// their selection marks.
inline constexpr int kMinDrawnSize = 2;
inline constexpr int kMaxDrawnSize = 1000000;

// The element drawn into a recording that a replay maps onto its control, sized
// Round(Width x zoom) x Round(Height x zoom) pixels. Texts, pictures and barcodes are
// laid out in template units, so they look the same at every zoom; lines and shapes
// are drawn at the zoom, so a pen is Round((PenWidth - 1) x zoom) + 1 pixels wide and
// a rounded corner Round(40 x zoom), at most half the height. Null when the element
// shows nothing.
std::shared_ptr<const plat::Recording> RecordElement(TSiReportElement &element, float zoom);

// Whether everything the recording draws lies inside its own rectangle, so that a
// replay needs no clip: only upright text runs with room around their cells
// qualify; shapes, pictures and turned text may reach past the edges.
bool DrawsInside(const plat::Recording &recording);
