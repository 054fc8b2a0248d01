#include "record_store/epdb_file.h"
#include "record_store/my_table.h"
#include "store_test_support.h"

#include <functional>
#include <random>
#include <set>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace std::string_literals;

namespace {

// A one-field table file of `count` records, each the value `value`.
std::string oneFieldFile(int count, const std::string& value)
{
    std::string content = "V\0"s "1\0"s "\r\n1\r\n" + std::to_string(count) + "\r\n";
    content.reserve(content.size() + static_cast<size_t>(count) * (value.size() + 1));
    for (int i = 0; i < count; ++i) {
        content += value;
        content += '\0';
    }
    return fileImage(std::move(content));
}

TMetaRecord threeFields()
{
    TMetaRecord meta;
    meta.AddField("ID", 5);
    meta.AddField("Name", 1);
    meta.AddField("Memo", 7);
    return meta;
}

void addRow(TMySimpleTable& table, const std::string& name, const std::string& memo)
{
    table.Append();
    table.FieldByName("Name")->SetAsString(name);
    table.FieldByName("Memo")->SetAsString(memo);
    table.Post();
}

} // namespace

#ifdef __GLIBC__
TEST(TableMemory, CraftedTinyRecordsLoadWithinFourTimesTheFile)
{
    TempDir dir;
    // The worst files for a per-row cost: one field of one byte, and of none.
    const std::vector<std::pair<std::string, int>> cases = {{"x", 1500000}, {"", 3000000}};
    for (const auto& [value, count] : cases) {
        const std::string path = dir.file("tiny.pdb");
        writeBytes(path, oneFieldFile(count, value));
        const auto size = static_cast<double>(std::filesystem::file_size(path));

        auto table = std::make_unique<TMyTable>();
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
        ASSERT_TRUE(table->LoadFromFile(path));
        const size_t after = mallinfo2().uordblks + mallinfo2().hblkhd;
        const double ratio = (static_cast<double>(after) - static_cast<double>(before)) / size;
        EXPECT_LT(ratio, 4.0) << "value \"" << value << "\": heap " << after - before << " for a file of " << size;

        ASSERT_EQ(table->RecordCount(), count);
        EXPECT_EQ(table->FieldByName("V")->AsString(), value) << "the last row is current";
        table->MoveTo(count / 2 + 3);
        EXPECT_EQ(table->FieldByName("V")->AsString(), value);
        // A reader of every row through the cursor (as a listing of projects
        // reads) stays within the bound too.
        malloc_trim(0);
        const size_t beforeRead = mallinfo2().uordblks + mallinfo2().hblkhd;
        size_t bytes = 0;
        for (table->First(); !table->Eof(); table->Next())
            bytes += table->FieldByName("V")->AsString().size();
        EXPECT_EQ(bytes, value.size() * static_cast<size_t>(count));
        const size_t afterRead = mallinfo2().uordblks + mallinfo2().hblkhd;
        EXPECT_LT((static_cast<double>(afterRead) - static_cast<double>(beforeRead)) / size, 1.0);
        EXPECT_EQ(table->CheckFile(path), 0);
    }
}
#endif

TEST(TableMemory, TablesOfTwoGibibytesAreRefused)
{
    TempDir dir;
    ScriptedHooks hooks;
    const std::string path = dir.file("huge.pdb");
    writeBytes(path, oneFieldFile(3, "x"));
    std::error_code ec;
    std::filesystem::resize_file(path, 1ULL << 31, ec); // sparse: takes no disk
    if (ec)
        GTEST_SKIP() << "no sparse files here: " << ec.message();
    TMyTable table;
    EXPECT_NE(table.CheckFile(path), TMyTable::kCheckOk);
    EXPECT_THROW(table.LoadFromFile(path), EPDBFile);
    EXPECT_EQ(table.RecordCount(), 0);
}

