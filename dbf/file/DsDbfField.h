#pragma once
// One field descriptor of a dBase table and the coding of its value in a record.

#include "dbf/file/DsDbApi.h"

#include <array>

// The data type a type letter reads as.
plat::FieldType DataTypeOfLetter(char letter);
// The letters whose values are block numbers in the memo file.
bool IsMemoLetter(char letter);
// The binary letters whose null is zero bytes rather than blanks.
bool HasBinaryNull(char letter);

class TDbfField final : public TDsCustomField
{
public:
    static constexpr size_t kDescriptorCapacity = 48;

    // level: the table's level, which fixes the descriptor's layout and how a
    // new field is described. descriptor: the raw descriptor read from the
    // file, empty for a new field.
    TDbfField(TDsCustomHeader &header, uint16_t fieldNo, int level, std::span<const uint8_t> descriptor = {});

    int GetDecimals() const override;
    std::string GetName() const override;
    char GetTypeLetter() const override { return m_letter; }
    int GetLength() const override { return m_length; }
    plat::FieldType GetDataType() const override;

    void SetDecimals(int decimals);
    void SetName(std::string_view name);
    void SetTypeLetter(char letter);
    void SetLength(int length);

    // A text is decoded into the string value already holds, when it holds one.
    bool GetData(std::span<const uint8_t> record, TDsFieldValue *value) const override;
    // 45 for a value of another kind or a date outside years 1-9999, 56 for a
    // number too wide for the field (or the lowest 32-bit integer, whose binary
    // coding is the null mark), 21 for a value written into a memo field.
    TDsResult PutData(const TDsFieldValue *value, std::span<uint8_t> record) override;
    // 55 for a name longer than 10 characters, 56 for a text size outside 1-255;
    // memo, blob and picture types take the letters their table's level has.
    TDsResult Describe(std::string_view name, plat::FieldType dataType, bool required, int precision,
                       int size) override;

    // The descriptor as the file holds it: 32 bytes, 48 at level 4.
    std::span<const uint8_t> Descriptor() const;

private:
    // Where a descriptor keeps its parts: below level 4 and at level 4.
    struct Layout {
        size_t size;
        size_t nameSize;
        size_t letter;
        size_t length;
        size_t decimals;
    };
    static constexpr Layout kNarrow{32, 11, 11, 16, 17};
    static constexpr Layout kWide{48, 32, 32, 33, 34};

    bool getText(std::span<const uint8_t> bytes, TDsFieldValue *value) const;
    TDsResult encode(const TDsFieldValue &value, std::span<uint8_t> bytes) const;

    int m_level;
    Layout m_layout;
    std::array<uint8_t, kDescriptorCapacity> m_descriptor{};
    // The descriptor's letter and length, read on every decode.
    char m_letter;
    uint8_t m_length;
};
