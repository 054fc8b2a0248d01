#include "record_store/my_record.h"

#include "record_store/my_simple_table.h"
#include "record_store/store_hooks.h"

#include <cstring>
#include <stdexcept>

struct TMyRecord::FieldSet {
    TMyRecord* self = nullptr;
    std::vector<std::unique_ptr<TMyField>> fields;
};

TMyRecord::TMyRecord(std::shared_ptr<const TMetaRecord> meta, Blank) : m_meta(std::move(meta))
{
    m_count = m_meta->KnownCount();
    m_data.assign(headerSize(), '\0');
}

uint32_t TMyRecord::endOf(int index) const
{
    uint32_t end;
    std::memcpy(&end, m_data.data() + sizeof(uint32_t) * static_cast<size_t>(index), sizeof end);
    return end;
}

void TMyRecord::setEndOf(int index, uint32_t end)
{
    std::memcpy(m_data.data() + sizeof(uint32_t) * static_cast<size_t>(index), &end, sizeof end);
}

TMyRecord::TMyRecord(std::shared_ptr<const TMetaRecord> meta) : TMyRecord(std::move(meta), Blank{})
{
    if (m_count < m_meta->FieldCount())
        storeMessage(storeText(QT_TRANSLATE_NOOP("TableStore", "ERROR! Unknown field type")));
    initValues();
}

TMyRecord::TMyRecord(const TMetaRecord& meta) : TMyRecord(std::make_shared<const TMetaRecord>(meta)) {}

TMyRecord::~TMyRecord() = default;

void TMyRecord::initValues()
{
    std::vector<std::string_view> values(static_cast<size_t>(m_count));
    for (int i = 0; i < m_count; ++i)
        values[static_cast<size_t>(i)] = TMyField::InitialValueOf(m_meta->FieldType(i));
    SetValues(values.data(), m_count);
}

void TMyRecord::SetValues(const std::string_view* values, int count)
{
    if (count > m_count)
        count = m_count;
    const size_t header = headerSize();
    size_t total = 0;
    for (int i = 0; i < count; ++i)
        total += values[i].size();
    m_data.resize(header + total);
    char* out = m_data.data() + header;
    uint32_t end = 0;
    for (int i = 0; i < count; ++i) {
        if (!values[i].empty())
            std::memcpy(out + end, values[i].data(), values[i].size());
        end += static_cast<uint32_t>(values[i].size());
        setEndOf(i, end);
    }
    for (int i = count; i < m_count; ++i)
        setEndOf(i, end);
}

std::string_view TMyRecord::Value(int index) const
{
    if (index < 0 || index >= m_count)
        return {};
    const uint32_t start = startOf(index);
    return std::string_view(m_data.data() + headerSize() + start, endOf(index) - start);
}

void TMyRecord::SetValue(int index, std::string_view value)
{
    if (index < 0 || index >= m_count)
        return;
    if (m_viewOf)
        m_viewOf->adoptView();
    // The new text may be a view into this very record.
    if (!value.empty() && value.data() >= m_data.data() && value.data() < m_data.data() + m_data.size()) {
        const std::string copy(value);
        SetValue(index, copy);
        return;
    }
    const uint32_t start = startOf(index);
    const uint32_t oldLength = endOf(index) - start;
    m_data.replace(headerSize() + start, oldLength, value.data(), value.size());
    const int64_t delta = static_cast<int64_t>(value.size()) - static_cast<int64_t>(oldLength);
    if (delta != 0) {
        for (int i = index; i < m_count; ++i)
            setEndOf(i, static_cast<uint32_t>(endOf(i) + delta));
    }
}

TMyField* TMyRecord::Fields(int index)
{
    if (index < 0 || index >= m_count)
        throw std::out_of_range("Index of bound !");
    if (!m_fieldSet) {
        m_fieldSet = std::make_unique<FieldSet>();
        m_fieldSet->self = this;
        m_fieldSet->fields.reserve(static_cast<size_t>(m_count));
        for (int i = 0; i < m_count; ++i)
            m_fieldSet->fields.push_back(TMyField::Create(m_meta->FieldType(i), &m_fieldSet->self, i));
    }
    return m_fieldSet->fields[static_cast<size_t>(index)].get();
}

TMyField* TMyRecord::FieldByName(std::string_view name)
{
    int index = m_meta->IndexOf(name);
    if (index < 0 || index >= m_count)
        throw std::invalid_argument("ERROR !!!! Field " + std::string(name) + " not exists");
    return Fields(index);
}

void TMyRecord::Assign(const TMyRecord& other)
{
    if (&other == this)
        return;
    if (m_viewOf)
        m_viewOf->adoptView();
    // Value objects handed out earlier stay valid while the schema is the same.
    if (m_fieldSet && !(other.m_meta == m_meta || *other.m_meta == *m_meta))
        m_fieldSet.reset();
    m_meta = other.m_meta;
    m_count = other.m_count;
    m_data = other.m_data;
}

void TMyRecord::ExtendTo(std::shared_ptr<const TMetaRecord> meta)
{
    const bool complete = m_count == m_meta->FieldCount();
    m_meta = std::move(meta);
    if (!complete)
        return;
    const int newCount = m_meta->KnownCount();
    if (newCount <= m_count)
        return;
    const uint32_t last = m_count > 0 ? endOf(m_count - 1) : 0;
    const size_t added = sizeof(uint32_t) * static_cast<size_t>(newCount - m_count);
    m_data.insert(headerSize(), added, '\0');
    const int oldCount = m_count;
    m_count = newCount;
    for (int i = oldCount; i < newCount; ++i)
        setEndOf(i, last);
    m_fieldSet.reset();
}
