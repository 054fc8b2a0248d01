#include "script_runner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ErrorCase {
    const char* name;
    std::string program;
    int code;
    int position; // -2: not checked
    const char* output;
};

class ScriptErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(ScriptErrorTest, ReportsCodeAndPosition)
{
    const ErrorCase& c = GetParam();
    const ScriptOutcome r = runProgram(c.program);
    EXPECT_EQ(r.code, c.code) << scriptErrorMessage(r.code);
    if (c.position != -2) {
        EXPECT_EQ(r.position, c.position);
    }
    EXPECT_EQ(r.output, c.output);
}

const ErrorCase kErrorCases[] = {
    // Load errors: nothing runs.
    {"UnknownIdentifier", "begin write('a'); Foo end.", seUnknownIdentifier, 18, ""},
    {"IdentifierExpected", "var 5: integer; begin end.", seIdentifierExpected, 4, ""},
    {"SemicolonExpected", "begin write('a') write('b') end.", seSemicolonExpected, 17, ""},
    {"BeginExpected", "var a: integer; 5; begin end.", seBeginExpected, 16, ""},
    {"DuplicateVariable", "var a: integer; a: string; begin end.", seDuplicateIdentifier, 16, ""},
    {"DuplicateOfHostFunction", "var Copy: integer; begin end.", seDuplicateIdentifier, 4, ""},
    {"UsesSystemAgain", "uses system; begin end.", seDuplicateIdentifier, 5, ""},
    {"UnexpectedEndOfFile", "begin write('a');", seUnexpectedEndOfFile, 17, ""},
    {"UnterminatedComment", "begin { never closed end.", seUnexpectedEndOfFile, 6, ""},
    {"ColonExpected", "var a integer; begin end.", seColonExpected, 6, ""},
    {"BadCharacter", "begin write('a') ? end.", seSyntaxError, 17, ""},
    {"StringAcrossLines", "begin write('a\n') end.", seStringError, 12, ""},
    {"CharCodeTooLarge", "begin write(#300) end.", seStringError, 12, ""},
    {"ErrorInStatement", "begin 5 end.", seErrorInStatement, 6, ""},
    {"AssignmentExpected", "var a: integer; begin a = 1 end.", seAssignmentExpected, 24, ""},
    {"ProcedureUsedAsValue", "begin write(WriteLn('a')) end.", seTypeMismatch, 12, ""},
    {"ErrorInExpression", "begin write(]) end.", seErrorInExpression, 12, ""},
    {"ParenStarOpensComment", "begin write(*) end.", seUnexpectedEndOfFile, 11, ""},
    {"RoundCloseExpected", "begin write('a' end.", seRoundCloseExpected, 16, ""},
    {"VariableExpectedForVarParameter", "begin Delete('abc', 1, 1) end.", seVariableExpected, 13, ""},
    {"ThenExpected", "begin if true write('a') end.", seThenExpected, 14, ""},
    {"ParameterCount", "begin write('a', 'b') end.", seParameterError, 6, ""},
    {"ToExpected", "var i: integer; begin for i := 1 do write('a') end.", seToExpected, 33, ""},
    {"DoExpected", "begin while true write('a') end.", seDoExpected, 17, ""},
    {"OfExpected", "begin case 1 do end end.", seOfExpected, 13, ""},
    {"CaseTakesTheEnd", "begin case 1 of 1: write('a') end.", seEndExpected, 33, ""},
    {"EndExpected", "begin write('a') until", seEndExpected, 17, ""},
    {"CloseBlockExpected", "var s: string; begin s := 'ab'; write(s[1) end.", seCloseBlockExpected, 41, ""},
    {"ConstantIsReadOnly", "const N = 1; begin N := 2 end.", seCannotWriteProperty, 19, ""},
    {"UnknownTypeName", "var a: text; begin end.", seUnknownIdentifier, 7, ""},
    {"IntegerLiteralTooLarge", "begin write(inttostr(99999999999999999999)) end.", seSyntaxError, 21, ""},
    {"NestingTooDeep", "begin write(" + std::string(1000, '(') + "'a'" + std::string(1000, ')') + ") end.",
     seErrorInExpression, -2, ""},
    {"LongOperatorChain", "var i: integer; begin i := 0" + [] {
         std::string s;
         for (int k = 0; k < 5000; ++k)
             s += "+1";
         return s;
     }() + " end.",
     seErrorInExpression, -2, ""},
    // Run errors: what was written before stays.
    {"MissingFinalPeriod", "begin write('a') end", sePeriodExpected, 20, "a"},
    {"MissingPeriodBeforeOtherText", "begin write('a') end;", sePeriodExpected, 20, "a"},
    {"TypeMismatchAtRun", "var i: integer; begin write('x'); i := 'a' end.", seTypeMismatch, 34, "x"},
    {"IntegerToStringParameter", "begin write(1) end.", seTypeMismatch, 12, ""},
    {"ConditionMustBeBoolean", "begin if 1 then write('a') end.", seTypeMismatch, 9, ""},
    {"DivisionByZero", "var i: integer; begin write('a'); i := 1 div (i * 2) end.", seRangeError, 41, "a"},
    {"ArrayIndexOutOfRange", "var a: array of integer; begin SetArrayLength(a, 2); write('a'); a[2] := 1 end.",
     seOutOfRange, 65, "a"},
    {"StaticArrayBelowLowBound", "var a: array[1..2] of integer; begin write(inttostr(a[0])) end.", seOutOfRange,
     53, ""},
    {"StringIndexOutOfRange", "var s: string; begin s := 'ab'; s[3] := 'c' end.", seRangeError, 32, ""},
    {"RecursionTooDeep", "procedure P; begin P end; begin write('a'); P end.", seOutOfRange, -2, "a"},
};

