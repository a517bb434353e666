#include "platform/ini/IniDocument.h"

#include <algorithm>

namespace plat
{
namespace
{

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isBlank(QChar ch)
{
    return ch == u' ' || ch == u'\t';
}

// Only blanks and tabs: a no-break space is text (Windows-1250 byte 0xA0).
QString trimBlanks(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.mid(first, last - first).toString();
}

QString entryText(const QString &key, const QString &value)
{
    return key + u'=' + value;
}

} // namespace

IniDocument IniDocument::parse(const QString &text)
{
    IniDocument document;
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList rawLines = normalized.split(u'\n');
    if (!rawLines.isEmpty() && rawLines.last().isEmpty())
        rawLines.removeLast(); // the line break that ends the last line

    for (const QString &raw : rawLines) {
        Line line;
        line.text = raw;
        const QString content = trimBlanks(raw);
        if (content.startsWith(u'[')) {
            const qsizetype close = content.indexOf(u']');
            line.kind = Line::Kind::Section;
            line.name = trimBlanks(QStringView(content).mid(1, close < 0 ? -1 : close - 1));
        } else if (!content.startsWith(u';')) {
            const qsizetype equals = content.indexOf(u'=');
            if (equals > 0) {
                line.name = trimBlanks(QStringView(content).left(equals));
                line.value = trimBlanks(QStringView(content).mid(equals + 1));
                line.kind = line.name.isEmpty() ? Line::Kind::Other : Line::Kind::Entry;
            }
        }
        document.m_lines.push_back(std::move(line));
    }
    return document;
}

QString IniDocument::toText() const
{
    QString text;
    for (const Line &line : m_lines)
        text += line.text + QStringLiteral("\r\n");
    return text;
}

std::optional<IniDocument::Span> IniDocument::findSection(const QString &section) const
{
    for (Lines::size_type i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind != Line::Kind::Section || !sameName(m_lines[i].name, section))
            continue;
        Lines::size_type end = i + 1;
        while (end < m_lines.size() && m_lines[end].kind != Line::Kind::Section)
            ++end;
        return Span{i, end};
    }
    return std::nullopt;
}

std::optional<IniDocument::Lines::size_type> IniDocument::findEntry(const Span &span,
                                                                    const QString &key) const
{
    for (auto i = span.first + 1; i < span.last; ++i) {
        if (m_lines[i].kind == Line::Kind::Entry && sameName(m_lines[i].name, key))
            return i;
    }
    return std::nullopt;
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const
{
    const auto span = findSection(section);
    if (!span)
        return std::nullopt;
    const auto entry = findEntry(*span, key);
    if (!entry)
        return std::nullopt;
    return m_lines[*entry].value;
}

std::vector<IniEntry> IniDocument::entries(const QString &section) const
{
    std::vector<IniEntry> result;
    const auto span = findSection(section);
    if (!span)
        return result;
    for (auto i = span->first + 1; i < span->last; ++i) {
        const Line &line = m_lines[i];
        if (line.kind != Line::Kind::Entry)
            continue;
        const bool seen = std::any_of(result.begin(), result.end(),
                                      [&](const IniEntry &entry) { return sameName(entry.key, line.name); });
        if (!seen)
            result.push_back({line.name, line.value});
    }
    return result;
}

QStringList IniDocument::keys(const QString &section) const
{
    QStringList result;
    for (const IniEntry &entry : entries(section))
        result.append(entry.key);
    return result;
}

QStringList IniDocument::sections() const
{
    QStringList result;
    for (const Line &line : m_lines) {
        if (line.kind == Line::Kind::Section && !result.contains(line.name, Qt::CaseInsensitive))
            result.append(line.name);
    }
    return result;
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    const auto span = findSection(section);
    if (!span) {
        if (!m_lines.empty() && !trimBlanks(m_lines.back().text).isEmpty())
            m_lines.push_back(Line{Line::Kind::Other, {}, {}, {}});
        m_lines.push_back(Line{Line::Kind::Section, section, {}, u'[' + section + u']'});
        m_lines.push_back(Line{Line::Kind::Entry, key, value, entryText(key, value)});
        return;
    }
    if (const auto entry = findEntry(*span, key)) {
        Line &line = m_lines[*entry];
        line.value = value;
        line.text = entryText(line.name, value);
        return;
    }
    // After the section's last line that is not blank, so a blank line before the next
    // section stays where it is.
    auto insertAt = span->last;
    while (insertAt > span->first + 1 && trimBlanks(m_lines[insertAt - 1].text).isEmpty())
        --insertAt;
    m_lines.insert(m_lines.begin() + std::ptrdiff_t(insertAt),
                   Line{Line::Kind::Entry, key, value, entryText(key, value)});
}

bool IniDocument::removeKey(const QString &section, const QString &key)
{
    const auto span = findSection(section);
    if (!span)
        return false;
    const auto entry = findEntry(*span, key);
    if (!entry)
        return false;
    m_lines.erase(m_lines.begin() + std::ptrdiff_t(*entry));
    return true;
}

bool IniDocument::removeSection(const QString &section)
{
    bool removed = false;
    while (const auto span = findSection(section)) {
        m_lines.erase(m_lines.begin() + std::ptrdiff_t(span->first),
                      m_lines.begin() + std::ptrdiff_t(span->last));
        removed = true;
    }
    return removed;
}

} // namespace plat
