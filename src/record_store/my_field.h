#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TMyRecord;

// One value of one record. Every value is held as text whatever its class;
// the class only decides the initial and cleared value.
//
// A value object does not own the text: it reads and writes slot `index` of
// the record that `*slot` points to. A record's own value objects point at the
// record itself; a table's point at the table's current record, so the
// table's value objects are made once per schema and cost nothing per move.
// With no record (or a record built short, see TMyRecord) reads give empty
// text and writes are dropped.
//
// AsInteger is a 32-bit int, like the table counter and every key in the
// database; text that is not a decimal number in that range reads as 0.
class TMyField {
public:
    TMyField(TMyRecord* const* slot, int index) : m_slot(slot), m_index(index) {}
    virtual ~TMyField() = default;
    TMyField(const TMyField&) = delete;
    TMyField& operator=(const TMyField&) = delete;

    std::string AsString() const;
    // The text without a copy; valid until the record is changed or freed.
    std::string_view View() const;
    void SetAsString(std::string_view value);

    int AsInteger() const;
    void SetAsInteger(int value);

    // True exactly when the text is "TRUE" in any case.
    bool AsBoolean() const;
    void SetAsBoolean(bool value);

    // Reads "." and "," alike as the decimal separator, so a table written
    // under another number format does not read as 0; writes the user's
    // separator (storeHooks().decimalSeparator).
    double AsFloat() const;
    void SetAsFloat(double value);

    virtual std::string_view InitialValue() const { return {}; }
    void Clear() { SetAsString(InitialValue()); }

    int Index() const { return m_index; }

    // The initial value of a type code (low seven bits); empty for unknown codes.
    static std::string_view InitialValueOf(uint8_t fieldType);
    // The value object of the class chosen by the type code; null for unknown codes.
    static std::unique_ptr<TMyField> Create(uint8_t fieldType, TMyRecord* const* slot, int index);

    // Text conversions shared with the table engine.
    static bool ParseInteger(std::string_view text, int& out);
    static bool ParseFloat(std::string_view text, double& out);
    static std::string FormatFloat(double value, char decimalSeparator);

private:
    TMyRecord* const* m_slot;
    int m_index;
};

class TMyStringField : public TMyField {
public:
    using TMyField::TMyField;
};

class TMyMemoField : public TMyStringField {
public:
    using TMyStringField::TMyStringField;
};

class TMyNumericField : public TMyField {
public:
    using TMyField::TMyField;
    std::string_view InitialValue() const override { return "0"; }
};

class TMyFloatField : public TMyNumericField {
public:
    using TMyNumericField::TMyNumericField;
};

class TMyIntegerField : public TMyNumericField {
public:
    using TMyNumericField::TMyNumericField;
};

class TMyAutoIncField : public TMyIntegerField {
public:
    using TMyIntegerField::TMyIntegerField;
};

class TMyBooleanField : public TMyField {
public:
    using TMyField::TMyField;
    std::string_view InitialValue() const override { return "false"; }
};