// Rows that stay in the loaded file's bytes must act exactly like rows that
// were appended: every step runs on a table built in memory and on the same
// table saved and loaded, and both must then write the same file.
TEST(TableMemory, LoadedRowsActLikeAppendedOnes)
{
    TempDir dir;
    ScriptedHooks hooks;
    TMetaRecord meta = threeFields();
    TMyTable built(&meta);
    for (int i = 0; i < 29; ++i)
        addRow(built, i % 5 == 0 ? "" : "name" + std::to_string(i), i % 3 == 0 ? "line\r\nbreak" : "");
    const std::string path = dir.file("t.pdb");
    ASSERT_TRUE(built.SaveToFile(path));
    TMyTable loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));

    const std::vector<std::pair<std::string, std::function<void(TMyTable&)>>> steps = {
        {"walk back", [](TMyTable& t) { for (int i = 0; i < 12; ++i) t.Prior(); }},
        {"walk on", [](TMyTable& t) { t.First(); for (int i = 0; i < 9; ++i) t.Next(); }},
        {"browse write", [](TMyTable& t) { t.MoveTo(17); t.FieldByName("Name")->SetAsString("direct"); t.Next(); t.Prior(); }},
        {"locate", [](TMyTable& t) { EXPECT_TRUE(t.Locate("Name", "name13")); EXPECT_FALSE(t.Locate("Memo", "none")); }},
        {"edit post", [](TMyTable& t) { t.MoveTo(9); t.Edit(); t.FieldByName("Memo")->SetAsString("edited"); t.Post(); }},
        {"edit cancel", [](TMyTable& t) { t.MoveTo(10); t.Edit(); t.FieldByName("Memo")->SetAsString("lost"); t.Cancel(); }},
        {"records write", [](TMyTable& t) { t.Records(22)->FieldByName("Name")->SetAsString("by record"); }},
        {"delete first", [](TMyTable& t) { t.First(); t.Delete(); }},
        {"delete middle", [](TMyTable& t) { t.MoveTo(12); t.Delete(); t.Delete(); }},
        {"delete last", [](TMyTable& t) { t.Last(); t.Delete(); }},
        {"append", [](TMyTable& t) { addRow(t, "new", "row"); }},
        {"add field", [](TMyTable& t) { t.AddField("Extra", 6); t.MoveTo(3); t.FieldByName("Extra")->SetAsBoolean(true); }},
        {"walk all", [](TMyTable& t) { for (t.First(); !t.Eof(); t.Next()) t.FieldByName("ID")->AsInteger(); }},
    };
    auto state = [](TMyTable& t) {
        return t.SerializeFile() + "|" + std::to_string(t.RecNo()) + "|" + std::to_string(t.Counter()) + "|" +
               (t.Current() ? t.FieldByName("Name")->AsString() + "/" + t.FieldByName("Memo")->AsString() : "-");
    };
    // Loading leaves the last row current, as the built table's last append did.
    ASSERT_EQ(state(loaded), state(built));
    for (const auto& [label, step] : steps) {
        step(built);
        step(loaded);
        ASSERT_EQ(state(loaded), state(built)) << "after " << label;
        std::unique_ptr<TMySimpleTable> copy = loaded.Clone();
        copy->MoveTo(0);
        copy->FieldByName("Name")->SetAsString("only the copy");
        ASSERT_EQ(state(loaded), state(built)) << "a copy's change leaked back after " << label;
    }
    for (int i = 0; i < built.RecordCount(); ++i)
        EXPECT_EQ(loaded.Records(i)->FieldByName("Memo")->AsString(), built.Records(i)->FieldByName("Memo")->AsString());
}

namespace {

// Adds or removes one id the way the project's assignment tables are kept
// (locate, then append or delete), as the pages and wizards do.
void setAssigned(TMySimpleTable& table, const std::string& id, bool wanted)
{
    const bool present = table.RecordCount() > 0 && table.Locate("V", id);
    if (wanted && !present) {
        table.Append();
        table.FieldByName("V")->SetAsString(id);
        table.Post();
    } else if (!wanted && present) {
        table.Delete();
    }
}

// Walks the rows the way lists are filled, without making a record of each.
std::multiset<std::string> idsOf(TMySimpleTable& table)
{
    std::multiset<std::string> ids;
    for (table.First(); !table.Eof(); table.Next())
        ids.insert(table.FieldByName("V")->AsString());
    return ids;
}

} // namespace

// Thousands of random additions and removals, mixed with the reads windows do
// between them, on a loaded table and on one built in memory: both always hold
// exactly the ids a plain set says they should.
TEST(TableMemory, AssignmentsFollowASetThroughRandomChanges)
{
    TempDir dir;
    ScriptedHooks hooks;
    std::string content = "V\0"s "1\0"s "\r\n40\r\n20\r\n";
    std::set<std::string> model;
    for (int i = 0; i < 20; ++i) {
        content += std::to_string(i * 2) + '\0';
        model.insert(std::to_string(i * 2));
    }
    const std::string path = dir.file("cassign.pdb");
    writeBytes(path, fileImage(content));
    TMyTable loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    TMetaRecord meta;
    meta.AddField("V", 1);
    TMyTable built(&meta);
    for (const std::string& id : model)
        setAssigned(built, id, true);

    std::mt19937 random(20261213);
    for (int step = 0; step < 4000; ++step) {
        const std::string id = std::to_string(random() % 60);
        const bool wanted = random() % 2 == 0;
        for (TMyTable* table : {&loaded, &built}) {
            switch (random() % 4) {
            case 0: table->First(); break;
            case 1: if (table->RecordCount() > 0) table->Records(static_cast<int>(random() % table->RecordCount())); break;
            case 2: table->Last(); break;
            default: break;
            }
            setAssigned(*table, id, wanted);
        }
        if (wanted)
            model.insert(id);
        else
            model.erase(id);
        // Checked now and then, so most changes meet rows nobody has read since.
        if (step % 7 != 0)
            continue;
        const std::multiset<std::string> expected(model.begin(), model.end());
        ASSERT_EQ(idsOf(loaded), expected) << "loaded table, step " << step;
        ASSERT_EQ(idsOf(built), expected) << "built table, step " << step;
    }
}
