#include "script_runner.h"

#include <gtest/gtest.h>

namespace {

struct LanguageCase {
    const char* name;
    const char* program;
    const char* output;
};

class LanguageTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageTest, ProgramWritesExpectedText)
{
    const LanguageCase& c = GetParam();
    const ScriptOutcome r = runProgram(c.program);
    EXPECT_EQ(r.code, 0) << scriptErrorMessage(r.code) << " at " << r.position;
    EXPECT_EQ(r.output, c.output);
}

const LanguageCase kLanguageCases[] = {
    {"ProgramHeaderUsesAndVarSections",
     "program demo; uses extras, more;\nvar a: integer;\nvar s, t: string;\n"
     "begin a := 2; s := 'x'; t := s + s; write(t + inttostr(a)) end.",
     "xx2"},
    {"KeywordsAndNamesIgnoreCase", "VaR Abc: InTeGeR; BeGiN aBC := 7; WrItE(IntToStr(abc)) eNd.", "7"},
    {"ProcedureWithValueAndVarParameters",
     "var g: integer;\nprocedure Bump(n: integer; var target: integer); begin target := target + n; n := 0 end;\n"
     "begin g := 1; Bump(5, g); Bump(g, g); write(inttostr(g)) end.",
     "12"},
    {"FunctionResultAndOwnNameAndRecursion",
     "function Fact(n: integer): integer; begin if n <= 1 then result := 1 else result := n * Fact(n - 1) end;\n"
     "function Twice(s: string): string; begin Twice := s + s end;\n"
     "begin write(inttostr(Fact(10)) + Twice('ab')) end.",
     "3628800abab"},
    {"FunctionLocalsStartEmptyOnEveryCall",
     "function F: string; var s: string; begin s := s + 'a'; result := s end;\n"
     "begin write(F + F) end.",
     "aa"},
    {"ConstSection", "const N = 3; Greeting = 'hi'; Neg = -4; begin write(Greeting + inttostr(N * Neg)) end.", "hi-12"},
    {"IfThenElseNesting",
     "var i: integer; begin for i := 1 to 3 do if i = 1 then write('a') else if i = 2 then write('b') else write('c') end.",
     "abc"},
    {"CaseWithElseAndLabelLists",
     "var i: integer; begin for i := 1 to 5 do case i of 1: write('one'); 2, 3: write('few'); else write('many'); write('!') end end.",
     "onefewfewmany!many!"},
    {"ForToAndDownto",
     "var i: integer; begin for i := 3 downto 1 do write(inttostr(i)); for i := 5 to 4 do write('never'); "
     "for i := 1 to 2 do write(inttostr(i)) end.",
     "32112"},
    {"WhileAndRepeat",
     "var i: integer; begin i := 0; while i < 3 do begin i := i + 1; write(inttostr(i)) end; "
     "repeat i := i - 1; write('r') until i = 0 end.",
     "123rrr"},
    {"ArithmeticOperators",
     "begin write(inttostr(7 div 2) + ',' + inttostr(-7 mod 3) + ',' + inttostr(2 + 3 * 4 - 1) + ',' + "
     "inttostr(round(7 / 2)) + ',' + inttostr(trunc(2.5 * 2))) end.",
     "3,-1,13,4,5"},
    {"BitAndLogicOperators",
     "begin write(inttostr(6 and 3) + inttostr(6 or 1) + inttostr(6 xor 5) + inttostr(1 shl 4) + inttostr(256 shr 4)); "
     "if (1 < 2) and not (2 < 1) and (true xor false) or false then write('T') end.",
     "2731616T"},
    {"Comparisons",
     "begin if ('abc' < 'abd') and ('b' > 'abc') and (2 <= 2) and not (3 >= 4) and (1 <> 2) and ('x' = 'x') "
     "and (1.5 > 1) then write('ok') end.",
     "ok"},
    {"StringAndCharIndexing",
     "var s: string; c: char; begin s := 'hello'; c := s[2]; s[1] := 'J'; write(s + c + 'xyz'[3]) end.",
     "Jelloez"},
    {"DynamicArrays",
     "var a: array of string; i: integer; begin SetArrayLength(a, 3); for i := 0 to 2 do a[i] := inttostr(i * 10); "
     "SetArrayLength(a, 4); write(a[1] + '|' + a[3] + '|' + inttostr(GetArrayLength(a))) end.",
     "10||4"},
    {"StaticArraysWithBoundsAndTwoDimensions",
     "var a: array[1..3] of integer; m: array[0..1] of array[0..1] of string; b: array[1..3] of integer;\n"
     "begin a[1] := 5; a[3] := 7; b := a; b[1] := 0; m[1][0] := 'x'; m[0, 1] := 'y';\n"
     "write(inttostr(a[1] + a[3]) + inttostr(b[1]) + m[1, 0] + m[0][1]) end.",
     "120xy"},
    {"ArrayElementAsVarParameter",
     "var a: array of integer; procedure Inc2(var x: integer); begin x := x + 2 end;\n"
     "begin SetArrayLength(a, 2); Inc2(a[1]); Inc2(a[1]); write(inttostr(a[1])) end.",
     "4"},
    {"LiteralForms",
     "begin write('it''s' + #65#$42 + 'c'#33 + inttostr($1F) + inttostr(round(1.5e1))) end.",
     "it'sABc!3115"},
    {"CommentsOfAllThreeKinds",
     "begin { braces } write('a'); (* parens\n across lines *) write('b'); // to the end\n write('c') end.",
     "abc"},
    {"ByteAndSmallTypesNarrow",
     "var b: byte; w: word; si: shortint; begin b := 255; b := b + 1; w := 65535 + 2; si := 130; "
     "write(inttostr(b) + ',' + inttostr(w) + ',' + inttostr(si)) end.",
     "0,1,-126"},
    {"RealTypesAcceptIntegers",
     "var r: real; d: double; e: extended; begin r := 3; d := r / 2; e := d * 4; write(inttostr(trunc(e))) end.",
     "6"},
    {"BooleanVariablesAndConstants",
     "var f: boolean; begin f := not FALSE; if f = TRUE then write('yes') end.", "yes"},
    {"TextAfterFinalPeriodIsIgnored", "begin write('a') end. 'unterminated", "a"},
    {"EmptyStatementsAndBlocks", "begin ; begin end; ; write('x'); end.", "x"},
};

