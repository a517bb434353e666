#pragma once
// Splits a comma-separated list whose items may be quoted texts or references,
// such as the candidate picture files of a picture element: 'a.bmp',#3,c.bmp

#include <QString>
#include <QStringList>

// Clears `list` and appends one entry per item: a text literal gives its inner
// text, a #, & or @ reference the resolved value's text (through the process-wide
// resolver), anything else the characters up to the next comma as written.
// Errors inside an item are ignored.
void SplitValueList(const QString &text, QStringList &list);
