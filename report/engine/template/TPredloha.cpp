/*
 * Converts a template between one string, or its Windows-1250 bytes, and a list of lines, and
 * recognises template lines by how they begin. The byte functions wrap the string ones, and the
 * file check splits its input the same way before it looks for a known line.
 */
#include "report/engine/template/TPredloha.h"

#include "platform/text/cp1250.h"

void TPredloha::SetText(QStringView text)
{
    m_lines.clear();
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar ch = text[i];
        if (ch != u'\r' && ch != u'\n') {
            ++i;
            continue;
        }
        m_lines.append(text.mid(start, i - start).toString());
        // CR LF is skipped as one break, so it yields no empty line in between; two LFs in a row
        // do yield one.
        i += ch == u'\r' && i + 1 < n && text[i + 1] == u'\n' ? 2 : 1;
        start = i;
    }
    if (start < n)
        m_lines.append(text.mid(start).toString());
}

QString TPredloha::Text() const
{
    QString text;
    for (const QString &line : m_lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

void TPredloha::SetBytes(const QByteArray &bytes)
{
    SetText(plat::fromCp1250(bytes));
}

QByteArray TPredloha::Bytes() const
{
    return plat::toCp1250(Text());
}

bool IsSectionCode(QStringView field)
{
    if (field.size() == 1)
        return QStringView(u"ZHTKP").contains(field[0]);
    // At least one digit is required: "S0" and "D12" pass, "S" and "S1a" do not.
    if (field.size() < 2 || !QStringView(u"SUD").contains(field[0]))
        return false;
    for (QChar ch : field.mid(1)) {
        if (ch < u'0' || ch > u'9')
            return false;
    }
    return true;
}

static bool isTemplateLine(QStringView line)
{
    if (line.startsWith(u'I') || line.startsWith(u'F'))
        return true;
    const qsizetype comma = line.indexOf(u',');
    return IsSectionCode(comma < 0 ? line : line.left(comma));
}

bool LooksLikeTemplate(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        return false;
    TPredloha text;
    text.SetBytes(bytes);
    bool anyLongLine = false;
    for (const QString &line : text.Lines()) {
        if (line.size() < 2)
            continue;
        if (isTemplateLine(line))
            return true;
        anyLongLine = true;
    }
    // With only empty or one-character lines there is nothing to judge by, so the file passes.
    return !anyLongLine;
}
