#include "script_runner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(HostFunctions, DeclarationStrings)
{
    const auto f = ScriptFunction::fromDeclaration("8 GETRANDOMPHRASES I 6 S 8");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name, "GETRANDOMPHRASES");
    EXPECT_EQ(f->result.code, tcString);
    ASSERT_EQ(f->params.size(), 2u);
    EXPECT_EQ(f->params[0].code, tcInteger);
    EXPECT_EQ(f->params[1].code, tcString);

    const auto d = ScriptFunction::fromDeclaration("0 DELETE !S 8 I1 6 I2 6");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->result.code, tcNone);
    EXPECT_EQ(d->byReference, (std::vector<bool>{true, false, false}));

    // A trailing blank, as one report function is declared, is harmless.
    EXPECT_TRUE(ScriptFunction::fromDeclaration("8 GETRANKINGSITEFOUND S 8 "));
    for (const char* bad : {"", "8", "X NAME", "8 NAME S", "8 NAME S 15", "8 NAME S 0", "17 NAME"})
        EXPECT_FALSE(ScriptFunction::fromDeclaration(bad)) << bad;
}

TEST(HostFunctions, FirstRegistrationWins)
{
    TemplateHost host;
    host.addWriteFunctions();
    host.addFunction("8 GETTITLE", [](ScriptCall& call) {
        call.setResultString("first");
        return 0;
    });
    host.addFunction("8 GetTitle S 8", [](ScriptCall& call) {
        call.setResultString("second");
        return 0;
    });
    // A host function cannot replace a standard one either.
    host.addFunction("8 LENGTH S 8", [](ScriptCall& call) {
        call.setResultString("mine");
        return 0;
    });
    EXPECT_EQ(host.expand("<<?GetTitle>> <<?IntToStr(Length('abc'))>>"), "first 3");
    EXPECT_TRUE(host.log().empty());
}

TEST(HostFunctions, ParametersByPositionAndResults)
{
    TemplateHost host;
    host.addWriteFunctions();
    host.addFunction("8 DESCRIBE I 6 R 12 S 8 C 7 B 14", [](ScriptCall& call) {
        call.setResultString(std::to_string(call.paramInt(0)) + "/" + std::to_string(call.paramReal(1)).substr(0, 4) +
                             "/" + call.paramString(2) + "/" + call.paramString(3) + "/" +
                             (call.param(4).i ? "yes" : "no"));
        return 0;
    });
    host.addFunction("6 TWICE I 6", [](ScriptCall& call) {
        call.setResultInt(call.paramInt(0) * 2);
        return 0;
    });
    host.addFunction("12 HALF R 12", [](ScriptCall& call) {
        call.setResultReal(call.paramReal(0) / 2);
        return 0;
    });
    host.addFunction("8 NOTHINGSET", [](ScriptCall&) { return 0; });
    EXPECT_EQ(host.expand("<<?Describe(3, 2, 'x', 'y', true)>>|<<?IntToStr(Twice(21))>>|"
                          "<<?IntToStr(Trunc(Half(5) * 10))>>|<<?NothingSet>>"),
              "3/2.00/x/y/yes|42|25|");
}

TEST(HostFunctions, ByReferenceParameterChangesTheCallersVariable)
{
    TemplateHost host;
    host.addWriteFunctions();
    host.addFunction("0 APPENDTO !S 8 T 8", [](ScriptCall& call) {
        call.paramRef(0).s += call.paramString(1);
        // A by-value parameter cannot be changed through the call.
        call.paramRef(1).s = "lost";
        return 0;
    });
    host.addFunction("0 SWAP !A 8 !B 8", [](ScriptCall& call) {
        std::swap(call.paramRef(0).s, call.paramRef(1).s);
        return 0;
    });
    EXPECT_EQ(host.expand("<<var s, t: string; a: array of string;\n"
                          "begin s := 'a'; t := '!'; AppendTo(s, 'b'); AppendTo(s, t); write(s + t);\n"
                          "SetArrayLength(a, 2); a[0] := 'x'; a[1] := 'y'; Swap(a[0], a[1]); Swap(s, a[1]);\n"
                          "write('|' + a[0] + a[1] + s) end.>>"),
              "ab!!|yab!x");
    EXPECT_TRUE(host.log().empty()) << host.log().back();
}

TEST(HostFunctions, ErrorCodeFromCallbackStopsTheRun)
{
    TemplateHost host;
    host.addWriteFunctions();
    host.addFunction("0 FAIL", [](ScriptCall&) { return int(seRangeError); });
    EXPECT_FALSE(host.runScript("begin write('a'); Fail; write('b') end."));
    EXPECT_EQ(host.script().errorCode(), seRangeError);
    EXPECT_EQ(host.script().errorPosition(), 18);
    EXPECT_EQ(host.output(), "a");
}

