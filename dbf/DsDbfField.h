#pragma once
// One field descriptor of a dBase table and the coding of its value in a record.

#include "dbf/DsDbApi.h"

#include <array>

class TDbfHeader;

// The data type a type letter reads as.
plat::FieldType DataTypeOfLetter(char letter);
// The letters whose values are block numbers in the memo file.
bool IsMemoLetter(char letter);

class TDbfField : public TDsCustomField
{
public:
    static constexpr size_t kDescriptorCapacity = 48;

    // descriptor: the raw descriptor read from the file, empty for a new field.
    TDbfField(TDbfHeader &header, uint16_t fieldNo, std::span<const uint8_t> descriptor = {});

    int GetDecimals() const override;
    std::string GetName() const override;
    char GetTypeLetter() const override;
    int GetLength() const override;
    plat::FieldType GetDataType() const override;

    void SetDecimals(int decimals);
    void SetName(std::string_view name);
    void SetTypeLetter(char letter);
    void SetLength(int length);

    bool GetData(std::span<const uint8_t> record, TDsFieldValue *value) const override;
    // 45 for a value of another kind or a date outside years 1-9999, 56 for a
    // number too wide for the field (or the lowest 32-bit integer, whose binary
    // coding is the null mark), 21 for a value written into a memo field.
    TDsResult PutData(const TDsFieldValue *value, std::span<uint8_t> record) override;
    // 55 for a name longer than 10 characters, 56 for a text size outside 1-255,
    // 54 for memo, blob and picture types (the engine writes no memo files).
    TDsResult Describe(std::string_view name, plat::FieldType dataType, bool required, int precision,
                       int size) override;

    // The descriptor as the file holds it: 32 bytes, 48 at level 4.
    std::span<const uint8_t> Descriptor() const;

private:
    bool wideLayout() const;
    bool isNull(std::span<const uint8_t> bytes) const;
    void decode(std::span<const uint8_t> bytes, TDsFieldValue &value) const;
    TDsResult encode(const TDsFieldValue &value, std::span<uint8_t> bytes) const;

    std::array<uint8_t, kDescriptorCapacity> m_descriptor{};
};
