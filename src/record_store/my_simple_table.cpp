#include "record_store/my_simple_table.h"

#include "record_store/store_hooks.h"

#include <algorithm>
#include <stdexcept>

TMySimpleTable::TMySimpleTable(const TMetaRecord* schema)
{
    setSchema(schema ? std::make_shared<const TMetaRecord>(*schema) : std::make_shared<const TMetaRecord>());
}

TMySimpleTable::~TMySimpleTable() = default;

void TMySimpleTable::setSchema(std::shared_ptr<const TMetaRecord> meta)
{
    m_meta = std::move(meta);
    m_fieldObjects.clear();
    int known = m_meta->KnownCount();
    m_fieldObjects.reserve(static_cast<size_t>(known));
    for (int i = 0; i < known; ++i)
        m_fieldObjects.push_back(TMyField::Create(m_meta->FieldType(i), &m_current, i));
}

void TMySimpleTable::resetCurrent()
{
    m_current = m_position >= 0 ? m_rows[static_cast<size_t>(m_position)].get() : nullptr;
}

TMyField* TMySimpleTable::Fields(int index)
{
    if (!m_current) {
        storeMessage("ERROR !  Table is empty.");
        return nullptr;
    }
    if (index < 0 || index >= m_current->FieldCount() || index >= static_cast<int>(m_fieldObjects.size()))
        throw std::out_of_range("Index of bound !");
    return m_fieldObjects[static_cast<size_t>(index)].get();
}

TMyField* TMySimpleTable::FieldByName(std::string_view name)
{
    if (!m_current) {
        storeMessage("ERROR !  Table is empty.");
        return nullptr;
    }
    int index = m_meta->IndexOf(name);
    if (index < 0 || index >= m_current->FieldCount() || index >= static_cast<int>(m_fieldObjects.size()))
        throw std::invalid_argument("ERROR !!!! Field " + std::string(name) + " not exists");
    return m_fieldObjects[static_cast<size_t>(index)].get();
}

void TMySimpleTable::First()
{
    Cancel();
    if (m_rows.empty()) {
        m_atBegin = true;
        return;
    }
    m_atBegin = m_position == 0;
    m_position = 0;
    m_atEnd = false;
    resetCurrent();
}

void TMySimpleTable::Last()
{
    Cancel();
    int last = RecordCount() - 1;
    if (m_position < last) {
        m_position = last;
        m_atEnd = m_atBegin = false;
        resetCurrent();
    } else {
        m_atEnd = true;
    }
}

void TMySimpleTable::Next()
{
    Cancel();
    if (m_position + 1 < RecordCount()) {
        ++m_position;
        m_atEnd = m_atBegin = false;
        resetCurrent();
    } else {
        m_atEnd = true;
    }
}

void TMySimpleTable::Prior()
{
    Cancel();
    if (m_position > 0) {
        --m_position;
        m_atEnd = m_atBegin = false;
        resetCurrent();
    } else {
        m_atBegin = true;
    }
}

void TMySimpleTable::MoveTo(int index)
{
    Cancel();
    if (index < 0 || index >= RecordCount())
        throw std::out_of_range("Index of bound !");
    m_atEnd = m_atBegin = false;
    m_position = index;
    resetCurrent();
}

bool TMySimpleTable::Locate(std::string_view fieldName, std::string_view value)
{
    Cancel();
    if (m_rows.empty())
        return false;
    int index = m_meta->IndexOf(fieldName);
    if (index < 0)
        throw std::invalid_argument("ERROR !!!! Field " + std::string(fieldName) + " not exists");
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->Value(index) == value) {
            MoveTo(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void TMySimpleTable::Append()
{
    while (m_state != dsBrowse) {
        if (!storeHooks().pump) {
            Cancel();
            break;
        }
        storeHooks().pump();
    }
    m_buffer = std::make_unique<TMyRecord>(m_meta);
    m_state = dsInsert;
    m_current = m_buffer.get();
    ++m_counter;
    for (int i = 0; i < m_buffer->FieldCount(); ++i) {
        if ((m_meta->FieldType(i) & 0x7F) == 5)
            m_fieldObjects[static_cast<size_t>(i)]->SetAsInteger(m_counter);
    }
}

void TMySimpleTable::Edit()
{
    if (m_state != dsBrowse || !m_current)
        return;
    auto buffer = std::make_unique<TMyRecord>(m_current->SharedMeta(), TMyRecord::Blank{});
    buffer->Assign(*m_current);
    m_buffer = std::move(buffer);
    m_state = dsEdit;
    m_current = m_buffer.get();
}

void TMySimpleTable::Post()
{
    switch (m_state) {
    case dsBrowse:
        storeMessage("Error! Table isnt in Adding or Editing mode");
        return;
    case dsInsert:
        m_rows.push_back(std::move(m_buffer));
        m_state = dsBrowse;
        Last();
        return;
    case dsEdit: {
        TMyRecord* row = m_rows[static_cast<size_t>(m_position)].get();
        row->Assign(*m_buffer);
        m_buffer.reset();
        m_state = dsBrowse;
        resetCurrent();
        return;
    }
    }
}

void TMySimpleTable::Cancel()
{
    if (m_state == dsInsert)
        --m_counter;
    if (m_state != dsBrowse) {
        m_buffer.reset();
        resetCurrent();
    }
    m_state = dsBrowse;
}

void TMySimpleTable::Delete()
{
    Cancel();
    if (!m_current)
        return;
    m_rows.erase(m_rows.begin() + m_position);
    if (m_rows.empty()) {
        m_position = -1;
        m_atEnd = m_atBegin = true;
    } else if (m_position > 0) {
        --m_position;
    }
    resetCurrent();
}

TMyRecord* TMySimpleTable::Records(int index)
{
    Cancel();
    if (index < 0 || index >= RecordCount())
        throw std::out_of_range("Index of bound !");
    return m_rows[static_cast<size_t>(index)].get();
}

void TMySimpleTable::EmptyTable()
{
    Cancel();
    m_rows.clear();
    m_position = -1;
    m_current = nullptr;
}

void TMySimpleTable::Assign(const TMySimpleTable& source)
{
    Cancel();
    if (&source == this)
        return;
    m_rows.clear();
    m_current = nullptr;
    setSchema(source.m_meta);
    m_counter = source.m_counter;
    m_rows.reserve(source.m_rows.size());
    for (const auto& row : source.m_rows) {
        auto copy = std::make_unique<TMyRecord>(row->SharedMeta(), TMyRecord::Blank{});
        copy->Assign(*row);
        m_rows.push_back(std::move(copy));
    }
    m_position = m_rows.empty() ? -1 : 0;
    m_atEnd = m_atBegin = false;
    resetCurrent();
}

std::unique_ptr<TMySimpleTable> TMySimpleTable::Clone() const
{
    auto copy = std::make_unique<TMySimpleTable>();
    copy->Assign(*this);
    return copy;
}

void TMySimpleTable::AddField(std::string name, uint8_t fieldType)
{
    auto meta = std::make_shared<TMetaRecord>(*m_meta);
    meta->AddField(std::move(name), fieldType);
    std::shared_ptr<const TMetaRecord> shared = std::move(meta);
    for (auto& row : m_rows)
        row->ExtendTo(shared);
    if (m_buffer)
        m_buffer->ExtendTo(shared);
    setSchema(std::move(shared));
}
