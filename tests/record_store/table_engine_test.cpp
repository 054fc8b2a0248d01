#include "record_store/my_simple_table.h"
#include "store_test_support.h"

#include <gmock/gmock.h>

#include <cmath>

using ::testing::ElementsAre;

namespace {

TMetaRecord keywordSchema()
{
    TMetaRecord meta;
    meta.AddField("KWRD_ID", 5);
    meta.AddField("Name", 1);
    meta.AddField("Selected", 6);
    return meta;
}

void addKeyword(TMySimpleTable& table, const std::string& name)
{
    table.Append();
    table.FieldByName("Name")->SetAsString(name);
    table.Post();
}

std::vector<std::string> walk(TMySimpleTable& table)
{
    std::vector<std::string> names;
    table.First();
    while (!table.Eof()) {
        names.push_back(table.FieldByName("name")->AsString());
        table.Next();
    }
    return names;
}

} // namespace

TEST(TableEngine, OneRecordTableIsWalkedAgainAfterFirst)
{
    TMetaRecord meta = keywordSchema();
    TMySimpleTable table(&meta);
    addKeyword(table, "seo");
    EXPECT_THAT(walk(table), ElementsAre("seo"));
    EXPECT_TRUE(table.Eof());
    EXPECT_THAT(walk(table), ElementsAre("seo"));
    table.First();
    EXPECT_TRUE(table.Bof()) << "First on record 0 sets at begin";
}

TEST(TableEngine, EmptyTableHasNoCurrentRecord)
{
    ScriptedHooks hooks;
    TMetaRecord meta = keywordSchema();
    TMySimpleTable table(&meta);
    EXPECT_TRUE(table.Eof());
    EXPECT_TRUE(table.Bof());
    EXPECT_EQ(table.RecNo(), -1);
    EXPECT_FALSE(table.Locate("Name", "seo"));
    EXPECT_EQ(table.FieldByName("Name"), nullptr);
    EXPECT_EQ(table.Fields(0), nullptr);
    EXPECT_THAT(hooks.texts(), ElementsAre("ERROR !  Table is empty.", "ERROR !  Table is empty."));
}

TEST(TableEngine, AppendTakesCounterAndCancelGivesItBack)
{
    TMetaRecord meta = keywordSchema();
    TMySimpleTable table(&meta);
    EXPECT_EQ(table.Counter(), 1);

    table.Append();
    EXPECT_EQ(table.State(), TMySimpleTable::dsInsert);
    EXPECT_EQ(table.FieldByName("KWRD_ID")->AsInteger(), 2) << "the first record of a new table gets 2";
    table.Cancel();
    EXPECT_EQ(table.Counter(), 1);
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_EQ(table.State(), TMySimpleTable::dsBrowse);

    addKeyword(table, "seo");
    addKeyword(table, "web");
    EXPECT_EQ(table.Counter(), 3);
    EXPECT_EQ(table.RecNo(), 1) << "the posted record is current";
    EXPECT_EQ(table.FieldByName("KWRD_ID")->AsString(), "3");
    EXPECT_EQ(table.FieldByName("Selected")->AsString(), "false");
}

TEST(TableEngine, InitialValuesFollowTheTypeCode)
{
    TMetaRecord meta;
    for (int code = 0; code <= 7; ++code)
        meta.AddField(std::string(1, 'F').append(std::to_string(code)), static_cast<uint8_t>(code));
    TMySimpleTable table(&meta);
    table.Append();
    std::vector<std::string> values;
    for (int i = 0; i < 8; ++i)
        values.push_back(table.Fields(i)->AsString());
    EXPECT_THAT(values, ElementsAre("", "", "0", "0", "0", "2", "false", ""));
    table.Fields(6)->SetAsString("x");
    table.Fields(6)->Clear();
    EXPECT_EQ(table.Fields(6)->AsString(), "false");
    EXPECT_NE(dynamic_cast<TMyAutoIncField*>(table.Fields(5)), nullptr);
    EXPECT_NE(dynamic_cast<TMyNumericField*>(table.Fields(3)), nullptr) << "float derives from numeric";
    EXPECT_NE(dynamic_cast<TMyStringField*>(table.Fields(7)), nullptr) << "memo derives from string";
}

