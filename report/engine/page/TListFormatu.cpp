/*
 * Keeps the list of paper formats, built-in ones first and the user's behind them. LoadFromIni
 * appends both groups, SaveToIni writes only the second, and FindOrAdd finds a format by size or
 * appends a new one. Saving tells the groups apart by position alone, so the first
 * kBuiltInFormatCount entries must be the built-in ones. In the ini file each user format is one
 * line of name, width and height, written by FormatLineOf and read back by FormatFromLine.
 */
#include "report/engine/page/TListFormatu.h"

#include "platform/ini/IniFile.h"
#include "platform/ini/IniLocation.h"

namespace
{

const QString kSection = QStringLiteral("FormatyPapiru");
const QString kCountKey = QStringLiteral("PocetFormatu");

struct BuiltInFormat {
    const char16_t *name;
    int width;
    int height;
};

// The sizes are those the formats always had, including the few that differ slightly
// from their labels: stored templates are matched against them.
const BuiltInFormat kBuiltInFormats[kBuiltInFormatCount] = {
    {u"Uživat. (210 x 297 mm)", 826, 1169},    {u"Skládaný (8.5 x 12\")", 850, 1200},
    {u"Skládaný (15 x 12\")", 1500, 1200},     {u"Letter (8.5 x 11\")", 850, 1100},
    {u"Legal (8.5 x 14\")", 850, 1400},        {u"Executive (7.25 x 10.5\")", 725, 1050},
    {u"A2 (420 x 594 mm)", 1652, 2338},        {u"A3 (297 x 420 mm)", 1169, 1652},
    {u"A4 (210 x 297 mm)", 826, 1169},         {u"A5 (148.5 x 210 mm)", 584, 826},
    {u"A6 (105 x 148.5mm)", 413, 584},         {u"B5 (182 x 257 mm)", 716, 1011},
    {u"Obálka (162 x 114 mm)", 637, 433},      {u"Obálka (220 x 110 mm)", 866, 433},
    {u"Obálka (228 x 162 mm)", 896, 637},      {u"Obálka otoč.(114 x 162 mm)", 433, 637},
    {u"Obálka otoč.(110 x 220 mm)", 433, 866}, {u"Obálka otoč.(162 x 228 mm)", 637, 896},
};

const QChar kQuote = u'"';

// Reads one field from the front of `rest` and drops it with its comma. A field that
// starts with a quote runs to the next single quote (a doubled one stands for one
// quote), commas included; what follows up to the comma still belongs to it.
QString takeField(QStringView &rest)
{
    QString field;
    qsizetype i = 0;
    // Only a quote in first place opens a quoted field; later ones in a plain field are ordinary
    // characters. The text "A, ""B""",100,200 yields the name A, "B" and leaves 100,200 in `rest`.
    if (!rest.isEmpty() && rest[0] == kQuote) {
        for (i = 1; i < rest.size(); ++i) {
            if (rest[i] != kQuote) {
                field += rest[i];
            } else if (i + 1 < rest.size() && rest[i + 1] == kQuote) {
                field += kQuote;
                ++i;
            } else {
                ++i;
                break;
            }
        }
    }
    // The search starts behind the closing quote, so commas inside the quotes do not end the
    // field. An unclosed quote has used up the whole line by now.
    const qsizetype comma = rest.indexOf(u',', i);
    const qsizetype end = comma < 0 ? rest.size() : comma;
    field += rest.mid(i, end - i);
    // After the last field `rest` is empty and further calls return empty strings, so a line
    // holding only a name gets size 0 x 0.
    rest = comma < 0 ? QStringView() : rest.mid(comma + 1);
    return field;
}

int numberOrZero(const QString &field)
{
    // Text that is no whole number, such as 8.5, counts as 0; blanks around the digits are
    // accepted.
    bool ok = false;
    const int value = field.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

QString FormatLineOf(const TFormatPapiru &format)
{
    QString name = format.Name;
    // Unquoted names are written as they are, so existing files stay byte for byte.
    if (name.contains(u',') || name.contains(kQuote))
        name = kQuote + QString(name).replace(kQuote, QStringLiteral("\"\"")) + kQuote;
    return name + u',' + QString::number(format.Width) + u',' + QString::number(format.Height);
}

TFormatPapiru FormatFromLine(const QString &line)
{
    QStringView rest(line);
    TFormatPapiru format;
    // The cut comes after unquoting, so a doubled quote counts as one character.
    format.Name = takeField(rest).left(kFormatNameLength);
    format.Width = numberOrZero(takeField(rest));
    format.Height = numberOrZero(takeField(rest));
    return format;
}

TFormatPapiru *TListFormatu::GetFormat(int index) const
{
    // The list keeps ownership. The pointer survives later calls of Add, since only the
    // unique_ptrs move when the vector grows, but not the deletion of its format.
    return index >= 0 && index < Count() ? m_formats[std::size_t(index)].get() : nullptr;
}

int TListFormatu::Add(std::unique_ptr<TFormatPapiru> format)
{
    m_formats.push_back(std::move(format));
    return Count() - 1;
}

void TListFormatu::Delete(int index)
{
    // Later formats move down by one, so indexes held by callers change their meaning.
    if (index >= 0 && index < Count())
        m_formats.erase(m_formats.begin() + index);
}

void TListFormatu::LoadFromIni(const QString &fileName)
{
    // These go in before the ini is read, both to hold the leading positions and to give front()
    // below an entry.
    for (const BuiltInFormat &builtIn : kBuiltInFormats)
        Add(std::make_unique<TFormatPapiru>(
            TFormatPapiru{QString::fromUtf16(builtIn.name), builtIn.width, builtIn.height}));
    const plat::IniFile ini(plat::iniFilePath(fileName));
    // Stands in for a missing FormatN key, so a gap in the numbering yields a copy of the first
    // format and the later ones still load.
    const QString defaultLine = FormatLineOf(*m_formats.front());
    const int count = ini.readInteger(kSection, kCountKey, 0);
    for (int i = 1; i <= count; ++i)
        Add(std::make_unique<TFormatPapiru>(
            FormatFromLine(ini.readString(kSection, QStringLiteral("Format%1").arg(i), defaultLine))));
}

void TListFormatu::SaveToIni(const QString &fileName) const
{
    plat::IniFile ini(plat::iniFilePath(fileName));
    // Loading stops at this count, so higher-numbered keys left from a longer list are not read.
    ini.writeInteger(kSection, kCountKey, Count() - kBuiltInFormatCount);
    for (int i = kBuiltInFormatCount; i < Count(); ++i)
        ini.writeString(kSection, QStringLiteral("Format%1").arg(i - kBuiltInFormatCount + 1),
                        FormatLineOf(*m_formats[std::size_t(i)]));
}

int TListFormatu::FindOrAdd(int width, int height)
{
    // The tolerance is 1% of the stored side: 826 accepts 818 to 834. The first match wins, so
    // with the built-in formats in front 826 x 1169 returns index 0, not the A4 entry at 8.
    const auto within = [](int wanted, int stored) {
        return wanted >= 0.99 * stored && wanted <= 1.01 * stored;
    };
    for (int i = 0; i < Count(); ++i) {
        const TFormatPapiru &format = *m_formats[std::size_t(i)];
        if (within(width, format.Width) && within(height, format.Height))
            return i;
    }
    return Add(std::make_unique<TFormatPapiru>(TFormatPapiru{QStringLiteral("uživ. formát"), width, height}));
}
