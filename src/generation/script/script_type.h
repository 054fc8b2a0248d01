#pragma once

#include <cstdint>
#include <string_view>

// The interpreter's type codes, as host declaration strings write them.
enum ScriptTypeCode : int {
    tcNone = 0, // procedure result: nothing
    tcByte = 1,
    tcShortInt = 2,
    tcWord = 3,
    tcSmallInt = 4,
    tcCardinal = 5,
    tcInteger = 6, // LONGINT and INTEGER
    tcChar = 7,
    tcString = 8,
    tcReal = 9,
    tcSingle = 10,
    tcDouble = 11,
    tcExtended = 12,
    tcComp = 13,
    tcBoolean = 14,
    tcArray = 16,
};

// A declared type: a type code, and for arrays the element type and, for
// arrays declared with bounds, the low bound and the element count.
struct ScriptType {
    int code = tcNone;
    const ScriptType* element = nullptr; // arrays only; null means "any"
    std::int64_t low = 0;
    std::int64_t count = -1; // -1: dynamic array, sized by SETARRAYLENGTH

    bool isInteger() const { return code >= tcByte && code <= tcInteger; }
    bool isReal() const { return code >= tcReal && code <= tcComp; }
};

// Type code of a type name (BYTE ... ARRAY, upper case), or -1.
int scriptTypeCodeOf(std::string_view upperName);