TEST(TableEngine, EditPostCancelAndBrowseWrites)
{
    ScriptedHooks hooks;
    TMetaRecord meta = keywordSchema();
    TMySimpleTable table(&meta);
    addKeyword(table, "seo");
    addKeyword(table, "web");

    table.First();
    table.Edit();
    table.FieldByName("Name")->SetAsString("changed");
    EXPECT_EQ(table.Records(0)->FieldByName("Name")->AsString(), "seo") << "Records cancels the edit";
    EXPECT_EQ(table.State(), TMySimpleTable::dsBrowse);

    table.Edit();
    table.FieldByName("Name")->SetAsString("changed");
    table.Next(); // a movement discards the edit
    table.First();
    EXPECT_EQ(table.FieldByName("Name")->AsString(), "seo");

    table.Edit();
    table.FieldByName("Name")->SetAsString("posted");
    table.Post();
    EXPECT_EQ(table.RecNo(), 0);
    EXPECT_EQ(table.FieldByName("Name")->AsString(), "posted");

    // In browse state a write goes to the stored row at once.
    table.MoveTo(1);
    table.FieldByName("Name")->SetAsString("direct");
    EXPECT_EQ(table.Records(1)->FieldByName("Name")->AsString(), "direct");

    table.Post();
    EXPECT_THAT(hooks.texts(), ElementsAre("Error! Table isnt in Adding or Editing mode"));
}

TEST(TableEngine, DeleteMovesToTheRecordBefore)
{
    struct Case {
        std::vector<std::string> rows;
        int position;
        std::vector<std::string> left;
        int newPosition;
    };
    const std::vector<Case> cases = {
        {{"a", "b", "c"}, 2, {"a", "b"}, 1},
        {{"a", "b", "c"}, 1, {"a", "c"}, 0},
        {{"a", "b", "c"}, 0, {"b", "c"}, 0},
        {{"a"}, 0, {}, -1},
    };
    TMetaRecord meta = keywordSchema();
    for (const Case& c : cases) {
        TMySimpleTable table(&meta);
        for (const auto& row : c.rows)
            addKeyword(table, row);
        table.MoveTo(c.position);
        table.Delete();
        EXPECT_EQ(table.RecNo(), c.newPosition);
        EXPECT_EQ(walk(table), c.left);
        if (c.left.empty()) {
            EXPECT_TRUE(table.Eof() && table.Bof());
            EXPECT_EQ(table.Current(), nullptr);
        }
    }
}

TEST(TableEngine, LocateMatchesExactlyAndKeepsPositionWhenNotFound)
{
    TMetaRecord meta = keywordSchema();
    TMySimpleTable table(&meta);
    for (const char* name : {"seo", "Web", "web ", "web"})
        addKeyword(table, name);
    table.MoveTo(1);
    EXPECT_FALSE(table.Locate("NAME", "SEO"));
    EXPECT_EQ(table.RecNo(), 1);
    EXPECT_TRUE(table.Locate("name", "web"));
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_THROW(table.Locate("nothing", "web"), std::invalid_argument);
}

TEST(TableEngine, FieldErrorsCarryTheirMessages)
{
    TMetaRecord meta = keywordSchema();
    TMySimpleTable table(&meta);
    addKeyword(table, "seo");
    try {
        table.FieldByName("Missing");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "ERROR !!!! Field Missing not exists");
    }
    try {
        table.FieldName(3);
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Index of bound !");
    }
    EXPECT_THROW(table.FieldType(-1), std::out_of_range);
    EXPECT_EQ(table.FieldName(2), "Selected");
}

TEST(TableEngine, ValueConversions)
{
    TMetaRecord meta;
    meta.AddField("V", 0);
    TMySimpleTable table(&meta);
    table.Append();
    TMyField* v = table.FieldByName("V");

    const std::vector<std::pair<std::string, int>> integers = {
        {"12", 12}, {"-5", -5}, {"+7", 7}, {"abc", 0}, {"", 0}, {"1.5", 0}, {"99999999999", 0}, {"2147483647", 2147483647}};
    for (const auto& [text, expected] : integers) {
        v->SetAsString(text);
        EXPECT_EQ(v->AsInteger(), expected) << text;
    }
    v->SetAsInteger(-42);
    EXPECT_EQ(v->AsString(), "-42");

    const std::vector<std::pair<std::string, bool>> booleans = {
        {"TRUE", true}, {"true", true}, {"tRuE", true}, {"yes", false}, {"1", false}, {"true ", false}};
    for (const auto& [text, expected] : booleans) {
        v->SetAsString(text);
        EXPECT_EQ(v->AsBoolean(), expected) << text;
    }
    v->SetAsBoolean(true);
    EXPECT_EQ(v->AsString(), "true");

    const std::vector<std::pair<std::string, double>> floats = {
        {"1.5", 1.5}, {"1,5", 1.5}, {"45123,25", 45123.25}, {"-2E3", -2000}, {"abc", 0}, {"1.2.3", 0}, {"nan", 0}};
    for (const auto& [text, expected] : floats) {
        v->SetAsString(text);
        EXPECT_DOUBLE_EQ(v->AsFloat(), expected) << text;
    }
}

