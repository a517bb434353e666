#pragma once
// Small routines of the engine: code-page translation, the pattern match of the
// filter language, byte swaps, Boolean text, folder paths and searching a file.

#include "dbf/file/DsCP.h"

#include <QString>
#include <cstdint>
#include <span>
#include <string_view>

class TDsFile;

// Replace every byte in place through the code page's to-file or from-file table.
void TranslateToFile(CP_TYPE codePage, std::span<uint8_t> text);
void TranslateFromFile(CP_TYPE codePage, std::span<uint8_t> text);

// 1-based position of the first ch at or after position start; 0 when none.
int PosCharFrom(std::string_view text, char ch, int start);
// How many bytes of text equal ch.
size_t CountChar(char ch, std::span<const uint8_t> text);

// Same non-zero length and every mask character equals the text's or is anyChar.
bool MatchSameLength(std::string_view text, std::string_view mask, char anyChar);
// Pattern match: anyChar matches one character, anyText any run of characters.
bool MatchMask(std::string_view text, std::string_view mask, char anyChar, char anyText);
// The same, comparing through the upper-case table.
bool MatchMaskText(std::string_view text, std::string_view mask, char anyChar, char anyText);
// Both on text, for the filter language. Ignoring case goes through the same
// table on each character's Windows-1250 byte; a character that has none
// matches only itself.
bool MatchMask(QStringView text, QStringView mask, QChar anyChar, QChar anyText);
bool MatchMaskText(QStringView text, QStringView mask, QChar anyChar, QChar anyText);

uint32_t SwapLong(uint32_t value);
uint64_t SwapInt64(uint64_t value);

QString BoolToText(bool value);

// A folder path ready for a file name to be appended: '/' at its end unless it is
// empty. A trailing Windows separator, as settings may hold it, becomes '/'.
QString IncludePathDelimiter(const QString &path);

// Absolute position of the first occurrence of pattern in the file at or after
// offset, or -1 (also when the file cannot be read further).
int64_t FindBytesInFile(const TDsFile &file, int64_t offset, std::span<const uint8_t> pattern);
