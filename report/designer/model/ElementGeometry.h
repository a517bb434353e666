#pragma once
// How the design-time controls move and size an element: the rules of a mouse drag
// on its grips, of moving and sizing by a delta, and the conversion between
// template units (1/100 inch) and screen pixels at a zoom factor.

// An element's rectangle in template units.
struct TElementRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const TElementRect &) const = default;
};

// No element is made smaller than this by dragging, moving or sizing.
inline constexpr int kMinElementSize = 3;

// The grips of an element: 0 its body, 1-8 the squares top-left, top middle,
// top-right, left middle, right middle, bottom-left, bottom middle, bottom-right.
// The rectangle after one drag step of (dX, dY) units on `grip`: `current` is the
// element now, `atPress` the element when the drag began. The result keeps the
// minimum size and, for the edges the grip moves, stays inside the band.
TElementRect DragStep(int grip, int dX, int dY, const TElementRect &current, const TElementRect &atPress,
                      int bandWidth, int bandHeight);

// Moves by a delta rounded to whole units (halves to even), pulled back inside the
// band at the right and bottom, and never before 0: an element wider or taller than
// its band lies at its left or top edge.
TElementRect MoveRect(const TElementRect &r, float dX, float dY, int bandWidth, int bandHeight);
// Sizes by a delta rounded likewise, cut at the band's edges, at least the minimum;
// a place before 0 becomes 0.
TElementRect SizeRect(const TElementRect &r, float dW, float dH, int bandWidth, int bandHeight);

// Round(units * zoom), in what a widget can hold.
int ToPixels(double units, float zoom);
// Round(pixels / zoom).
int ToUnits(double pixels, float zoom);
// The grid step of a design without its own; a step below 1 is taken as this one.
inline constexpr int kDefaultRasterStep = 8;
double UsableGridStep(double step);
