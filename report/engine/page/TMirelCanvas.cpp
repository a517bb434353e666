#include "report/engine/page/TMirelCanvas.h"

TMirelCanvas::TMirelCanvas(plat::Recording &metafile, int /*referenceDevice*/, int resolution,
                           EventProcessing events)
    : RecordingCanvas(metafile, events), m_resolution(resolution)
{
    FixFontResolution();
}

void TMirelCanvas::FixFontResolution()
{
    // The size in points stays; the height follows from the new resolution.
    if (font().pixelsPerInch != m_resolution)
        font().pixelsPerInch = m_resolution;
}

void TMirelCanvas::changing()
{
    RecordingCanvas::changing();
    FixFontResolution();
}
