#include "record_store/econvert_error.h"
#include "record_store/epdb_file.h"
#include "record_store/my_table.h"
#include "record_store/table_file.h"
#include "store_test_support.h"

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>

using ::testing::ElementsAre;
using namespace std::string_literals;

namespace {

const std::string kExampleContent = "KWRD_ID\0"s "4\0"s "Name\0"s "1\0"s "\r\n3\r\n2\r\n"
                                    "2\0"s "seo\0"s "3\0"s "web\0"s;

TMetaRecord exampleSchema()
{
    TMetaRecord meta;
    meta.AddField("KWRD_ID", 4);
    meta.AddField("Name", 1);
    return meta;
}

std::vector<std::string> column(TMyTable& table, const std::string& field)
{
    std::vector<std::string> values;
    for (int i = 0; i < table.RecordCount(); ++i)
        values.push_back(table.Records(i)->FieldByName(field)->AsString());
    return values;
}

} // namespace

TEST(TableFile, WritesAndReadsTheDocumentedLayout)
{
    TempDir dir;
    TMetaRecord meta = exampleSchema();
    TMyTable table(&meta);
    table.SetCounter(3);
    const std::vector<std::pair<std::string, std::string>> rows = {{"2", "seo"}, {"3", "web"}};
    for (const auto& [id, name] : rows) {
        table.Append();
        table.FieldByName("KWRD_ID")->SetAsString(id);
        table.FieldByName("Name")->SetAsString(name);
        table.Post();
    }
    table.SetCounter(3);
    const std::string path = dir.file("keyword.pdb");
    ASSERT_TRUE(table.SaveToFile(path));
    EXPECT_EQ(readBytes(path), fileImage(kExampleContent));
    EXPECT_EQ(readBytes(dir.file("keyword.bak")), readBytes(path));

    TMyTable loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(loaded.FieldCount(), 2);
    EXPECT_EQ(loaded.FieldType(0), 4);
    EXPECT_EQ(loaded.Counter(), 3);
    EXPECT_EQ(loaded.RecNo(), 1) << "the last record is current after a load";
    EXPECT_EQ(loaded.FieldByName("name")->AsString(), "web");
    EXPECT_EQ(column(loaded, "Name"), (std::vector<std::string>{"seo", "web"}));
    EXPECT_EQ(loaded.FileName(), path);
}

TEST(TableFile, LineBreaksTravelAsOneOneBytes)
{
    TempDir dir;
    TMetaRecord meta;
    meta.AddField("Desc", 7);
    TMyTable table(&meta);
    const std::string memo = "first\r\nsecond\r\n\r\nlone\rcr lone\nlf \x01 end\r";
    table.Append();
    table.FieldByName("Desc")->SetAsString(memo);
    table.Post();
    const std::string path = dir.file("memo.pdb");
    ASSERT_TRUE(table.SaveToFile(path));
    std::string content = readBytes(path);
    content.resize(content.size() - 2);
    ScrambleBytes(content.data(), content.size());
    EXPECT_NE(content.find("first\x01\x01second\x01\x01\x01\x01lone\rcr"), std::string::npos);

    TMyTable loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(loaded.FieldByName("Desc")->AsString(), memo);

    // Two 0x01 bytes written by anything else also come back as a line break.
    writeBytes(path, fileImage("Desc\0"s "7\0"s "\r\n1\r\n1\r\na\x01\x01" "b\0"s));
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(loaded.FieldByName("Desc")->AsString(), "a\r\nb");
}

