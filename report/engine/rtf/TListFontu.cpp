/*
 * Keeps the fonts in a plain list searched from the front and remembers which entry is current.
 * Every lookup by number also selects, so asking for an unlisted font appends a nameless entry
 * with charset 0 and moves the current entry there.
 */
#include "report/engine/rtf/TListFontu.h"

void TListFontu::Select(std::int32_t Number)
{
    for (int i = 0; i < Count(); ++i)
        if (m_entries[i].Number == Number) {
            m_current = i;
            return;
        }
    m_entries.push_back(Entry{Number, QString(), 0});
    m_current = Count() - 1;
}

TListFontu::Entry &TListFontu::current()
{
    // With nothing selected yet the index is -1, so font 0 is selected first to make it valid.
    if (m_current < 0)
        Select(0);
    return m_entries[m_current];
}

void TListFontu::AppendChar(QChar Ch)
{
    current().Name.append(Ch);
}

void TListFontu::SetCharset(std::uint8_t Charset)
{
    current().Charset = Charset;
}

QString TListFontu::NameOf(std::int32_t Number)
{
    Select(Number);
    return current().Name;
}

std::uint8_t TListFontu::CharsetOf(std::int32_t Number)
{
    Select(Number);
    return current().Charset;
}

void TListFontu::Clear()
{
    m_entries.clear();
    m_current = -1;
}