INSTANTIATE_TEST_SUITE_P(Codes, ScriptErrorTest, testing::ValuesIn(kErrorCases),
                         [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST(ScriptErrors, EveryCodeHasItsMessage)
{
    const char* expected[] = {
        "no error", "can not read property", "can not write property", "unknown identifier",
        "identifier expected", "semicolon expected", "begin expected", "duplicate identifier",
        "unexpected end of file", "colon expected", "syntax error", "string error", "error in statement",
        "assignment expected", "type mismatch", "error in expression", "round open expected",
        "round close expected", "variable expected", "comma expected", "then expected", "period expected",
        "parameter error", "to expected", "do expected", "range error", "of expected", "end expected",
        "out of range", "open block expected", "close block expected",
    };
    for (int code = 0; code <= 30; ++code)
        EXPECT_EQ(TCs2PascalScript::errorMessage(code), expected[code]) << code;
    EXPECT_EQ(TCs2PascalScript::errorMessage(31), "script cancelled");
    EXPECT_EQ(TCs2PascalScript::errorMessage(32), "unknown error");
    EXPECT_EQ(TCs2PascalScript::errorMessage(-1), "unknown error");
}

TEST(ScriptErrors, NoErrorMeansPositionMinusOne)
{
    TCs2PascalScript script;
    ASSERT_TRUE(script.load("begin end."));
    ASSERT_TRUE(script.run());
    EXPECT_EQ(script.errorCode(), 0);
    EXPECT_EQ(script.errorPosition(), -1);
}

TEST(ScriptErrors, RunAfterFailedLoadRunsNothing)
{
    TemplateHost host;
    host.addWriteFunctions();
    EXPECT_FALSE(host.script().load("begin write('a'); Foo end."));
    EXPECT_FALSE(host.script().run());
    EXPECT_EQ(host.script().errorCode(), seUnknownIdentifier);
    EXPECT_EQ(host.output(), "");
}

TEST(ScriptErrors, StringGrowthIsCapped)
{
    TemplateHost host;
    host.addWriteFunctions();
    ScriptLimits limits;
    limits.maxStringLength = 1000;
    host.script().setLimits(limits);
    EXPECT_FALSE(host.runScript("var s: string; begin s := 'x'; while true do s := s + s end."));
    EXPECT_EQ(host.script().errorCode(), seRangeError);
    EXPECT_FALSE(host.runScript("var s: string; begin s := 'x'; while true do Insert(s, s, 1) end."));
    EXPECT_EQ(host.script().errorCode(), seRangeError);
    EXPECT_FALSE(host.runScript("var a: array of integer; begin SetArrayLength(a, 2000000000) end."));
    EXPECT_EQ(host.script().errorCode(), seRangeError);
}

} // namespace
