#include "record_store/meta_record.h"

#include <stdexcept>

namespace {
inline unsigned char foldAscii(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}
} // namespace

bool SameFieldName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(static_cast<unsigned char>(a[i])) != foldAscii(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

void TMetaRecord::AddField(std::string name, uint8_t fieldType)
{
    m_fields.emplace_back(std::move(name), fieldType);
}

const TMetaField& TMetaRecord::Field(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw std::out_of_range("Index of bound !");
    return m_fields[static_cast<size_t>(index)];
}

const std::string& TMetaRecord::FieldName(int index) const
{
    return Field(index).Name();
}

uint8_t TMetaRecord::FieldType(int index) const
{
    return Field(index).FieldType();
}

void TMetaRecord::Assign(const TMetaRecord& other)
{
    m_fields = other.m_fields;
}

int TMetaRecord::IndexOf(std::string_view name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (SameFieldName(m_fields[i].Name(), name))
            return static_cast<int>(i);
    }
    return -1;
}

int TMetaRecord::KnownCount() const
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if ((m_fields[i].FieldType() & 0x7F) > kMaxFieldType)
            return static_cast<int>(i);
    }
    return FieldCount();
}

bool TMetaRecord::operator==(const TMetaRecord& other) const
{
    if (m_fields.size() != other.m_fields.size())
        return false;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].Name() != other.m_fields[i].Name() ||
            m_fields[i].FieldType() != other.m_fields[i].FieldType())
            return false;
    }
    return true;
}
