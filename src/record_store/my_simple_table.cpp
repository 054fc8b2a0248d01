#include "record_store/my_simple_table.h"

#include "record_store/store_hooks.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

TMySimpleTable::TMySimpleTable(const TMetaRecord* schema)
{
    setSchema(schema ? std::make_shared<const TMetaRecord>(*schema) : std::make_shared<const TMetaRecord>());
}

TMySimpleTable::~TMySimpleTable() = default;

void TMySimpleTable::setSchema(std::shared_ptr<const TMetaRecord> meta)
{
    m_meta = std::move(meta);
    m_known = m_meta->KnownCount();
    m_fieldObjects.clear();
    m_fieldObjects.reserve(static_cast<size_t>(m_known));
    for (int i = 0; i < m_known; ++i)
        m_fieldObjects.push_back(TMyField::Create(m_meta->FieldType(i), &m_current, i));
}

// ---- rows --------------------------------------------------------------------

uint32_t TMySimpleTable::Arena::read(uint32_t at, std::string_view* values, int n) const
{
    const char* data = bytes.data();
    const auto end = static_cast<uint32_t>(bytes.size());
    for (int f = 0; f < fields; ++f) {
        if (at >= end) {
            if (f < n)
                values[f] = {};
            continue;
        }
        const void* hit = std::memchr(data + at, '\0', end - at);
        const auto stop = hit ? static_cast<uint32_t>(static_cast<const char*>(hit) - data) : end;
        if (f < n)
            values[f] = std::string_view(data + at, stop - at);
        at = hit ? stop + 1 : end;
    }
    return at;
}

bool TMySimpleTable::takeRows(std::string&& content, size_t dataStart, int count)
{
    auto arena = std::make_shared<Arena>();
    arena->bytes = std::move(content);
    arena->dataStart = static_cast<uint32_t>(dataStart);
    arena->fields = FieldCount();
    const auto end = static_cast<uint32_t>(arena->bytes.size());

    // Every record but a cut last one holds a NUL per field, so the data
    // bounds the rows whatever the count line says.
    const size_t most = (end - arena->dataStart) / static_cast<size_t>(std::max(1, arena->fields)) + 1;
    if (count > 0)
        m_checkpoints.reserve(std::min(static_cast<size_t>(count), most) / kStride + 1);
    uint32_t at = arena->dataStart;
    int rows = 0;
    bool complete = true;
    for (; rows < count; ++rows) {
        if (at >= end) {
            complete = false;
            break;
        }
        if (rows % kStride == 0)
            m_checkpoints.push_back(at);
        at = arena->read(at, nullptr, 0);
    }
    if (rows > 0) {
        m_arena = std::move(arena);
        m_packed = true;
        m_packedRows = rows;
        m_seqRow = -1;
    } else {
        m_checkpoints.clear();
    }
    return complete;
}

uint32_t TMySimpleTable::arenaOffset(int row) const
{
    if (!m_packed)
        return m_slots[static_cast<size_t>(row)];
    if (row == m_seqRow)
        return m_seqOffset;
    int from;
    uint32_t at;
    if (m_seqRow >= 0 && row > m_seqRow && row - m_seqRow < kStride) {
        from = m_seqRow;
        at = m_seqOffset;
    } else {
        from = row / kStride * kStride;
        at = m_checkpoints[static_cast<size_t>(row / kStride)];
    }
    for (; from < row; ++from)
        at = m_arena->read(at, nullptr, 0);
    m_seqRow = row;
    m_seqOffset = at;
    return at;
}

int TMySimpleTable::arenaValues(uint32_t at, std::string_view* values) const
{
    const int n = std::min(m_known, m_arena->fields);
    m_arena->read(at, values, n);
    for (int f = n; f < m_known; ++f)
        values[f] = {};
    return m_known;
}

void TMySimpleTable::ensureSlots()
{
    if (!m_packed)
        return;
    m_slots.reserve(static_cast<size_t>(m_packedRows));
    uint32_t at = m_arena->dataStart;
    for (int r = 0; r < m_packedRows; ++r) {
        m_slots.push_back(at);
        at = m_arena->read(at, nullptr, 0);
    }
    m_packed = false;
    m_packedRows = 0;
    std::vector<uint32_t>().swap(m_checkpoints);
    m_seqRow = -1;
}