TEST(TableFile, ShortRecordsComeBackWithAllFields)
{
    TempDir dir;
    ScriptedHooks hooks;
    const std::string path = dir.file("short.pdb");
    // Data ending inside the second record: its missing values read empty.
    writeBytes(path, fileImage("A\0"s "1\0"s "B\0"s "1\0"s "\r\n1\r\n2\r\n" "a1\0"s "b1\0"s "a2"));
    TMyTable table;
    ASSERT_TRUE(table.LoadFromFile(path));
    EXPECT_EQ(column(table, "A"), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(column(table, "B"), (std::vector<std::string>{"b1", ""}));

}

// Field types outside the known set and negative counts cannot come from a
// table: the file is damaged, and neither the table in memory nor the file
// (nor its copy) changes when it is read.
TEST(TableFile, UnknownTypesAndNegativeCountsAreDamagedFiles)
{
    TempDir dir;
    ScriptedHooks hooks;
    const std::string path = dir.file("t.pdb");
    const std::string good = fileImage("A\0"s "1\0"s "\r\n1\r\n1\r\n" "kept\0"s);
    const std::string damaged[] = {
        fileImage("A\0"s "1\0"s "X\0"s "12\0"s "\r\n1\r\n1\r\n" "a\0"s "x\0"s),
        fileImage("A\0"s "999999\0"s "\r\n1\r\n1\r\n" "a\0"s),
        fileImage("A\0"s "-7\0"s "\r\n1\r\n1\r\n" "a\0"s),
        fileImage("A\0"s "1\0"s "\r\n1\r\n-4\r\n" "a\0"s),
    };
    for (const std::string& image : damaged) {
        SCOPED_TRACE(::testing::PrintToString(image));
        writeBytes(path, good);
        TMyTable table;
        ASSERT_TRUE(table.LoadFromFile(path));
        writeBytes(path, image);
        EXPECT_NE(table.CheckFile(path), TMyTable::kCheckOk);
        // With the copy beside it the load offers to restore; refused, nothing changes.
        EXPECT_FALSE(table.LoadFromFile(path));
        EXPECT_EQ(readBytes(path), image);
        EXPECT_EQ(readBytes(BakPath(path)), good);
        std::filesystem::remove(BakPath(path));
        EXPECT_THROW(table.LoadFromFile(path), EPDBFile);
        std::filesystem::remove(path);
    }
    // A type byte with the high bit set reads as its low seven bits.
    writeBytes(path, fileImage("A\0"s "129\0"s "\r\n1\r\n1\r\n" "v\0"s));
    TMyTable table;
    ASSERT_TRUE(table.LoadFromFile(path));
    EXPECT_EQ(table.FieldByName("A")->AsString(), "v");
}

TEST(TableFile, CheckFileCodes)
{
    TempDir dir;
    const std::string path = dir.file("t.pdb");
    const std::vector<std::pair<std::string, int>> cases = {
        {kExampleContent, TMyTable::kCheckOk},
        {"KWRD_ID\0"s "4\0"s, TMyTable::kCheckNoHeader},
        {"", TMyTable::kCheckNoHeader},
        {"KWRD_ID\0"s "four\0"s "\r\n1\r\n0\r\n", TMyTable::kCheckBadField},
        {"KWRD_ID\0"s "\r\n1\r\n0\r\n", TMyTable::kCheckBadField},
        {"\r\n1\r\n0\r\n", TMyTable::kCheckBadField},
        {"A\0"s "1\0"s "\r\n1", TMyTable::kCheckNoCounter},
        {"A\0"s "1\0"s "\r\n1\r\n0", TMyTable::kCheckNoCount},
        {"A\0"s "1\0"s "\r\n1\r\n3\r\n" "x\0"s "y\0"s, TMyTable::kCheckBadRecord},
        {"A\0"s "1\0"s "\r\n1\r\n2000000000\r\n" "x\0"s, TMyTable::kCheckBadRecord},
        {"A\0"s "1\0"s "\r\n1\r\n-4\r\n", TMyTable::kCheckBadRecord},
        {"A\0"s "999999\0"s "\r\n1\r\n0\r\n", TMyTable::kCheckBadField},
        {"A\0"s "-7\0"s "\r\n1\r\n0\r\n", TMyTable::kCheckBadField},
    };
    for (const auto& [content, code] : cases) {
        writeBytes(path, fileImage(content));
        TMyTable table;
        EXPECT_EQ(table.CheckFile(path), code) << ::testing::PrintToString(content);
    }
    TMyTable table;
    EXPECT_EQ(table.CheckFile(dir.file("missing.pdb")), TMyTable::kCheckUnreadable);
    EXPECT_FALSE(std::filesystem::exists(dir.file("t.bak"))) << "CheckFile leaves no copy";

    // Counter or count not a number: a conversion error for a load, a code for a check.
    writeBytes(path, fileImage("A\0"s "1\0"s "\r\nabc\r\n0\r\n"));
    EXPECT_EQ(table.CheckFile(path), TMyTable::kCheckNoCounter);
    EXPECT_THROW(table.LoadFromFile(path), EConvertError);
    writeBytes(path, fileImage("A\0"s "1\0"s "\r\n1\r\n\r\n"));
    EXPECT_EQ(table.CheckFile(path), TMyTable::kCheckNoCount);
    EXPECT_THROW(table.LoadFromFile(path), EConvertError);
}

TEST(TableFile, LyingCountIsRefusedWithoutReservingIt)
{
    TempDir dir;
    const std::string path = dir.file("lie.pdb");
    writeBytes(path, fileImage("A\0"s "1\0"s "B\0"s "1\0"s "\r\n1\r\n2000000000\r\n" "a\0"s "b\0"s "c\0"s));
    TMyTable table;
    try {
        table.LoadFromFile(path);
        FAIL() << "no exception";
    } catch (const EPDBFile& e) {
        EXPECT_EQ(std::string(e.what()), "Error! Invalid file " + path);
        EXPECT_EQ(e.Path(), path);
    }
    EXPECT_EQ(table.RecordCount(), 2) << "what was read stays";
}

TEST(TableFile, InvalidHeaderWithoutBackupReachesTheCaller)
{
    TempDir dir;
    ScriptedHooks hooks;
    const std::string path = dir.file("bad.pdb");
    for (const std::string& content : {"no line end"s, "A\0"s "x\0"s "\r\n1\r\n0\r\n"}) {
        writeBytes(path, fileImage(content));
        TMyTable table;
        try {
            table.LoadFromFile(path);
            FAIL() << "no exception";
        } catch (const EPDBFile& e) {
            EXPECT_EQ(std::string(e.what()), "Error! Invalid file (header) \" " + path + " \".");
        }
    }
    EXPECT_TRUE(hooks.shown.empty());
}

TEST(TableFile, BackupRestoresTheFileAndEndsTheProgramOnOk)
{
    TempDir dir;
    ScriptedHooks hooks;
    const std::string path = dir.file("keyword.pdb");
    const std::string good = fileImage(kExampleContent);
    const std::string bad = fileImage("KWRD_ID\0"s "4\0"s);
    writeBytes(path, bad);
    writeBytes(dir.file("keyword.bak"), good);

    hooks.answers = {StoreHooks::Answer::Ok};
    TMyTable table;
    EXPECT_FALSE(table.LoadFromFile(path));
    ASSERT_EQ(hooks.shown.size(), 2u);
    EXPECT_EQ(hooks.shown[0].text,
              "Error! Invalid file (header) \" " + path + " \".\rReplace " + path + " from backup file?");
    EXPECT_EQ(hooks.shown[0].kind, StoreHooks::Kind::Error);
    EXPECT_EQ(hooks.shown[0].buttons, StoreHooks::Buttons::OkCancel);
    EXPECT_EQ(hooks.shown[1].text, "Must reboot the application!");
    EXPECT_EQ(hooks.shown[1].kind, StoreHooks::Kind::Information);
    EXPECT_THAT(hooks.exits, ElementsAre(0));
    EXPECT_EQ(readBytes(path), good);
}

// With a translator installed the store's texts are translated as templates
// and the values go in afterwards, once: a path holding "%1" stays as it is.
TEST(TableFile, TextsAreTranslatedAsTemplatesBeforeTheValuesGoIn)
{
    TempDir dir;
    ScriptedHooks hooks;
    storeHooks().translate = [](const char* text) {
        const std::string t(text);
        if (t == "Error! Invalid file %1")
            return std::string("Fehler! Ungültige Datei %1");
        if (t == "Replace %1 from backup file?")
            return std::string("%1 aus der Sicherung ersetzen?");
        return t;
    };
    const std::string path = dir.file("100%1 keyword.pdb");
    writeBytes(path, fileImage("A\0"s "1\0"s "\r\n5\r\n3\r\n" "one\0"s "two\0"s));
    writeBytes(dir.file("100%1 keyword.bak"), fileImage(kExampleContent));
    TMyTable table;
    EXPECT_FALSE(table.LoadFromFile(path));
    ASSERT_EQ(hooks.shown.size(), 1u);
    EXPECT_EQ(hooks.shown[0].text, "Fehler! Ungültige Datei " + path + "\r" + path + " aus der Sicherung ersetzen?");
}

TEST(TableFile, CancelKeepsWhatWasReadAndTheFile)
{
    TempDir dir;
    ScriptedHooks hooks;
    const std::string path = dir.file("keyword.pdb");
    const std::string bad = fileImage("A\0"s "1\0"s "\r\n5\r\n3\r\n" "one\0"s "two\0"s);
    writeBytes(path, bad);
    writeBytes(dir.file("keyword.bak"), fileImage(kExampleContent));

    hooks.answers = {StoreHooks::Answer::Cancel};
    TMyTable table;
    EXPECT_FALSE(table.LoadFromFile(path));
    ASSERT_EQ(hooks.shown.size(), 1u);
    EXPECT_EQ(hooks.shown[0].text, "Error! Invalid file " + path + "\rReplace " + path + " from backup file?");
    EXPECT_TRUE(hooks.exits.empty());
    EXPECT_EQ(readBytes(path), bad);
    EXPECT_EQ(column(table, "A"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(table.Counter(), 5);
}

TEST(TableFile, UnreadableFileIsReportedAndLeavesTheTable)
{
    TempDir dir;
    ScriptedHooks hooks;
    TMetaRecord meta = exampleSchema();
    TMyTable table(&meta);
    table.Append();
    table.Post();

    const std::string path = dir.file("missing.pdb");
    hooks.answers = {StoreHooks::Answer::Ok};
    EXPECT_FALSE(table.LoadFromFile(path));
    const std::string system = std::generic_category().message(ENOENT);
    ASSERT_EQ(hooks.shown.size(), 1u);
    EXPECT_EQ(hooks.shown[0].text, system + "\rCan't load " + path + ", report this error?");
    EXPECT_THAT(hooks.reports, ElementsAre(system + "\rCan't load " + path));
    EXPECT_EQ(table.RecordCount(), 1);
    EXPECT_EQ(table.FieldCount(), 2);

    hooks.answers = {StoreHooks::Answer::Cancel};
    table.LoadFromFile(path);
    EXPECT_EQ(hooks.reports.size(), 1u) << "Cancel sends nothing";
}

TEST(TableFile, SaveLeavesCursorAndPendingInsertAlone)
{
    TempDir dir;
    TMetaRecord meta = exampleSchema();
    TMyTable table(&meta);
    table.Append();
    table.FieldByName("Name")->SetAsString("posted");
    table.Post();
    table.Append();
    table.FieldByName("Name")->SetAsString("pending");
    const std::string path = dir.file("k.pdb");
    ASSERT_TRUE(table.SaveToFile(path));
    EXPECT_EQ(table.State(), TMySimpleTable::dsInsert);
    EXPECT_EQ(table.FieldByName("Name")->AsString(), "pending");

    TMyTable loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(column(loaded, "Name"), (std::vector<std::string>{"posted"}));
    EXPECT_EQ(loaded.Counter(), 3) << "the counter is saved as it stands";
}

TEST(TableFile, FailedSaveLeavesTableAndBackupWhole)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "needs /dev/full";
    TempDir dir;
    ScriptedHooks hooks;
    TMetaRecord meta = exampleSchema();
    TMyTable table(&meta);
    const std::string path = dir.file("keyword.pdb");
    table.Append();
    table.FieldByName("Name")->SetAsString("old");
    table.Post();
    ASSERT_TRUE(table.SaveToFile(path));
    const std::string before = readBytes(path);
    const std::string bakBefore = readBytes(dir.file("keyword.bak"));

    // The temporary file lands on a full disk.
    std::filesystem::create_symlink("/dev/full", path + ".tmp");
    table.FieldByName("Name")->SetAsString(std::string(100000, 'n'));
    EXPECT_FALSE(table.SaveToFile(path));
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(readBytes(dir.file("keyword.bak")), bakBefore);
    ASSERT_EQ(hooks.shown.size(), 1u);
    EXPECT_EQ(hooks.shown[0].text,
              std::generic_category().message(ENOSPC) + "\rCan't save " + path + ", report this error?");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path + ".tmp")));

    ASSERT_TRUE(table.SaveToFile(path)) << "the next save works again";
    TMyTable loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(loaded.FieldByName("Name")->AsString().size(), 100000u);
}

