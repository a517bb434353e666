#include "report/designer/model/ElementGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{

// The largest size a widget takes (QWIDGETSIZE_MAX), so no coordinate overflows.
constexpr double kMaxPixels = (1 << 24) - 1;

int clampToInt(double value)
{
    return int(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

int addClamped(int a, int b)
{
    return clampToInt(double(a) + double(b));
}

// A grip that moves the near edge: the far edge stays where the drag left it.
void keepNearEdge(int &pos, int &size)
{
    if (size < kMinElementSize) {
        pos = addClamped(pos, size - kMinElementSize);
        size = kMinElementSize;
    }
    if (pos < 0) {
        size = addClamped(size, pos);
        pos = 0;
    }
}

// A grip that moves the far edge: it stays inside the band.
void keepFarEdge(int pos, int &size, int limit)
{
    size = std::max(size, kMinElementSize);
    if (double(pos) + size > limit)
        size = clampToInt(double(limit) - pos);
}

} // namespace

TElementRect DragStep(int grip, int dX, int dY, const TElementRect &current, const TElementRect &atPress,
                      int bandWidth, int bandHeight)
{
    TElementRect r = current;
    const bool movesLeft = grip == 0 || grip == 1 || grip == 4 || grip == 6;
    const bool movesTop = grip >= 0 && grip <= 3;
    const bool leftEdge = grip == 1 || grip == 4 || grip == 6;
    const bool rightEdge = grip == 3 || grip == 5 || grip == 8;
    const bool topEdge = grip == 1 || grip == 2 || grip == 3;
    const bool bottomEdge = grip == 6 || grip == 7 || grip == 8;
    if (movesLeft)
        r.X = addClamped(r.X, dX);
    if (movesTop)
        r.Y = addClamped(r.Y, dY);
    if (leftEdge)
        r.Width = clampToInt(double(atPress.Width) + atPress.X - r.X);
    if (rightEdge)
        r.Width = addClamped(atPress.Width, dX);
    if (topEdge)
        r.Height = clampToInt(double(atPress.Height) + atPress.Y - r.Y);
    if (bottomEdge)
        r.Height = addClamped(atPress.Height, dY);

    if (grip == 0) {
        r.X = std::max(r.X, 0);
        r.Y = std::max(r.Y, 0);
    }
    if (leftEdge)
        keepNearEdge(r.X, r.Width);
    if (rightEdge)
        keepFarEdge(r.X, r.Width, bandWidth);
    if (topEdge)
        keepNearEdge(r.Y, r.Height);
    if (bottomEdge)
        keepFarEdge(r.Y, r.Height, bandHeight);
    return r;
}

TElementRect MoveRect(const TElementRect &r, float dX, float dY, int bandWidth, int bandHeight)
{
    TElementRect m = r;
    m.X = clampToInt(std::nearbyint(double(r.X) + dX));
    m.Y = clampToInt(std::nearbyint(double(r.Y) + dY));
    if (double(m.X) + m.Width > bandWidth)
        m.X = clampToInt(double(bandWidth) - m.Width);
    if (double(m.Y) + m.Height > bandHeight)
        m.Y = clampToInt(double(bandHeight) - m.Height);
    // Wider or taller than its band: it keeps to the band's left or top edge, where
    // it stays on the sheet and prints inside the margin.
    m.X = std::max(m.X, 0);
    m.Y = std::max(m.Y, 0);
    return m;
}

TElementRect SizeRect(const TElementRect &r, float dW, float dH, int bandWidth, int bandHeight)
{
    TElementRect s = r;
    s.X = std::max(r.X, 0);
    s.Y = std::max(r.Y, 0);
    s.Width = clampToInt(std::nearbyint(double(r.Width) + dW));
    s.Height = clampToInt(std::nearbyint(double(r.Height) + dH));
    if (double(s.X) + s.Width > bandWidth)
        s.Width = clampToInt(double(bandWidth) - s.X);
    if (double(s.Y) + s.Height > bandHeight)
        s.Height = clampToInt(double(bandHeight) - s.Y);
    // An element lying beyond its band's edge (dragged there) keeps the smallest size.
    s.Width = std::max(s.Width, kMinElementSize);
    s.Height = std::max(s.Height, kMinElementSize);
    return s;
}

int ToPixels(double units, float zoom)
{
    return int(std::clamp(std::nearbyint(units * double(zoom)), -kMaxPixels, kMaxPixels));
}

int ToUnits(double pixels, float zoom)
{
    if (!(zoom > 0))
        return clampToInt(std::nearbyint(pixels));
    return clampToInt(std::nearbyint(pixels / double(zoom)));
}

double UsableGridStep(double step)
{
    return step < 1 ? double(kDefaultRasterStep) : step;
}