TMyRecord* TMySimpleTable::rowRecord(int row)
{
    ensureSlots();
    uint32_t& slot = m_slots[static_cast<size_t>(row)];
    if (slot & kOwnRecord)
        return m_records[slot & ~kOwnRecord].get();
    std::unique_ptr<TMyRecord> record;
    if (row == m_viewRow) {
        // The view already shows this row; it becomes the row's record, so a
        // cursor (or a caller) holding it keeps the right object.
        record = std::move(m_view);
        record->m_viewOf = nullptr;
        m_viewRow = -1;
    } else {
        record = std::make_unique<TMyRecord>(m_meta, TMyRecord::Blank{});
        std::vector<std::string_view> values(static_cast<size_t>(m_known));
        record->SetValues(values.data(), arenaValues(slot, values.data()));
    }
    uint32_t index;
    if (!m_freeRecords.empty()) {
        index = m_freeRecords.back();
        m_freeRecords.pop_back();
        m_records[index] = std::move(record);
    } else {
        index = static_cast<uint32_t>(m_records.size());
        m_records.push_back(std::move(record));
    }
    slot = kOwnRecord | index;
    return m_records[index].get();
}

void TMySimpleTable::adoptView()
{
    if (m_viewRow >= 0)
        rowRecord(m_viewRow);
}

void TMySimpleTable::unbindView()
{
    if (m_view)
        m_view->m_viewOf = nullptr;
    m_viewRow = -1;
}

void TMySimpleTable::clearRows()
{
    unbindView();
    m_arena.reset();
    m_packed = false;
    m_packedRows = 0;
    m_seqRow = -1;
    // Swapped out, not cleared: a table that is loaded again must not keep
    // the capacity of a larger one.
    std::vector<uint32_t>().swap(m_checkpoints);
    std::vector<uint32_t>().swap(m_slots);
    std::vector<std::unique_ptr<TMyRecord>>().swap(m_records);
    std::vector<uint32_t>().swap(m_freeRecords);
}

bool TMySimpleTable::visitRows(const RowVisitor& visit) const
{
    std::vector<std::string_view> values(static_cast<size_t>(std::max(m_known, 1)));
    if (m_packed) {
        uint32_t at = m_arena->dataStart;
        const int n = std::min(m_known, m_arena->fields);
        for (int r = 0; r < m_packedRows; ++r) {
            at = m_arena->read(at, values.data(), n);
            for (int f = n; f < m_known; ++f)
                values[static_cast<size_t>(f)] = {};
            if (!visit(r, values.data(), m_known))
                return false;
        }
        return true;
    }
    for (size_t r = 0; r < m_slots.size(); ++r) {
        const uint32_t slot = m_slots[r];
        int count;
        if (slot & kOwnRecord) {
            const TMyRecord& record = *m_records[slot & ~kOwnRecord];
            count = record.FieldCount();
            if (values.size() < static_cast<size_t>(count))
                values.resize(static_cast<size_t>(count));
            for (int f = 0; f < count; ++f)
                values[static_cast<size_t>(f)] = record.Value(f);
        } else {
            count = arenaValues(slot, values.data());
        }
        if (!visit(static_cast<int>(r), values.data(), count))
            return false;
    }
    return true;
}

void TMySimpleTable::resetCurrent()
{
    if (m_position < 0) {
        m_current = nullptr;
        return;
    }
    const bool own = !m_packed && (m_slots[static_cast<size_t>(m_position)] & kOwnRecord);
    if (own) {
        m_current = m_records[m_slots[static_cast<size_t>(m_position)] & ~kOwnRecord].get();
        return;
    }
    if (m_viewRow != m_position || !m_view) {
        if (!m_view || m_view->SharedMeta() != m_meta) {
            unbindView();
            m_view = std::make_unique<TMyRecord>(m_meta, TMyRecord::Blank{});
        }
        std::vector<std::string_view> values(static_cast<size_t>(m_known));
        m_view->SetValues(values.data(), arenaValues(arenaOffset(m_position), values.data()));
        m_view->m_viewOf = this;
        m_viewRow = m_position;
    }
    m_current = m_view.get();
}

