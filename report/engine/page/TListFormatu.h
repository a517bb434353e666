#pragma once
// The paper formats a report offers: 18 built-in formats, always first and in
// this order, then the user's own formats, which live in the report engine's
// settings file. The list owns its formats.

#include "report/engine/page/TFormatPapiru.h"

#include <QString>
#include <memory>
#include <vector>

// Entries from this index on are user formats.
inline constexpr int kBuiltInFormatCount = 18;

class TListFormatu
{
public:
    int Count() const { return int(m_formats.size()); }
    TFormatPapiru *GetFormat(int index) const;
    // Appends and returns the index.
    int Add(std::unique_ptr<TFormatPapiru> format);
    void Delete(int index);

    // Appends the built-in formats, then the user formats of the settings file (a bare
    // name lives in the per-user configuration folder).
    void LoadFromIni(const QString &fileName);
    // Writes the user formats; touches nothing but their section.
    void SaveToIni(const QString &fileName) const;
    // The first format within 1 % of the size; appends "uživ. formát" (not saved) when none.
    int FindOrAdd(int width, int height);

private:
    std::vector<std::unique_ptr<TFormatPapiru>> m_formats;
};

// The settings-file line of a format: name, width and height separated by commas;
// a name with a comma or a quote in it is quoted with its quotes doubled.
QString FormatLineOf(const TFormatPapiru &format);
// Reads such a line; fields that are no number read as 0; the name is cut to 31 characters.
TFormatPapiru FormatFromLine(const QString &line);
