/*
 * Turns a pattern's element codes into polygons by laying them side by side from x = 0 and turning
 * each corner about the rectangle's top-left. widthClasses fixes the four widths once per barcode,
 * elementOf picks from them for each code, and place does the turning and rounding. A pattern that
 * failed to build has no elements, so it yields no shapes though its text is still passed on.
 */
#include "report/engine/barcode/BarcodeLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace barcode
{
namespace
{

struct Element {
    int width;
    bool bar;
    bool isShort;
};

Element elementOf(char code, const std::array<int, 4> &classes)
{
    // Codes 0 to 3 are spaces and 5 to 8 full bars of the four width classes, so '6' is a bar of
    // classes[1]. A code that no test matches ends as a short bar of the widest class.
    if (code >= '0' && code <= '3')
        return {classes[code - '0'], false, false};
    if (code >= '5' && code <= '8')
        return {classes[code - '5'], true, false};
    if (code == '9' || code == 'A')
        return {classes[0], true, true};
    if (code >= 'B' && code <= 'D')
        return {classes[code - 'B' + 1], true, true};
    return {classes[3], true, true};
}

// Whole quarter turns are exact, so their corners need no rounding luck.
struct Turn {
    double cos;
    double sin;
};

Turn turnOf(int rotation)
{
    // The remainder of a negative angle is negative, so a turn is added before the second
    // remainder: -90 becomes 270.
    const int degrees = (rotation % 360 + 360) % 360;
    switch (degrees) {
    case 0:
        return {1, 0};
    case 90:
        return {0, 1};
    case 180:
        return {-1, 0};
    case 270:
        return {0, -1};
    default:
        const double a = degrees * std::numbers::pi / 180;
        return {std::cos(a), std::sin(a)};
    }
}

// Device coordinates far beyond any page are held at the int range instead of overflowing.
int toDevice(double value)
{
    // At half the int range, the difference between two held coordinates still fits an int.
    constexpr double limit = std::numeric_limits<int>::max() / 2;
    return int(std::clamp(value, -limit, limit));
}

QPoint place(double x, double y, const Turn &turn, const QPoint &origin)
{
    // Rounding comes before the origin is added, so a barcode keeps its shape wherever it stands:
    // 2.5 at origin 1 gives 3, while rounding the sum 3.5 would give 4. A quarter turn takes (10,
    // 0) to (0, -10), which is upwards on the device.
    const double turnedX = std::nearbyint(x * turn.cos + y * turn.sin);
    const double turnedY = std::nearbyint(-x * turn.sin + y * turn.cos);
    return {toDevice(turnedX + origin.x()), toDevice(turnedY + origin.y())};
}

} // namespace

std::array<int, 4> widthClasses(int symbology, int moduleWidth)
{
    const int module = std::clamp(moduleWidth, 1, 49);
    const double ratio = symbology == Matrix2of5 ? 2.25 : 2.0;
    // Module 3 in 2/5 matrix gives 6.75, rounded to 7, and the widths 3, 7, 10 and 14; the third
    // is cut down from 10.5.
    const int narrow = int(std::nearbyint(module * ratio));
    return {module, narrow, narrow * 3 / 2, narrow * 2};
}

Layout layOut(const Pattern &pattern, int symbology, const QRect &rect, int moduleWidth, int rotation,
              bool showText)
{
    const std::array<int, 4> classes = widthClasses(symbology, moduleWidth);
    const Turn turn = turnOf(rotation);
    const QPoint origin = rect.topLeft();
    const double height = rect.height();
    // The product is divided as whole numbers: a height of 52 gives a short bar of 20 that starts
    // at 32.
    const double shortTop = height - rect.height() * 2 / 5;

    Layout layout;
    layout.shapes.reserve(pattern.elements.size());
    for (const char code : pattern.elements) {
        const Element element = elementOf(code, classes);
        const double left = double(layout.width);
        // The right corner is the element's last unit, so widths 2 and 3 span 0 to 1 and 2 to 4.
        const double right = left + element.width - 1;
        const double top = element.isShort ? shortTop : 0;
        Shape shape;
        shape.bar = element.bar;
        shape.corners << place(left, top, turn, origin) << place(left, height, turn, origin)
                      << place(right, height, turn, origin) << place(right, top, turn, origin);
        layout.shapes.push_back(std::move(shape));
        layout.width += element.width;
    }
    layout.showText = showText;
    layout.text = pattern.text;
    layout.textTopLeft = origin;
    layout.textPointSize = 3 * classes[0];
    return layout;
}

} // namespace barcode
