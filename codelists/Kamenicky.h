#pragma once
// Text for the DOS-era program: its dBase files hold the Kamenický code page.

#include <QByteArray>
#include <QString>

namespace kertu
{

// Every byte from 0x80 up through the Windows-1250 to Kamenický table; the
// length stays, bytes below 0x80 are copied.
QByteArray Win1250ToKamenicky(const QByteArray &text);

// The same for a text that goes through the Windows-1250 codec unchanged: its
// bytes after the conversion, read back by that codec, so a table in
// ascii_ANSI stores the Kamenický bytes as they are.
QString Win1250ToKamenicky(const QString &text);

} // namespace kertu
