#include "record_store/my_field.h"

#include "record_store/my_record.h"
#include "record_store/store_hooks.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string_view TMyField::View() const
{
    const TMyRecord* record = *m_slot;
    if (!record || m_index >= record->FieldCount())
        return {};
    return record->Value(m_index);
}

std::string TMyField::AsString() const
{
    return std::string(View());
}

void TMyField::SetAsString(std::string_view value)
{
    TMyRecord* record = *m_slot;
    if (!record || m_index >= record->FieldCount())
        return;
    record->SetValue(m_index, value);
}

bool TMyField::ParseInteger(std::string_view text, int& out)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-')
            return false;
    }
    if (begin == end)
        return false;
    auto [ptr, ec] = std::from_chars(begin, end, out, 10);
    return ec == std::errc() && ptr == end;
}

int TMyField::AsInteger() const
{
    int value = 0;
    return ParseInteger(View(), value) ? value : 0;
}

void TMyField::SetAsInteger(int value)
{
    char buffer[16];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    SetAsString(std::string_view(buffer, static_cast<size_t>(ptr - buffer)));
}

bool TMyField::AsBoolean() const
{
    std::string_view text = View();
    static constexpr std::string_view kTrue = "TRUE";
    if (text.size() != kTrue.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != kTrue[i])
            return false;
    }
    return true;
}

void TMyField::SetAsBoolean(bool value)
{
    SetAsString(value ? "true" : "false");
}

bool TMyField::ParseFloat(std::string_view text, double& out)
{
    // Surrounding blanks are tolerated; "," and "." both mark the fraction.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty() || text.size() > 64)
        return false;
    char buffer[65] = {};
    size_t n = 0;
    for (char c : text) {
        if (c == ',')
            c = '.';
        // Plain decimal notation only: no hexadecimal, "inf" or "nan".
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
        buffer[n++] = c;
    }
    const char* begin = buffer;
    if (*begin == '+') {
        ++begin;
        if (begin != buffer + n && *begin == '-')
            return false;
    }
    double value = 0;
    auto [ptr, ec] = std::from_chars(begin, buffer + n, value, std::chars_format::general);
    if (ec != std::errc() || ptr != buffer + n || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

double TMyField::AsFloat() const
{
    double value = 0;
    return ParseFloat(View(), value) ? value : 0.0;
}

std::string TMyField::FormatFloat(double value, char decimalSeparator)
{
    if (!std::isfinite(value) || value == 0)
        return "0";
    // 15 significant digits, then the shortest form: trailing zeros dropped,
    // fixed notation for 1E-5 <= |x| < 1E15, scientific otherwise.
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.14e", value);
    const char* p = digits;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    std::string mantissa;
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.')
            mantissa += *p;
    }
    int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();

    std::string out;
    if (negative)
        out += '-';
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            out += '0';
            out += decimalSeparator;
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += mantissa;
        } else {
            size_t whole = static_cast<size_t>(exponent) + 1;
            if (mantissa.size() <= whole) {
                out += mantissa;
                out.append(whole - mantissa.size(), '0');
            } else {
                out.append(mantissa, 0, whole);
                out += decimalSeparator;
                out.append(mantissa, whole, std::string::npos);
            }
        }
    } else {
        out += mantissa[0];
        if (mantissa.size() > 1) {
            out += decimalSeparator;
            out.append(mantissa, 1, std::string::npos);
        }
        out += 'E';
        out += std::to_string(exponent);
    }
    return out;
}

void TMyField::SetAsFloat(double value)
{
    SetAsString(FormatFloat(value, storeHooks().decimalSeparator));
}

std::string_view TMyField::InitialValueOf(uint8_t fieldType)
{
    switch (fieldType & 0x7F) {
    case 2:
    case 3:
    case 4:
    case 5:
        return "0";
    case 6:
        return "false";
    default:
        return {};
    }
}

std::unique_ptr<TMyField> TMyField::Create(uint8_t fieldType, TMyRecord* const* slot, int index)
{
    switch (fieldType & 0x7F) {
    case 0:
        return std::make_unique<TMyField>(slot, index);
    case 1:
        return std::make_unique<TMyStringField>(slot, index);
    case 2:
        return std::make_unique<TMyNumericField>(slot, index);
    case 3:
        return std::make_unique<TMyFloatField>(slot, index);
    case 4:
        return std::make_unique<TMyIntegerField>(slot, index);
    case 5:
        return std::make_unique<TMyAutoIncField>(slot, index);
    case 6:
        return std::make_unique<TMyBooleanField>(slot, index);
    case 7:
        return std::make_unique<TMyMemoField>(slot, index);
    default:
        return nullptr;
    }
}