INSTANTIATE_TEST_SUITE_P(Features, LanguageTest, testing::ValuesIn(kLanguageCases),
                         [](const testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

TEST(ScriptLanguage, NothingDeclaredInOneLoadSurvivesTheNext)
{
    TemplateHost host;
    host.addWriteFunctions();
    ASSERT_TRUE(host.runScript("var keep: string; begin keep := 'x' end."));
    EXPECT_FALSE(host.runScript("begin write(keep) end."));
    EXPECT_EQ(host.script().errorCode(), seUnknownIdentifier);
}

TEST(ScriptLanguage, TypeNameTableHoldsTheSixteenCodes)
{
    const std::pair<const char*, int> names[] = {
        {"BYTE", 1}, {"SHORTINT", 2}, {"WORD", 3}, {"SMALLINT", 4}, {"CARDINAL", 5}, {"LONGINT", 6},
        {"INTEGER", 6}, {"CHAR", 7}, {"STRING", 8}, {"REAL", 9}, {"SINGLE", 10}, {"DOUBLE", 11},
        {"EXTENDED", 12}, {"COMP", 13}, {"BOOLEAN", 14}, {"ARRAY", 16},
    };
    for (const auto& [name, code] : names)
        EXPECT_EQ(scriptTypeCodeOf(name), code) << name;
    EXPECT_EQ(scriptTypeCodeOf("VARIANT"), -1);
}

} // namespace
