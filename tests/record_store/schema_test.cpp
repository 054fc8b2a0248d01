#include "record_store/migrations.h"
#include "record_store/program_dir.h"
#include "record_store/project_table.h"
#include "record_store/schemas.h"
#include "store_test_support.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

const std::vector<std::string> kTableNames = {"popul",   "def_cat", "class",   "category", "ftype",    "engine",
                                              "rep_sett", "schedul", "system",  "project",  "eassign",  "keyword",
                                              "fassign", "cassign", "passign", "lnk_stat", "links",    "rankstat"};

const std::vector<std::string> kProjectTables = {"eassign", "keyword", "fassign", "cassign",
                                                 "passign", "lnk_stat", "links",  "rankstat"};

std::vector<std::string> fieldNames(const TMySimpleTable& table)
{
    std::vector<std::string> names;
    for (int i = 0; i < table.FieldCount(); ++i)
        names.push_back(table.FieldName(i));
    return names;
}

// A table file with the given fields (all text) and rows.
void writeTable(const std::string& path, const std::vector<std::string>& fields,
                const std::vector<std::vector<std::string>>& rows, int autoIncIndex = -1)
{
    TMetaRecord meta;
    for (size_t i = 0; i < fields.size(); ++i)
        meta.AddField(fields[i], static_cast<int>(i) == autoIncIndex ? 5 : 1);
    TMyTable table(&meta);
    for (const auto& row : rows) {
        table.Append();
        for (size_t i = 0; i < row.size(); ++i)
            table.Fields(static_cast<int>(i))->SetAsString(row[i]);
        table.Post();
    }
    ASSERT_TRUE(table.SaveToFile(path));
}

} // namespace

TEST(Schema, CreateTableFileWritesEveryBuiltInTable)
{
    TempDir dir;
    for (const std::string& name : kTableNames) {
        const std::string upper = [&] {
            std::string u = name;
            for (char& c : u)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return u;
        }();
        ASSERT_TRUE(CreateTableFile(upper, dir.dir())) << name;
        TMyTable table;
        ASSERT_TRUE(table.LoadFromFile(dir.file(name + ".pdb"))) << name;
        EXPECT_TRUE(table.MetaRecord() == *BuiltInSchema(name)) << name;
        EXPECT_EQ(table.Counter(), 1);
        EXPECT_EQ(table.RecordCount(), 0);
    }

    TLnk_StatTable stat;
    stat.LoadFromFile(dir.file("lnk_stat.pdb"));
    EXPECT_THAT(fieldNames(stat), ElementsAre("SUB_ID", "Link_ID", "LinkUrl", "Engine_id", "EngineURL", "Status",
                                              "EvDate", "LastSub", "RealCount", "REASON"));
    stat.Append();
    EXPECT_EQ(stat.FieldByName("sub_id")->AsInteger(), 2);
    EXPECT_EQ(stat.FieldByName("LastSub")->AsString(), "false");
}

TEST(Schema, UnknownTableNameWritesNothing)
{
    TempDir dir;
    ScriptedHooks hooks;
    EXPECT_FALSE(CreateTableFile("Users", dir.dir()));
    EXPECT_THAT(hooks.texts(), ElementsAre("ERROR! Unknown table users"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.dir()));
}

TEST(Schema, ProjectTablesLiveInTheLowerCasedProjectDirectory)
{
    TempDir home;
    SetProgramDir(home.dir().substr(0, home.dir().size() - 1));
    EXPECT_EQ(ProgramDir(), home.dir()) << "a trailing separator is added";

    const std::string projectDir = home.dir() + "db/projects/proj_my web site/";
    std::filesystem::create_directories(projectDir);
    for (const std::string& name : kProjectTables)
        ASSERT_TRUE(CreateTableFile(name, projectDir));
    ASSERT_TRUE(CreateTableFile("project", home.dir() + "db/"));

    TProjectTable project;
    ASSERT_TRUE(project.LoadFromFile(home.dir() + "db/project.pdb"));
    EXPECT_EQ(project.ProjectDir(), home.dir() + "db/");
    project.Append();
    project.FieldByName("Name")->SetAsString("My Web Site");
    project.Post();

    ASSERT_TRUE(project.LoadProjectTables());
    EXPECT_EQ(project.ProjectTablesDir(), projectDir);
    EXPECT_EQ(project.KeywordTable().FileName(), projectDir + "keyword.pdb");
    EXPECT_EQ(project.RankStatTable().FieldName(0), "RANK_ID");

    project.KeywordTable().Append();
    project.KeywordTable().FieldByName("Name")->SetAsString("seo");
    project.KeywordTable().Post();
    ASSERT_TRUE(project.SaveProjectTables());
    TKeywordTable keywords;
    ASSERT_TRUE(keywords.LoadFromFile(projectDir + "keyword.pdb"));
    EXPECT_EQ(keywords.FieldByName("Name")->AsString(), "seo");
    SetProgramDir("");
}