TEST(TableFile, FloatsWrittenWithACommaReadBack)
{
    TempDir dir;
    ScriptedHooks hooks;
    TMetaRecord meta;
    meta.AddField("EvDate", 3);
    TMyTable table(&meta);
    storeHooks().decimalSeparator = ',';
    table.Append();
    table.FieldByName("EvDate")->SetAsFloat(45123.5);
    table.Post();
    const std::string path = dir.file("d.pdb");
    ASSERT_TRUE(table.SaveToFile(path));

    storeHooks().decimalSeparator = '.';
    TMyTable loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(loaded.FieldByName("EvDate")->AsString(), "45123,5");
    EXPECT_DOUBLE_EQ(loaded.FieldByName("EvDate")->AsFloat(), 45123.5);
}

// Tables hold the passwords of sites and servers: a table and its copy, once
// this program writes them, are readable by their owner only, whatever the
// file had before.
TEST(TableFile, WrittenTablesAndCopiesAreTheOwnersOnly)
{
    namespace fs = std::filesystem;
    TempDir dir;
    const std::string path = dir.file("system.pdb");
    writeBytes(path, fileImage("A\0"s "1\0"s "\r\n1\r\n1\r\n" "secret\0"s));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    // A temporary file left by a crash, readable by all, is not reused as it was.
    writeBytes(path + ".tmp", "left over");
    fs::permissions(path + ".tmp", fs::perms::all);
    const fs::perms others = fs::perms::group_all | fs::perms::others_all;
    TMyTable table;
    ASSERT_TRUE(table.LoadFromFile(path));
    EXPECT_EQ(fs::status(BakPath(path)).permissions() & others, fs::perms::none) << "the copy made by a load";
    ASSERT_TRUE(table.SaveToFile(path));
    for (const std::string& file : {path, BakPath(path)})
        EXPECT_EQ(fs::status(file).permissions() & others, fs::perms::none) << file;
    EXPECT_EQ(readBytes(path), fileImage("A\0"s "1\0"s "\r\n1\r\n1\r\n" "secret\0"s));
}
