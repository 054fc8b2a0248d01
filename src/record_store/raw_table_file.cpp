#include "record_store/raw_table_file.h"

#include "record_store/my_table.h"
#include "record_store/table_file.h"

#include <algorithm>

namespace {
size_t findLineEnd(std::string_view text, size_t from)
{
    size_t at = text.find("\r\n", from);
    return at;
}
} // namespace

int RawTableFile::Parse(std::string_view fileBytes)
{
    std::string content(fileBytes);
    if (content.size() >= 2 && content[content.size() - 2] == '\r' && content.back() == '\n')
        content.resize(content.size() - 2);
    ScrambleBytes(content.data(), content.size());
    const std::string_view text(content);

    fields.clear();
    counter.clear();
    rows.clear();
    const size_t headerEnd = findLineEnd(text, 0);
    if (headerEnd == std::string_view::npos)
        return TMyTable::kCheckNoHeader;
    size_t pos = 0;
    while (pos < headerEnd) {
        size_t nameEnd = std::min(text.find('\0', pos), headerEnd);
        Field field;
        field.name = std::string(text.substr(pos, nameEnd - pos));
        pos = nameEnd < headerEnd ? nameEnd + 1 : headerEnd;
        size_t typeEnd = std::min(text.find('\0', pos), headerEnd);
        field.type = std::string(text.substr(pos, typeEnd - pos));
        pos = typeEnd < headerEnd ? typeEnd + 1 : headerEnd;
        int type = 0;
        if (!ParseDecimal(field.type, type) || !ValidFieldType(type))
            return TMyTable::kCheckBadField;
        fields.push_back(std::move(field));
    }
    if (fields.empty())
        return TMyTable::kCheckBadField;

    const size_t counterEnd = findLineEnd(text, headerEnd + 2);
    if (counterEnd == std::string_view::npos)
        return TMyTable::kCheckNoCounter;
    counter = std::string(text.substr(headerEnd + 2, counterEnd - headerEnd - 2));
    int number = 0;
    if (!ParseDecimal(counter, number))
        return TMyTable::kCheckNoCounter;
    const size_t countEnd = findLineEnd(text, counterEnd + 2);
    if (countEnd == std::string_view::npos)
        return TMyTable::kCheckNoCount;
    int count = 0;
    if (!ParseDecimal(text.substr(counterEnd + 2, countEnd - counterEnd - 2), count))
        return TMyTable::kCheckNoCount;
    if (count < 0)
        return TMyTable::kCheckBadRecord;

    const std::string_view data = text.substr(countEnd + 2);
    size_t at = 0;
    for (int r = 0; r < count; ++r) {
        if (at >= data.size())
            return TMyTable::kCheckBadRecord;
        std::vector<std::string> values(fields.size());
        for (auto& value : values) {
            if (at >= data.size())
                break;
            size_t end = std::min(data.find('\0', at), data.size());
            value = std::string(data.substr(at, end - at));
            at = end + 1;
        }
        rows.push_back(std::move(values));
    }
    return TMyTable::kCheckOk;
}

std::string RawTableFile::Validate() const
{
    if (fields.empty())
        return "a table needs at least one field";
    int number = 0;
    for (const auto& field : fields) {
        if (field.name.find('\0') != std::string::npos || field.name.find("\r\n") != std::string::npos)
            return "field name \"" + field.name + "\" holds a NUL or a line break";
        if (!ParseDecimal(field.type, number))
            return "type of field \"" + field.name + "\" is not a number: \"" + field.type + "\"";
        if (!ValidFieldType(number))
            return "type of field \"" + field.name + "\" is not a known type: " + field.type;
    }
    if (!ParseDecimal(counter, number))
        return "counter is not a number: \"" + counter + "\"";
    for (const auto& row : rows) {
        if (row.size() > fields.size())
            return "a record has more values than fields";
        for (const auto& value : row) {
            if (value.find('\0') != std::string::npos)
                return "a value holds a NUL byte";
        }
    }
    return {};
}

std::string RawTableFile::Serialize() const
{
    std::string out;
    for (const auto& field : fields) {
        out += field.name;
        out += '\0';
        out += field.type;
        out += '\0';
    }
    out += "\r\n";
    out += counter;
    out += "\r\n";
    out += std::to_string(rows.size());
    out += "\r\n";
    for (const auto& row : rows) {
        for (size_t f = 0; f < fields.size(); ++f) {
            if (f < row.size())
                out += row[f];
            out += '\0';
        }
    }
    ScrambleBytes(out.data(), out.size());
    out += "\r\n";
    return out;
}
