#include "platform/gfx/FontMetrics.h"

#include "platform/gfx/QtFont.h"

#include <QHash>
#include <QRawFont>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace plat
{

namespace
{

// Widths are taken at this size and scaled linearly (the outlines are unhinted).
constexpr double kReferenceSize = 1000.0;
// Latin-1 and Latin Extended-A hold every Czech letter: a flat table for them.
constexpr char16_t kFlatTableSize = 0x180;

} // namespace

class FaceMetrics
{
public:
    FaceMetrics(const QString &name, int styleBits, bool fixedPitch)
        : m_font(rawFont(name, styleBits, fixedPitch, kReferenceSize))
    {
        m_flat.fill(-1.0f);
        m_ascent = m_font.ascent() / kReferenceSize;
        m_descent = m_font.descent() / kReferenceSize;
    }

    // Width per unit of character height.
    double width(char16_t ch)
    {
        if (ch < kFlatTableSize) {
            float &slot = m_flat[ch];
            if (slot < 0)
                slot = float(measure(ch));
            return slot;
        }
        const auto found = m_other.constFind(ch);
        if (found != m_other.constEnd())
            return *found;
        const double w = measure(ch);
        m_other.insert(ch, w);
        return w;
    }

    double ascent() const { return m_ascent; }
    double descent() const { return m_descent; }

private:
    double measure(char16_t ch) const
    {
        const QChar qch(ch);
        quint32 glyph = 0;
        int count = 1;
        if (!m_font.glyphIndexesForChars(&qch, 1, &glyph, &count) || count != 1)
            return 0.0;
        QPointF advance;
        if (!m_font.advancesForGlyphIndexes(&glyph, &advance, 1,
                                            QRawFont::SeparateAdvances | QRawFont::UseDesignMetrics))
            return 0.0;
        return advance.x() / kReferenceSize;
    }

    QRawFont m_font;
    std::array<float, kFlatTableSize> m_flat;
    QHash<char16_t, double> m_other;
    double m_ascent = 0;
    double m_descent = 0;
};

namespace
{

std::shared_ptr<FaceMetrics> faceMetrics(const QString &name, int styleBits, bool fixedPitch)
{
    // Underline and strike-out do not change a glyph.
    const int shapeBits = styleBits & (fsBold | fsItalic);
    using Key = std::tuple<QString, int, bool>;
    thread_local std::map<Key, std::shared_ptr<FaceMetrics>> faces;
    Key key{name.toCaseFolded(), shapeBits, fixedPitch};
    auto found = faces.find(key);
    if (found == faces.end())
        found =
            faces.emplace(std::move(key), std::make_shared<FaceMetrics>(name, shapeBits, fixedPitch)).first;
    return found->second;
}

int roundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

} // namespace

FontMetrics::FontMetrics(const Font &font)
    : FontMetrics(font.name, font.style, font.fixedPitch, font.height())
{
}

FontMetrics::FontMetrics(const QString &name, int styleBits, bool fixedPitch, int height)
    : m_face(faceMetrics(name, styleBits, fixedPitch)), m_height(height)
{
}

double FontMetrics::exactCharWidth(char16_t ch) const
{
    return m_face->width(ch) * m_height;
}

int FontMetrics::charWidth(char16_t ch) const
{
    return roundHalfEven(exactCharWidth(ch));
}

int FontMetrics::textWidth(QStringView text) const
{
    double sum = 0;
    for (QChar ch : text)
        sum += m_face->width(ch.unicode());
    return roundHalfEven(sum * m_height);
}

int FontMetrics::textHeight() const
{
    return roundHalfEven((m_face->ascent() + m_face->descent()) * m_height);
}

int FontMetrics::ascent() const
{
    return roundHalfEven(m_face->ascent() * m_height);
}

int FontMetrics::descent() const
{
    return roundHalfEven(m_face->descent() * m_height);
}

} // namespace plat
