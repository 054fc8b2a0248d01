#pragma once

#include "record_store/meta_field.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Field names match without regard to (ASCII) case; compared in place so a
// look-up allocates nothing.
bool SameFieldName(std::string_view a, std::string_view b);

// A schema: the ordered field definitions of a table and of each record.
class TMetaRecord {
public:
    // Type codes above this (low seven bits) have no value class.
    static constexpr uint8_t kMaxFieldType = 7;

    void AddField(std::string name, uint8_t fieldType);
    // Both throw std::out_of_range("Index of bound !") past the last field.
    const std::string& FieldName(int index) const;
    uint8_t FieldType(int index) const;
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    void Assign(const TMetaRecord& other);

    // Index of the field with this name, or -1.
    int IndexOf(std::string_view name) const;
    // Number of leading fields whose type code has a value class; a record
    // built from this schema gets value objects for those only.
    int KnownCount() const;

    const TMetaField& Field(int index) const;

    bool operator==(const TMetaRecord& other) const;

private:
    std::vector<TMetaField> m_fields;
};
