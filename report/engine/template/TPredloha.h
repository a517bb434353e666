#pragma once
// The text of a report template, one template line per item. On disk it is
// Windows-1250 with CR LF after every line; reading also takes LF and CR alone.

#include <QByteArray>
#include <QString>
#include <QStringList>

class TPredloha
{
public:
    const QStringList &Lines() const { return m_lines; }
    QStringList &Lines() { return m_lines; }
    int Count() const { return int(m_lines.size()); }
    bool IsEmpty() const { return m_lines.isEmpty(); }
    void Clear() { m_lines.clear(); }

    // Splits at CR LF, LF or CR; a break at the very end starts no further line.
    void SetText(QStringView text);
    // Every line followed by CR LF.
    QString Text() const;

    void SetBytes(const QByteArray &bytes);
    QByteArray Bytes() const;

    bool operator==(const TPredloha &other) const = default;

private:
    QStringList m_lines;
};

// A file is taken for a template unless it holds a NUL byte, or it has lines of two
// or more characters and none of them is an information, function or element line.
// An empty file is an empty template.
bool LooksLikeTemplate(const QByteArray &bytes);

// "Z", "H", "T", "K", "P", or "S", "U" or "D" followed by a group or detail number.
bool IsSectionCode(QStringView field);
