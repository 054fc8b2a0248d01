#include "script_runner.h"

#include <gtest/gtest.h>

namespace {

struct CallCase {
    const char* expression; // an expression whose value is text
    const char* value;
};

class StandardFunctionTest : public testing::TestWithParam<CallCase> {};

TEST_P(StandardFunctionTest, GivesValue)
{
    const CallCase& c = GetParam();
    const ScriptOutcome r = runProgram(std::string("var s: string; c: char; a: array of integer; i: integer;\n"
                                                   "begin s := 'abcdef'; write(") +
                                       c.expression + ") end.");
    EXPECT_EQ(r.code, 0) << scriptErrorMessage(r.code) << " at " << r.position;
    EXPECT_EQ(r.output, c.value);
}

const CallCase kValues[] = {
    {"StrGet(s, 1) + StrGet(s, 6)", "af"},
    {"IntToStr(Ord('A')) + IntToStr(Ord(StrGet(s, 2)))", "6598"},
    {"Chr(72) + Chr(105)", "Hi"},
    {"IntToStr(StrToInt('42', 0) + StrToInt(' -7', 0) + StrToInt('$10', 0))", "51"},
    {"IntToStr(StrToInt('4x2', 99)) + IntToStr(StrToInt('', 5)) + IntToStr(StrToInt('99999999999999999999', 3))",
     "9953"},
    {"UpperCase('MiXed 1ä')", "MIXED 1ä"},
    {"Copy(s, 2, 3) + '|' + Copy(s, 0, 2) + '|' + Copy(s, 5, 100) + '|' + Copy(s, 7, 1) + '|' + Copy(s, 2, -1)",
     "bcd|ab|ef||"},
    {"IntToStr(Pos('cd', s)) + IntToStr(Pos('x', s)) + IntToStr(Pos('', s))", "300"},
    {"IntToStr(Length(s)) + IntToStr(Length(''))", "60"},
    {"IntToStr(Round(2.5)) + IntToStr(Round(3.5)) + IntToStr(Round(-2.6)) + IntToStr(Trunc(-2.6))", "24-3-2"},
    {"IntToStr(Round(Sin(Pi / 2) * 100)) + IntToStr(Round(Cos(0) * 10)) + IntToStr(Trunc(Pi * 1000))", "100103141"},
    {"IntToStr(GetArrayLength(a))", "0"},
};

INSTANTIATE_TEST_SUITE_P(Values, StandardFunctionTest, testing::ValuesIn(kValues));

TEST(StandardFunctions, ProceduresChangeTheirVarParameter)
{
    const ScriptOutcome r = runProgram(
        "var s, t: string; a: array of string;\n"
        "begin s := 'abcdef'; StrSet('X', 2, s); write(s + '|');\n"
        "Delete(s, 2, 2); write(s + '|'); Delete(s, 0, 1); Delete(s, 99, 1); Delete(s, 3, 99); write(s + '|');\n"
        "t := 'ac'; Insert('b', t, 2); Insert('<', t, -5); Insert('>', t, 99); write(t + '|');\n"
        "SetArrayLength(a, 3); a[2] := 'z'; SetArrayLength(a, 1); SetArrayLength(a, 2);\n"
        "write(IntToStr(GetArrayLength(a)) + a[1] + '|') end.");
    EXPECT_EQ(r.code, 0) << scriptErrorMessage(r.code);
    EXPECT_EQ(r.output, "aXcdef|adef|ad|<abc>|2|");
}

struct RangeCase {
    const char* statement;
    int code;
};

class StandardRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(StandardRangeTest, StopsWithError)
{
    const ScriptOutcome r = runProgram(std::string("var s: string; c: char; i: integer; a: array of integer;\n"
                                                   "begin s := 'abc'; write('before'); ") +
                                       GetParam().statement + "; write('after') end.");
    EXPECT_EQ(r.code, GetParam().code) << GetParam().statement;
    EXPECT_EQ(r.output, "before");
}

const RangeCase kRangeErrors[] = {
    {"c := StrGet(s, 0)", seRangeError},
    {"c := StrGet(s, 4)", seRangeError},
    {"c := StrGet('', 1)", seRangeError},
    {"StrSet('x', 0, s)", seRangeError},
    {"StrSet('x', 4, s)", seRangeError},
    {"i := Ord('ab')", seRangeError},
    {"i := Ord('')", seRangeError},
    {"SetArrayLength(a, -1)", seRangeError},
    {"i := Round(1e300)", seRangeError},
    {"i := Trunc(-1e300)", seRangeError},
    {"i := Length(5)", seTypeMismatch},
    {"SetArrayLength(s, 1)", seTypeMismatch},
};

INSTANTIATE_TEST_SUITE_P(Errors, StandardRangeTest, testing::ValuesIn(kRangeErrors));

} // namespace
