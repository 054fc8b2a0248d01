#include "record_store/my_table.h"

#include "record_store/econvert_error.h"
#include "record_store/epdb_file.h"
#include "record_store/store_hooks.h"
#include "record_store/table_file.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>

namespace {

// Position of the next CR LF at or after `from`, or npos.
size_t findLineEnd(const std::string& text, size_t from)
{
    while (from < text.size()) {
        const void* hit = std::memchr(text.data() + from, '\r', text.size() - from);
        if (!hit)
            return std::string::npos;
        size_t at = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
        if (at + 1 < text.size() && text[at + 1] == '\n')
            return at;
        from = at + 1;
    }
    return std::string::npos;
}

int parseNumberLine(std::string_view text)
{
    int value = 0;
    if (!ParseDecimal(text, value))
        throw EConvertError(std::string(text));
    return value;
}

// `action` is a template taking the path, such as "Can't save %1".
void reportIoError(const char* action, const std::string& path, const std::string& systemMessage)
{
    const std::string what = systemMessage + "\r" + storeText(action, {path});
    if (storePrompt(storeText(QT_TRANSLATE_NOOP("TableStore", "%1, report this error?"), {what}),
                    StoreHooks::Kind::Error, StoreHooks::Buttons::OkCancel) == StoreHooks::Answer::Ok)
        storeReportToSupport(what);
}

void dropFinalLineEnd(std::string& content)
{
    if (content.size() >= 2 && content[content.size() - 2] == '\r' && content.back() == '\n')
        content.resize(content.size() - 2);
}

} // namespace

int TMyTable::parseContent(std::string&& content, bool checkOnly)
{
    const size_t headerEnd = findLineEnd(content, 0);
    if (headerEnd == std::string::npos)
        return kCheckNoHeader;

    auto meta = std::make_shared<TMetaRecord>();
    size_t pos = 0;
    while (pos < headerEnd) {
        size_t nameEnd = content.find('\0', pos);
        if (nameEnd == std::string::npos || nameEnd > headerEnd)
            nameEnd = headerEnd;
        std::string name = content.substr(pos, nameEnd - pos);
        pos = nameEnd < headerEnd ? nameEnd + 1 : headerEnd;
        size_t typeEnd = content.find('\0', pos);
        if (typeEnd == std::string::npos || typeEnd > headerEnd)
            typeEnd = headerEnd;
        int type = 0;
        // An unknown type code makes a damaged file, not a table whose
        // fields nobody can read.
        if (!ParseDecimal(std::string_view(content).substr(pos, typeEnd - pos), type) || !ValidFieldType(type))
            return kCheckBadField;
        pos = typeEnd < headerEnd ? typeEnd + 1 : headerEnd;
        meta->AddField(std::move(name), static_cast<uint8_t>(type));
    }
    if (meta->FieldCount() == 0)
        return kCheckBadField;

    EmptyTable();
    setSchema(std::move(meta));

    const size_t counterStart = headerEnd + 2;
    const size_t counterEnd = findLineEnd(content, counterStart);
    if (counterEnd == std::string::npos)
        return kCheckNoCounter;
    const size_t countStart = counterEnd + 2;
    const size_t countEnd = findLineEnd(content, countStart);
    if (countEnd == std::string::npos)
        return kCheckNoCount;
    const std::string_view counterText = std::string_view(content).substr(counterStart, counterEnd - counterStart);
    const std::string_view countText = std::string_view(content).substr(countStart, countEnd - countStart);
    int count = 0;
    if (checkOnly) {
        // A check answers with a code, never an exception: its callers test
        // files from outside (updates, restored backups).
        if (!ParseDecimal(counterText, m_counter))
            return kCheckNoCounter;
        if (!ParseDecimal(countText, count))
            return kCheckNoCount;
    } else {
        m_counter = parseNumberLine(counterText);
        count = parseNumberLine(countText);
    }

    // A negative count would read as an empty table and be saved as one.
    if (count < 0)
        return kCheckBadRecord;

    const size_t dataStart = countEnd + 2;
    char* data = content.data() + dataStart;
    const size_t dataSize = content.size() - dataStart;
    const int fieldCount = m_meta->FieldCount();

    if (checkOnly)
        return EnoughRecords(std::string_view(data, dataSize), count, fieldCount) ? kCheckOk : kCheckBadRecord;

    // 0x01 0x01 stands for a line break; same length, so done in place.
    for (size_t i = 0; i + 1 < dataSize;) {
        const void* hit = std::memchr(data + i, 0x01, dataSize - i - 1);
        if (!hit)
            break;
        i = static_cast<size_t>(static_cast<const char*>(hit) - data);
        if (data[i + 1] == 0x01) {
            data[i] = '\r';
            data[i + 1] = '\n';
            i += 2;
        } else {
            ++i;
        }
    }

    const bool complete = takeRows(std::move(content), dataStart, count);
    if (RecordCount() > 0) {
        m_position = RecordCount() - 1;
        m_atEnd = m_atBegin = false;
        resetCurrent();
    }
    return complete ? kCheckOk : kCheckBadRecord;
}

namespace {
bool tooLarge(const std::string& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size >= kMaxTableFileSize;
}
} // namespace

