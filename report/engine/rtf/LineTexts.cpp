/*
 * Renders the text to plain characters once, then cuts it into lines using the character counts of
 * the given lines. Each line is kept as a start and a count into that one string.
 */
#include "report/engine/rtf/LineTexts.h"

#include "platform/gfx/Recording.h"
#include "platform/gfx/RecordingCanvas.h"
#include "report/engine/rtf/RtfReader.h"

#include <algorithm>

namespace
{

class Collect : public RtfSink
{
public:
    explicit Collect(QString &text) : m_text(text) {}
    bool character(char16_t ch) override
    {
        // A null character is refused and not stored.
        if (ch == 0)
            return false;
        m_text.append(QChar(ch));
        return true;
    }

private:
    QString &m_text;
};

QString rendered(QStringView text, bool isRtf)
{
    if (!isRtf) {
        // The text ends at its first null character, as the reader reads it.
        const qsizetype end = text.indexOf(QChar(0));
        return (end >= 0 ? text.first(end) : text).toString();
    }
    // Reading sets fonts but measures nothing: a scratch canvas serves.
    plat::Recording scratch;
    plat::RecordingCanvas canvas(scratch);
    RtfReader reader(canvas, plat::Font(), 1, 0);
    QString result;
    Collect collect(result);
    reader.read(text, true, collect);
    return result;
}

} // namespace

LineTexts::LineTexts(const TRadky &Lines, QStringView Text, bool IsRtf) : m_rendered(rendered(Text, IsRtf))
{
    qsizetype start = 0;
    for (int i = 0; i < Lines.Count(); ++i) {
        // Start and count are held inside the text: 10 characters with line counts 6 and 6 give
        // (0, 6) and (6, 4), and a further line is empty. Negative counts are taken as 0.
        const qsizetype begin = std::min(start, m_rendered.size());
        const qsizetype count = std::clamp<qsizetype>(Lines.GetLine(i).Count, 0, m_rendered.size() - begin);
        m_starts.emplace_back(begin, count);
        start += std::max(Lines.GetLine(i).Count, 0);
    }
}

QStringView LineTexts::Line(int Index) const
{
    if (Index < 0 || Index >= Count())
        return {};
    const auto [start, count] = m_starts[std::size_t(Index)];
    // The view points into this object's text and must not outlive it.
    return QStringView(m_rendered).mid(start, count);
}
