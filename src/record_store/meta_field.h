#pragma once

#include <cstdint>
#include <string>

// One field definition of a schema: its name as written and its type code.
class TMetaField {
public:
    TMetaField() = default;
    TMetaField(std::string name, uint8_t fieldType) : m_name(std::move(name)), m_fieldType(fieldType) {}

    const std::string& Name() const { return m_name; }
    uint8_t FieldType() const { return m_fieldType; }

private:
    std::string m_name;
    uint8_t m_fieldType = 0;
};