TEST(Schema, LinksWithoutLastUrlSubmitGainItOnFirstLoad)
{
    TempDir home;
    SetProgramDir(home.dir());
    const std::string projectDir = home.dir() + "db/projects/proj_site/";
    std::filesystem::create_directories(projectDir);
    for (const std::string& name : kProjectTables)
        ASSERT_TRUE(CreateTableFile(name, projectDir));
    writeTable(projectDir + "links.pdb", {"Link_ID", "Selected", "Url"},
               {{"2", "true", "http://a.example/"}, {"3", "false", "http://b.example/x y"}}, 0);

    TProjectTable project(BuiltInSchema("project"));
    project.Append();
    project.FieldByName("Name")->SetAsString("Site");
    project.Post();
    ASSERT_TRUE(project.LoadProjectTables());

    TLinksTable& links = project.LinksTable();
    EXPECT_THAT(fieldNames(links), ElementsAre("Link_ID", "Selected", "Url", "LASTURLSUBMIT"));
    ASSERT_EQ(links.RecordCount(), 2);
    links.First();
    EXPECT_EQ(links.FieldByName("Url")->AsString(), "http://a.example/");
    EXPECT_EQ(links.FieldByName("LastURLSubmit")->AsString(), "");
    links.Next();
    EXPECT_EQ(links.FieldByName("Url")->AsString(), "http://b.example/x y");
    EXPECT_EQ(links.FieldByName("Link_ID")->AsInteger(), 3);

    // Rewritten at once: a plain load sees the field.
    TLinksTable again;
    ASSERT_TRUE(again.LoadFromFile(projectDir + "links.pdb"));
    EXPECT_EQ(again.FieldCount(), 4);
    EXPECT_FALSE(MigrateLinksTable(again));
    SetProgramDir("");
}

TEST(Schema, SystemAndProjectGainTheirAddedFieldsInOneStart)
{
    TempDir dir;
    const std::string systemPath = dir.file("system.pdb");
    writeTable(systemPath, {"Proxy", "MainUrl", "Version"}, {{"", "https://zephlon.example", "12"}});
    TSystemTable system;
    ASSERT_TRUE(system.LoadFromFile(systemPath));
    EXPECT_TRUE(MigrateSystemTable(system));
    EXPECT_THAT(fieldNames(system), ElementsAre("Proxy", "MainUrl", "Version", "SMTPUSER", "SMTPPASS", "MainURL2"));
    EXPECT_EQ(system.FieldByName("version")->AsString(), "12");
    EXPECT_EQ(system.FieldByName("SMTPPass")->AsString(), "");
    EXPECT_FALSE(MigrateSystemTable(system));

    TSystemTable reread;
    ASSERT_TRUE(reread.LoadFromFile(systemPath));
    EXPECT_EQ(reread.FieldCount(), 6);
    EXPECT_EQ(reread.FieldType(5), 1);

    const std::string projectPath = dir.file("project.pdb");
    writeTable(projectPath, {"PROJ_ID", "Name"}, {{"0", "default"}, {"4", "Shop"}});
    TProjectTable project;
    ASSERT_TRUE(project.LoadFromFile(projectPath));
    EXPECT_TRUE(MigrateProjectTable(project));
    TProjectTable rereadProject;
    ASSERT_TRUE(rereadProject.LoadFromFile(projectPath));
    EXPECT_EQ(rereadProject.FieldType(2), 6);
    EXPECT_EQ(rereadProject.FieldByName("SENDEMAILSCHEDULER")->AsString(), "") << "empty, not \"false\"";
    EXPECT_FALSE(rereadProject.FieldByName("SendEmailScheduler")->AsBoolean());
    EXPECT_EQ(rereadProject.FieldByName("Name")->AsString(), "Shop");
    // Projects made before FTP security fields keep asking for TLS only when offered.
    for (rereadProject.First(); !rereadProject.Eof(); rereadProject.Next())
        EXPECT_EQ(rereadProject.FieldByName("FTPTLS")->AsString(), "0");
    EXPECT_EQ(rereadProject.FieldByName("FTPTRUST")->AsString(), "");
}