// ---- cursor and editing ---------------------------------------------------------

TMyField* TMySimpleTable::Fields(int index)
{
    if (!m_current) {
        storeMessage(storeText(QT_TRANSLATE_NOOP("TableStore", "ERROR !  Table is empty.")));
        return nullptr;
    }
    if (index < 0 || index >= m_current->FieldCount() || index >= static_cast<int>(m_fieldObjects.size()))
        throw std::out_of_range("Index of bound !");
    return m_fieldObjects[static_cast<size_t>(index)].get();
}

TMyField* TMySimpleTable::FieldByName(std::string_view name)
{
    if (!m_current) {
        storeMessage(storeText(QT_TRANSLATE_NOOP("TableStore", "ERROR !  Table is empty.")));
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
    if (RecordCount() == 0) {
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
    if (RecordCount() == 0)
        return false;
    int index = m_meta->IndexOf(fieldName);
    if (index < 0)
        throw std::invalid_argument("ERROR !!!! Field " + std::string(fieldName) + " not exists");
    int found = -1;
    visitRows([&](int row, const std::string_view* values, int count) {
        const std::string_view text = index < count ? values[index] : std::string_view();
        if (text != value)
            return true;
        found = row;
        return false;
    });
    if (found < 0)
        return false;
    MoveTo(found);
    return true;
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
        storeMessage(storeText(QT_TRANSLATE_NOOP("TableStore", "Error! Table isnt in Adding or Editing mode")));
        return;
    case dsInsert: {
        ensureSlots();
        uint32_t index;
        if (!m_freeRecords.empty()) {
            index = m_freeRecords.back();
            m_freeRecords.pop_back();
            m_records[index] = std::move(m_buffer);
        } else {
            index = static_cast<uint32_t>(m_records.size());
            m_records.push_back(std::move(m_buffer));
        }
        m_slots.push_back(kOwnRecord | index);
        m_state = dsBrowse;
        Last();
        return;
    }
    case dsEdit: {
        TMyRecord* row = rowRecord(m_position);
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
    ensureSlots();
    unbindView();
    const uint32_t slot = m_slots[static_cast<size_t>(m_position)];
    if (slot & kOwnRecord) {
        m_records[slot & ~kOwnRecord].reset();
        m_freeRecords.push_back(slot & ~kOwnRecord);
    }
    m_slots.erase(m_slots.begin() + m_position);
    if (m_slots.empty()) {
        m_position = -1;
        m_atEnd = m_atBegin = true;
        clearRows();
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
    return rowRecord(index);
}

void TMySimpleTable::EmptyTable()
{
    Cancel();
    clearRows();
    m_position = -1;
    m_current = nullptr;
}

void TMySimpleTable::Assign(const TMySimpleTable& source)
{
    Cancel();
    if (&source == this)
        return;
    clearRows();
    m_current = nullptr;
    setSchema(source.m_meta);
    m_counter = source.m_counter;
    // The arena never changes, so copies share it.
    m_arena = source.m_arena;
    m_packed = source.m_packed;
    m_packedRows = source.m_packedRows;
    m_checkpoints = source.m_checkpoints;
    m_slots.reserve(source.m_slots.size());
    for (const uint32_t slot : source.m_slots) {
        if (!(slot & kOwnRecord)) {
            m_slots.push_back(slot);
            continue;
        }
        const TMyRecord& row = *source.m_records[slot & ~kOwnRecord];
        auto copy = std::make_unique<TMyRecord>(row.SharedMeta(), TMyRecord::Blank{});
        copy->Assign(row);
        m_slots.push_back(kOwnRecord | static_cast<uint32_t>(m_records.size()));
        m_records.push_back(std::move(copy));
    }
    m_position = RecordCount() == 0 ? -1 : 0;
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
    // Arena rows read the new fields as empty; own records grow.
    for (auto& row : m_records) {
        if (row)
            row->ExtendTo(shared);
    }
    if (m_buffer)
        m_buffer->ExtendTo(shared);
    const bool viewShown = m_view && m_current == m_view.get();
    unbindView();
    setSchema(std::move(shared));
    if (viewShown)
        resetCurrent();
}
