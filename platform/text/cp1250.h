#pragma once
// Windows-1250, the code page of every file the system writes and of the SQL
// connection. The codec is bijective: the five bytes that Windows-1250 leaves
// unassigned map to the C1 controls of the same value, so any byte string
// survives a round trip through QString.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace plat
{

// Replaces a character that has no byte in Windows-1250.
inline constexpr char kCp1250Replacement = '?';

char16_t cp1250ToUnicode(unsigned char byte);
// False when the character has no byte of its own.
bool unicodeToCp1250(char16_t ch, unsigned char &byte);

QString fromCp1250(std::string_view bytes);
inline QString fromCp1250(const QByteArray &bytes)
{
    return fromCp1250(std::string_view(bytes.constData(), size_t(bytes.size())));
}
QByteArray toCp1250(QStringView text);
std::string toCp1250String(QStringView text);

// The first character of `text` that has no byte of its own (both halves of a
// surrogate pair), empty when every character has one: what toCp1250 would
// replace.
QStringView firstCharacterOutsideCp1250(QStringView text);

} // namespace plat
