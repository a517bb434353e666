#include "report/engine/page/Zoom.h"

const std::array<float, 11> ZoomSteps = {0.32f, 0.4f, 0.5f, 0.64f, 0.75f, 0.83f,
                                         1.0f,  1.2f, 1.5f, 2.0f,  3.0f};

void GetZoomNames(QStringList &list)
{
    for (const char *name :
         {"32 %", "40 %", "50 %", "64 %", "75 %", "83 %", "100 %", "120 %", "150 %", "200 %", "300 %"})
        list << QString::fromLatin1(name);
}

int ZoomIndexOfPercent(int percent)
{
    // The steps are summed exactly (in double), not rounded back to 32 bits: 45 % lies
    // below 0.4f + 0.5f only that way.
    const double half = percent / 50.0;
    for (std::size_t i = 0; i + 1 < ZoomSteps.size(); ++i)
        if (half < double(ZoomSteps[i]) + double(ZoomSteps[i + 1]))
            return int(i);
    return 10;
}
