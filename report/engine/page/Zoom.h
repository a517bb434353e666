#pragma once
// The eleven zoom steps that the preview and the designer share.

#include <QStringList>
#include <array>

// 32-bit factors, as the steps were always stored: the step boundaries depend on it.
extern const std::array<float, 11> ZoomSteps;

// "32 %" ... "300 %".
void GetZoomNames(QStringList &list);
// The first step i (0-9) for which percent / 100 lies below the midpoint between
// steps i and i + 1; 10 when there is none. At the midpoint the higher step wins.
int ZoomIndexOfPercent(int percent);