bool TMyTable::LoadFromFile(const std::string& path)
{
    std::string content;
    std::string error;
    const bool large = tooLarge(path);
    if (!large && !ReadWholeFile(path, content, error)) {
        reportIoError(QT_TRANSLATE_NOOP("TableStore", "Can't load %1"), path, error);
        return false;
    }
    m_fileName = path;

    try {
        if (large)
            throw EPDBFile(storeText(QT_TRANSLATE_NOOP("TableStore", "Error! Invalid file %1"), {path}), path);
        dropFinalLineEnd(content);
        ScrambleBytes(content.data(), content.size());
        const int code = parseContent(std::move(content), false);
        if (code == kCheckBadRecord)
            throw EPDBFile(storeText(QT_TRANSLATE_NOOP("TableStore", "Error! Invalid file %1"), {path}), path);
        if (code != kCheckOk)
            throw EPDBFile(storeText(QT_TRANSLATE_NOOP("TableStore", "Error! Invalid file (header) \" %1 \"."), {path}),
                           path);
    } catch (const EPDBFile& e) {
        const std::string bak = BakPath(path);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(bak, ec))
            throw;
        if (storePrompt(std::string(e.what()) + "\r" +
                            storeText(QT_TRANSLATE_NOOP("TableStore", "Replace %1 from backup file?"), {path}),
                        StoreHooks::Kind::Error, StoreHooks::Buttons::OkCancel) != StoreHooks::Answer::Ok)
            return false;
        if (!CopyFileAtomically(bak, path, error)) {
            // Not restored: say so instead of asking for a restart that would
            // meet the same damaged file.
            reportIoError(QT_TRANSLATE_NOOP("TableStore", "Can't save %1"), path, error);
            return false;
        }
        storeMessage(storeText(QT_TRANSLATE_NOOP("TableStore", "Must reboot the application!")));
        storeExit(0);
        return false;
    }

    // A copy that cannot be refreshed (a read-only folder) keeps the older one.
    CopyFileAtomically(path, BakPath(path), error);
    return true;
}

int TMyTable::CheckFile(const std::string& path)
{
    if (tooLarge(path))
        return kCheckBadRecord;
    std::string content;
    std::string error;
    if (!ReadWholeFile(path, content, error))
        return kCheckUnreadable;
    dropFinalLineEnd(content);
    ScrambleBytes(content.data(), content.size());
    return parseContent(std::move(content), true);
}

bool TMyTable::writeImage(const std::function<bool(const char*, size_t)>& sink) const
{
    constexpr size_t kChunk = 1 << 20;
    std::string chunk;
    chunk.reserve(kChunk + 64);
    auto flush = [&]() {
        ScrambleBytes(chunk.data(), chunk.size());
        const bool ok = chunk.empty() || sink(chunk.data(), chunk.size());
        chunk.clear();
        return ok;
    };
    // Line breaks inside a value become 0x01 0x01; a pair never spans two
    // values, so converting value by value is enough.
    auto addValue = [&](std::string_view value) {
        const size_t at = chunk.size();
        chunk.append(value);
        char* text = chunk.data() + at;
        for (size_t i = 0; i + 1 < value.size();) {
            const void* hit = std::memchr(text + i, '\r', value.size() - i - 1);
            if (!hit)
                break;
            i = static_cast<size_t>(static_cast<const char*>(hit) - text);
            if (text[i + 1] == '\n') {
                text[i] = text[i + 1] = 0x01;
                i += 2;
            } else {
                ++i;
            }
        }
        chunk += '\0';
    };

    const int fieldCount = m_meta->FieldCount();
    char number[16];
    auto addNumber = [&](int value) {
        auto [ptr, ec] = std::to_chars(number, number + sizeof number, value);
        chunk.append(number, static_cast<size_t>(ptr - number));
    };
    for (int f = 0; f < fieldCount; ++f) {
        chunk += m_meta->FieldName(f);
        chunk += '\0';
        addNumber(m_meta->FieldType(f) & 0x7F);
        chunk += '\0';
        if (chunk.size() >= kChunk && !flush())
            return false;
    }
    chunk += "\r\n";
    addNumber(m_counter);
    chunk += "\r\n";
    addNumber(RecordCount());
    chunk += "\r\n";

    const bool written = visitRows([&](int, const std::string_view* values, int count) {
        const int n = std::min(count, fieldCount);
        for (int f = 0; f < n; ++f)
            addValue(values[f]);
        chunk.append(static_cast<size_t>(fieldCount - n), '\0');
        return chunk.size() < kChunk || flush();
    });
    if (!written || !flush())
        return false;
    return sink("\r\n", 2);
}

std::string TMyTable::SerializeFile() const
{
    std::string out;
    writeImage([&](const char* data, size_t size) {
        out.append(data, size);
        return true;
    });
    return out;
}

bool TMyTable::SaveToFile(const std::string& path)
{
    std::string error;
    const WriteFailure failure = WriteFileAtomically(
        path,
        [this](std::FILE* file) {
            return writeImage(
                [file](const char* data, size_t size) { return std::fwrite(data, 1, size, file) == size; });
        },
        true, error);
    if (failure != WriteFailure::None) {
        NoteTableSaveFailure();
        reportIoError(failure == WriteFailure::Close ? QT_TRANSLATE_NOOP("TableStore", "Can't close %1")
                                                     : QT_TRANSLATE_NOOP("TableStore", "Can't save %1"),
                      path, error);
        return false;
    }
    // The table itself is safe on disk now; a failed refresh of the copy
    // leaves the older copy in place.
    CopyFileAtomically(path, BakPath(path), error);
    return true;
}
