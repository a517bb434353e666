#include "platform/gfx/FontMetrics.h"

#include "platform/gfx/QtFont.h"

#include <QHash>
#include <QRawFont>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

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

// The typefaces this thread measured last, the most recent first. A text names
// few faces and keeps to them, so the search from the front ends at once; any
// number of distinct names (an RTF text may name anything) keeps at most
// kCachedTypefaces of them. A face in use outlives its place in the list.
class FaceCache
{
public:
    std::shared_ptr<FaceMetrics> face(const QString &name, int shapeBits, bool fixedPitch)
    {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->shapeBits == shapeBits && it->fixedPitch == fixedPitch &&
                it->name.compare(name, Qt::CaseInsensitive) == 0) {
                std::rotate(m_entries.begin(), it, it + 1);
                return m_entries.front().face;
            }
        }
        if (m_entries.size() == FontMetrics::kCachedTypefaces)
            m_entries.pop_back();
        m_entries.insert(
            m_entries.begin(),
            Entry{name, shapeBits, fixedPitch, std::make_shared<FaceMetrics>(name, shapeBits, fixedPitch)});
        return m_entries.front().face;
    }

    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        QString name;
        int shapeBits;
        bool fixedPitch;
        std::shared_ptr<FaceMetrics> face;
    };
    std::vector<Entry> m_entries;
};

FaceCache &faceCache()
{
    thread_local FaceCache cache;
    return cache;
}

std::shared_ptr<FaceMetrics> faceMetrics(const QString &name, int styleBits, bool fixedPitch)
{
    // Underline and strike-out do not change a glyph.
    return faceCache().face(name, styleBits & (fsBold | fsItalic), fixedPitch);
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

std::size_t FontMetrics::cachedTypefaces()
{
    return faceCache().size();
}

} // namespace plat
