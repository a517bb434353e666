#pragma once
// The characters of each line of a layout, for the writers that put laid-out
// text out line by line: a plain text is cut by the lines' counts; an RTF text
// first becomes the characters its reader renders, which the counts count.

#include "report/engine/rtf/TRadky.h"

#include <QString>
#include <QStringView>
#include <vector>

class LineTexts
{
public:
    LineTexts(const TRadky &Lines, QStringView Text, bool IsRtf);

    int Count() const { return int(m_starts.size()); }
    // The characters of line Index, line breaks and tabs included; empty past the end.
    QStringView Line(int Index) const;

private:
    QString m_rendered;
    std::vector<std::pair<qsizetype, qsizetype>> m_starts; // start and count per line
};
