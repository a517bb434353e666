#pragma once
// The text of an ini file as lines, edited the way the Windows profile functions
// edit it: section and key names match without regard to case, the first of two
// equal names wins, and every line that is not touched stays as it was, comments
// and blank lines included.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace plat
{

struct IniEntry {
    QString key;
    QString value;
};

class IniDocument
{
public:
    // Lines may end in CR LF, LF or CR.
    static IniDocument parse(const QString &text);
    // Every line ends in CR LF.
    QString toText() const;

    // Values come without the blanks and tabs around them, otherwise as written.
    std::optional<QString> value(const QString &section, const QString &key) const;
    // Keys of the section in file order, each once.
    QStringList keys(const QString &section) const;
    std::vector<IniEntry> entries(const QString &section) const;
    // Section names in file order, each once.
    QStringList sections() const;

    // Replaces the first entry of the key in place, or adds the key after the last line of
    // its section, or adds the section at the end.
    void setValue(const QString &section, const QString &key, const QString &value);
    // True when something was removed.
    bool removeKey(const QString &section, const QString &key);
    // Removes every section of that name with all its lines.
    bool removeSection(const QString &section);

private:
    struct Line {
        enum class Kind { Section, Entry, Other };
        Kind kind = Kind::Other;
        QString name;  // section name or key
        QString value; // entry value
        QString text;  // the line as written
    };
    using Lines = std::vector<Line>;

    // [first, last) of the first section of that name: its header and the lines after it.
    struct Span {
        Lines::size_type first;
        Lines::size_type last;
    };
    std::optional<Span> findSection(const QString &section) const;
    std::optional<Lines::size_type> findEntry(const Span &span, const QString &key) const;

    Lines m_lines;
};

} // namespace plat
