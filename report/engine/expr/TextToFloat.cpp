/*
 * Unifies the decimal separator, drops leading blanks and checks the characters before the local
 * number reader sees the text, so a text must pass both the check and the reader to give anything
 * but 0.
 */
#include "report/engine/expr/TextToFloat.h"

#include "platform/text/FloatFormat.h"
#include "platform/text/LocalFormat.h"

double TextToFloat(const QString &text)
{
    const QChar point = plat::LocalFormat::current().decimalSeparator;
    QString s = text;
    // Either separator is accepted: the first one of the other kind becomes the local one.
    QChar other;
    if (point == u',')
        other = u'.';
    else if (point == u'.')
        other = u',';
    if (const qsizetype i = other.isNull() ? -1 : s.indexOf(other); i >= 0)
        s[i] = point;
    qsizetype blanks = 0;
    while (blanks < s.size() && s[blanks] == u' ')
        ++blanks;
    s.remove(0, blanks);

    if (s.isEmpty())
        return 0;
    // A minus passes only in first place and a plus nowhere, so "1E5" gets through while "1E-5"
    // and "+1" give 0.
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const bool digit = c >= u'0' && c <= u'9';
        const bool allowed = digit || (i == 0 ? c == u'-' : c == u'E' || c == u'e' || c == point);
        if (!allowed)
            return 0;
    }
    return plat::localTextToFloat(s).value_or(0);
}