TEST(HostFunctions, UnitCallbackSeesSystemThenEveryUsedUnit)
{
    TCs2PascalScript script;
    std::vector<std::string> units;
    script.setUnitCallback([&](TCs2PascalScript& s, const std::string& name) {
        units.push_back(name);
        if (name == "SYSTEM")
            s.registerStandardFunctions();
        return name == "BROKEN" ? int(seSyntaxError) : 0;
    });
    ASSERT_TRUE(script.load("uses One, two; var i: integer; begin i := Length('abc') end."));
    EXPECT_TRUE(script.run());
    EXPECT_EQ(units, (std::vector<std::string>{"SYSTEM", "ONE", "TWO"}));
    EXPECT_FALSE(script.load("uses one, one; begin end."));
    EXPECT_EQ(script.errorCode(), seDuplicateIdentifier);
    EXPECT_EQ(script.errorPosition(), 10);
    EXPECT_FALSE(script.load("uses broken; begin end."));
    EXPECT_EQ(script.errorCode(), seSyntaxError);
}

// A script that never ends must not hang its generator: a cancel request
// from another thread, or from the statement callback, stops it.
TEST(HostFunctions, CancelStopsEndlessLoopFromAnotherThread)
{
    TemplateHost host;
    host.addWriteFunctions();
    std::atomic<bool> started{false};
    host.addFunction("0 STARTED", [&](ScriptCall&) {
        started = true;
        return 0;
    });
    std::thread canceller([&] {
        while (!started)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        host.script().requestCancel();
    });
    const std::string result = host.expand("[<<begin write('partial'); Started; while true do end.>>]"
                                           "[<<?'next'>>]");
    canceller.join();
    EXPECT_EQ(result, "[partial][]");
    ASSERT_EQ(host.log().size(), 8u);
    EXPECT_EQ(host.log()[2], "script cancelled");
    EXPECT_EQ(host.log()[6], "script cancelled");

    host.script().clearCancel();
    EXPECT_EQ(host.expand("<<?'again'>>"), "again");
}

TEST(HostFunctions, StatementCallbackCanCancelAndSeesEveryLoopTurn)
{
    TemplateHost host;
    host.addWriteFunctions();
    int statements = 0;
    host.script().setStatementCallback([&](TCs2PascalScript& script) {
        if (++statements == 1000)
            script.requestCancel();
        return 0;
    });
    EXPECT_FALSE(host.runScript("begin repeat until false end."));
    EXPECT_EQ(host.script().errorCode(), seCancelled);
    EXPECT_EQ(statements, 1000);

    host.script().clearCancel();
    statements = 0;
    host.script().setStatementCallback([&](TCs2PascalScript&) { return ++statements > 5 ? int(seErrorInStatement) : 0; });
    EXPECT_FALSE(host.runScript("var i: integer; begin for i := 1 to 100 do write('x') end."));
    EXPECT_EQ(host.script().errorCode(), seErrorInStatement);
    EXPECT_EQ(host.output(), "xxx");
}

} // namespace

namespace {

TEST(HostFunctions, TableFollowsWhatEachLoadRegisters)
{
    TCs2PascalScript script;
    int round = 0;
    std::int64_t seen = 0;
    script.setUnitCallback([&](TCs2PascalScript& s, const std::string& name) {
        if (name != "SYSTEM")
            return 0;
        s.registerStandardFunctions();
        s.registerFunction("0 SEE I 6", [&](ScriptCall& call) {
            seen = call.paramInt(0);
            return 0;
        });
        if (round == 0)
            s.registerFunction("6 ONE", [](ScriptCall& call) {
                call.setResultInt(1);
                return 0;
            });
        if (round < 2)
            s.registerFunction("6 TWO", [round](ScriptCall& call) {
                call.setResultInt(2 + round * 10);
                return 0;
            });
        return 0;
    });
    ASSERT_TRUE(script.load("begin See(One + Two) end.") && script.run());
    EXPECT_EQ(seen, 3);
    round = 1;
    EXPECT_FALSE(script.load("begin See(One + Two) end."));
    EXPECT_EQ(script.errorCode(), seUnknownIdentifier);
    ASSERT_TRUE(script.load("begin See(Two) end.") && script.run());
    EXPECT_EQ(seen, 12);
    EXPECT_TRUE(script.isRegistered("two"));
    round = 2;
    EXPECT_FALSE(script.load("begin See(Two) end."));
    EXPECT_FALSE(script.isRegistered("TWO"));
    EXPECT_TRUE(script.isRegistered("see"));
}

} // namespace
