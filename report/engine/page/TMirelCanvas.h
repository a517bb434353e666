#pragma once
// The canvas through which every page and element is drawn: it records into a
// page recording and keeps the font's pixels per inch at a fixed resolution, so
// that a size in points gives the same height on a 1/100-inch page whatever the
// screen. Pages pass 100; a paint box passes 100 times its zoom.

#include "platform/gfx/RecordingCanvas.h"

class TMirelCanvas : public plat::RecordingCanvas
{
public:
    // The reference device (0 = the screen) is kept for callers; recordings do not
    // depend on it.
    TMirelCanvas(plat::Recording &metafile, int referenceDevice, int resolution,
                 EventProcessing events = EventProcessing::Allowed);

    int Resolution() const { return m_resolution; }
    // Puts the font at the fixed resolution, keeping its size in points.
    void FixFontResolution();

protected:
    void changing() override;

private:
    int m_resolution;
};
