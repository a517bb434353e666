#pragma once
// The font table of one RTF text: font numbers with their names and charsets, in
// order of appearance, and the entry that the table's words currently fill.

#include <QString>
#include <cstdint>
#include <vector>

class TListFontu
{
public:
    struct Entry {
        std::int32_t Number = 0;
        QString Name;
        std::uint8_t Charset = 0;
    };

    // Makes the entry with that number current, appending a nameless one when there is none.
    void Select(std::int32_t Number);
    // Both act on the current entry (the first one appended when none was selected).
    void AppendChar(QChar Ch);
    void SetCharset(std::uint8_t Charset);
    QString NameOf(std::int32_t Number);
    std::uint8_t CharsetOf(std::int32_t Number);
    void Clear();
    int Count() const { return int(m_entries.size()); }

private:
    Entry &current();

    std::vector<Entry> m_entries;
    int m_current = -1;
};
