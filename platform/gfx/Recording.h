#pragma once
// A recorded drawing (a page metafile): the drawing operations of one page or
// element in logical units, with every pen, brush and font resolved at recording
// time, so that a replay draws the same at any size and on any device. A
// RecordingCanvas fills it; playRecording draws it into a QPainter.

#include "platform/gfx/DrawingTools.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat
{

// A font as it is drawn: the height is in the recording's logical units.
struct RecordedFont {
    QString name;
    int height = 0;
    int style = 0; // FontStyleBit values
    int charset = kDefaultCharset;
    bool fixedPitch = false;
    int escapement = 0; // tenths of a degree, counter-clockwise
    QRgb color = qRgb(0, 0, 0);
    bool operator==(const RecordedFont &) const = default;
};

enum class OpKind : std::uint8_t {
    SetPen,        // ref: pen
    SetBrush,      // ref: brush
    SetFont,       // ref: font
    SetBackground, // flag: opaque; ref: colour
    SetClip,       // a, b, c, d: left, top, right, bottom
    ClearClip,
    Line,      // a, b to c, d
    Rectangle, // a, b, c, d: left, top, right, bottom
    RoundRect, // as Rectangle; ref: a point holding the corner ellipse's width and height
    Ellipse,   // as Rectangle
    Polygon,   // a: point count; ref: first point
    Text,      // a, b: left end of the baseline; c: character count; ref: first character and advance
    Image,     // as Rectangle; ref: image
    Nested,    // as Rectangle; ref: nested recording
};

struct RecordedOp {
    OpKind kind;
    std::uint8_t flag = 0;
    std::int32_t a = 0, b = 0, c = 0, d = 0;
    std::uint32_t ref = 0;
};

class Recording
{
public:
    explicit Recording(int width = 0, int height = 0) : m_width(width), m_height(height) {}

    // The logical size that a replay maps onto its target rectangle.
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setSize(int width, int height);
    // Drops every operation and what they refer to; the size stays.
    void clear();

    std::size_t operationCount() const { return m_ops.size(); }
    // Memory that the operations and their data take.
    std::size_t byteSize() const;

    const std::vector<RecordedOp> &operations() const { return m_ops; }
    const std::vector<Pen> &pens() const { return m_pens; }
    const std::vector<Brush> &brushes() const { return m_brushes; }
    const std::vector<RecordedFont> &fonts() const { return m_fonts; }
    const std::vector<char16_t> &characters() const { return m_characters; }
    const std::vector<std::int32_t> &advances() const { return m_advances; }
    const std::vector<QPoint> &points() const { return m_points; }
    const std::vector<QImage> &images() const { return m_images; }
    const std::vector<std::shared_ptr<const Recording>> &recordings() const { return m_recordings; }

    // Used by the canvas; equal tools share one entry.
    void append(const RecordedOp &op) { m_ops.push_back(op); }
    std::uint32_t addPen(const Pen &pen);
    std::uint32_t addBrush(const Brush &brush);
    std::uint32_t addFont(const RecordedFont &font);
    // The index of the first of the characters; their advances have the same index.
    std::uint32_t addText(const char16_t *characters, const std::int32_t *advances, std::size_t count);
    std::uint32_t addPoints(const QPoint *points, std::size_t count);
    std::uint32_t addImage(const QImage &image);
    std::uint32_t addRecording(std::shared_ptr<const Recording> recording);

private:
    int m_width;
    int m_height;
    std::vector<RecordedOp> m_ops;
    std::vector<Pen> m_pens;
    std::vector<Brush> m_brushes;
    std::vector<RecordedFont> m_fonts;
    std::vector<char16_t> m_characters;
    std::vector<std::int32_t> m_advances;
    std::vector<QPoint> m_points;
    std::vector<QImage> m_images;
    std::vector<std::shared_ptr<const Recording>> m_recordings;
};

} // namespace plat