TEST(TableEngine, FloatsAreWrittenShortWithTheUsersSeparator)
{
    const std::vector<std::pair<double, std::string>> cases = {
        {0.5, "0.5"},         {45123.25, "45123.25"}, {1e20, "1E20"},      {0.00001, "0.00001"},
        {1e-6, "1E-6"},       {-3, "-3"},             {0, "0"},            {1.0 / 3, "0.333333333333333"},
        {123456789012345.0, "123456789012345"}, {1e15, "1E15"}, {2.5e-7, "2.5E-7"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(TMyField::FormatFloat(value, '.'), text) << value;

    ScriptedHooks hooks;
    storeHooks().decimalSeparator = ',';
    TMetaRecord meta;
    meta.AddField("EvDate", 3);
    TMySimpleTable table(&meta);
    table.Append();
    table.FieldByName("EvDate")->SetAsFloat(45123.75);
    EXPECT_EQ(table.FieldByName("EvDate")->AsString(), "45123,75");
    storeHooks().decimalSeparator = '.';
    EXPECT_DOUBLE_EQ(table.FieldByName("EvDate")->AsFloat(), 45123.75) << "read back under another separator";
}

TEST(TableEngine, UnknownTypeCodeGivesValuesOnlyBeforeIt)
{
    ScriptedHooks hooks;
    TMetaRecord meta;
    meta.AddField("A", 1);
    meta.AddField("B", 9);
    meta.AddField("C", 1);
    TMySimpleTable table(&meta);
    table.Append();
    EXPECT_THAT(hooks.texts(), ElementsAre("ERROR! Unknown field type"));
    EXPECT_EQ(table.Current()->FieldCount(), 1);
    table.FieldByName("A")->SetAsString("kept");
    EXPECT_THROW(table.FieldByName("C"), std::invalid_argument);
    table.Post();
    EXPECT_EQ(table.FieldByName("A")->AsString(), "kept");
}

TEST(TableEngine, AssignAndCloneCopyEverything)
{
    TMetaRecord meta = keywordSchema();
    TMySimpleTable table(&meta);
    addKeyword(table, "seo");
    addKeyword(table, "web");

    std::unique_ptr<TMySimpleTable> copy = table.Clone();
    EXPECT_EQ(copy->Counter(), 3);
    EXPECT_EQ(copy->RecNo(), 0);
    EXPECT_TRUE(copy->MetaRecord() == table.MetaRecord());
    copy->FieldByName("Name")->SetAsString("copy only");
    EXPECT_THAT(walk(table), ElementsAre("seo", "web"));
    EXPECT_THAT(walk(*copy), ElementsAre("copy only", "web"));
}

TEST(TableEngine, AppendWaitsForAnotherEditThroughThePump)
{
    ScriptedHooks hooks;
    TMetaRecord meta = keywordSchema();
    TMySimpleTable table(&meta);
    addKeyword(table, "seo");

    // Another handler holds the table in edit state and posts it when
    // messages are processed.
    table.Edit();
    table.FieldByName("Name")->SetAsString("by the other handler");
    int pumps = 0;
    storeHooks().pump = [&] {
        if (++pumps == 3)
            table.Post();
    };
    table.Append();
    EXPECT_EQ(pumps, 3);
    EXPECT_EQ(table.State(), TMySimpleTable::dsInsert);
    table.Post();
    EXPECT_EQ(table.Records(0)->FieldByName("Name")->AsString(), "by the other handler");

    // With nothing to pump the pending edit cannot finish: it is dropped.
    storeHooks().pump = nullptr;
    table.First();
    table.Edit();
    table.FieldByName("Name")->SetAsString("lost");
    table.Append();
    table.Cancel();
    EXPECT_EQ(table.Records(0)->FieldByName("Name")->AsString(), "by the other handler");
}

TEST(TableEngine, AddFieldGivesEveryRowAnEmptyValue)
{
    TMetaRecord meta = keywordSchema();
    TMySimpleTable table(&meta);
    addKeyword(table, "seo");
    table.AddField("Extra", 6);
    EXPECT_EQ(table.FieldCount(), 4);
    EXPECT_EQ(table.FieldByName("EXTRA")->AsString(), "");
    EXPECT_EQ(table.FieldByName("Name")->AsString(), "seo");
    addKeyword(table, "web");
    EXPECT_EQ(table.FieldByName("Extra")->AsString(), "false");
}
