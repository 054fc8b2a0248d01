#include "record_store/my_table.h"
#include "store_test_support.h"

#include <cstdlib>
#include <tuple>

using namespace std::string_literals;

namespace {

struct RunResult {
    int exitCode;
    std::string out;
    std::string err;
};

RunResult runPdbtool(const TempDir& dir, const std::string& arguments, const std::string& stdinFile = {})
{
    const std::string out = dir.file("stdout.txt");
    const std::string err = dir.file("stderr.txt");
    std::string command = "\"" PDBTOOL_PATH "\" " + arguments + " >\"" + out + "\" 2>\"" + err + "\"";
    if (!stdinFile.empty())
        command += " <\"" + stdinFile + "\"";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBytes(out), readBytes(err)};
}

} // namespace

TEST(Pdbtool, DumpThenLoadGivesTheFileBackByteForByte)
{
    TempDir dir;
    TMetaRecord meta;
    meta.AddField("ID", 5);
    meta.AddField("Tab\tName", 1);
    meta.AddField("Memo", 7);
    TMyTable table(&meta);
    const std::vector<std::string> values = {
        "plain", "", "tab\there", "back\\slash\\t", "crlf\r\nline\r\n", "lone\rcr and lone\nlf",
        "one\x01" "byte and two\x01\x01", "latin1 caf\xe9 \xff\xfe", "\xc3\xa9t\xc3\xa9 utf-8"};
    for (const std::string& value : values) {
        table.Append();
        table.FieldByName("Tab\tName")->SetAsString(value);
        table.FieldByName("Memo")->SetAsString(value + value);
        table.Post();
    }
    const std::string original = dir.file("t.pdb");
    ASSERT_TRUE(table.SaveToFile(original));

    RunResult dumped = runPdbtool(dir, "dump \"" + original + "\"");
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
    EXPECT_EQ(dumped.out.substr(0, dumped.out.find('\n')), "ID:5\tTab\\tName:1\tMemo:7");
    EXPECT_NE(dumped.out.find("\tcrlf\x01\x01line"), std::string::npos) << "values dumped as stored";
    EXPECT_NE(dumped.out.find("back\\\\slash\\\\t"), std::string::npos);
    writeBytes(dir.file("t.tsv"), dumped.out);

    // Both forms of load: from a file and from standard input.
    ASSERT_EQ(runPdbtool(dir, "load \"" + dir.file("a.pdb") + "\" \"" + dir.file("t.tsv") + "\"").exitCode, 0);
    ASSERT_EQ(runPdbtool(dir, "load \"" + dir.file("b.pdb") + "\"", dir.file("t.tsv")).exitCode, 0);
    EXPECT_EQ(readBytes(dir.file("a.pdb")), readBytes(original));
    EXPECT_EQ(readBytes(dir.file("b.pdb")), readBytes(original));

    TMyTable loaded;
    ASSERT_TRUE(loaded.LoadFromFile(dir.file("a.pdb")));
    loaded.First();
    loaded.Next();
    loaded.Next();
    loaded.Next();
    loaded.Next();
    EXPECT_EQ(loaded.FieldByName("Tab\tName")->AsString(), "crlf\r\nline\r\n");

    RunResult checked = runPdbtool(dir, "check \"" + dir.file("a.pdb") + "\"");
    EXPECT_EQ(checked.exitCode, 0);
    EXPECT_EQ(checked.out, "0\n");
}

TEST(Pdbtool, TsvWithWindowsLineEndsAndOneFieldTables)
{
    TempDir dir;
    writeBytes(dir.file("in.tsv"), "Name:1\r\n7\r\nfirst\r\n\r\nthird\\r\\n\r\n");
    ASSERT_EQ(runPdbtool(dir, "load \"" + dir.file("t.pdb") + "\" \"" + dir.file("in.tsv") + "\"").exitCode, 0);
    EXPECT_EQ(readBytes(dir.file("t.pdb")),
              fileImage("Name\0"s "1\0"s "\r\n7\r\n3\r\n" "first\0"s "\0"s "third\r\n\0"s));
    EXPECT_FALSE(std::filesystem::exists(dir.file("t.bak")));
}

TEST(Pdbtool, BadInputIsOneLineOnStderrAndExitOne)
{
    TempDir dir;
    writeBytes(dir.file("garbage.pdb"), "not a table at all");
    const std::vector<std::pair<std::string, std::string>> tsvs = {
        {"wrong count", "A:1\tB:1\n1\nonly one\n"},
        {"bad type", "A:x\n1\n"},
        {"no type", "A\n1\n"},
        {"bad counter", "A:1\nmany\n"},
        {"bad escape", "A:1\n1\n\\q\n"},
        {"no counter", "A:1\n"},
        {"empty", ""},
    };
    for (const auto& [label, tsv] : tsvs) {
        writeBytes(dir.file("in.tsv"), tsv);
        RunResult r = runPdbtool(dir, "load \"" + dir.file("out.pdb") + "\" \"" + dir.file("in.tsv") + "\"");
        EXPECT_EQ(r.exitCode, 1) << label;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << label << ": " << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.pdb"))) << label;
    }
    for (const std::string& args : {"dump \"" + dir.file("garbage.pdb") + "\"", "dump \"" + dir.file("none.pdb") + "\"",
                                    "frobnicate x"s, "load"s}) {
        RunResult r = runPdbtool(dir, args);
        EXPECT_EQ(r.exitCode, 1) << args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    }
}

TEST(Pdbtool, CheckExitsZeroOnlyForAFileThatParses)
{
    TempDir dir;
    writeBytes(dir.file("good.pdb"), fileImage("A\0"s "1\0"s "\r\n1\r\n1\r\n" "x\0"s));
    writeBytes(dir.file("noheader.pdb"), "not a table at all");
    writeBytes(dir.file("badtype.pdb"), fileImage("A\0"s "x\0"s "\r\n1\r\n0\r\n"));
    writeBytes(dir.file("short.pdb"), fileImage("A\0"s "1\0"s "\r\n1\r\n5\r\n" "x\0"s));
    writeBytes(dir.file("unknowntype.pdb"), fileImage("A\0"s "1\0"s "B\0"s "999999\0"s "\r\n1\r\n1\r\n" "x\0"s "y\0"s));
    writeBytes(dir.file("negativetype.pdb"), fileImage("A\0"s "-7\0"s "\r\n1\r\n1\r\n" "x\0"s));
    writeBytes(dir.file("negativecount.pdb"), fileImage("A\0"s "1\0"s "\r\n1\r\n-1\r\n" "x\0"s));
    const std::vector<std::tuple<std::string, std::string, int>> cases = {
        {"good.pdb", "0\n", 0},          {"noheader.pdb", "1\n", 1},       {"badtype.pdb", "2\n", 1},
        {"short.pdb", "5\n", 1},         {"missing.pdb", "-1\n", 1},       {"unknowntype.pdb", "2\n", 1},
        {"negativetype.pdb", "2\n", 1},  {"negativecount.pdb", "5\n", 1},
    };
    for (const auto& [name, printed, exitCode] : cases) {
        RunResult r = runPdbtool(dir, "check \"" + dir.file(name) + "\"");
        EXPECT_EQ(r.out, printed) << name;
        EXPECT_EQ(r.exitCode, exitCode) << name;
    }
}
