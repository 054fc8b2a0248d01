// The project operations on real tables in a temporary program home.

#include "project_home.h"

#include "record_store/schemas.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace {

using ProjectOperations = ProjectHome;

const QString kCaptionPrefix = QStringLiteral("Zephlon 6.58 - ");

QString withoutTrailingSlash(QString path)
{
    path.chop(1);
    return path;
}

TEST_F(ProjectOperations, FreshDefaultProjectIsOpenWithItsTables)
{
    EXPECT_TRUE(IsDefaultProjectCurrent());
    EXPECT_EQ(CurrentProjectName(), QStringLiteral("default"));
    EXPECT_TRUE(projectDirExists(QStringLiteral("proj_default")));
    EXPECT_EQ(Data->FAssign, &Data->Project->FAssignTable());
    EXPECT_EQ(Data->FAssign->RecordCount(), 2); // a copy of ftype
    EXPECT_EQ(toQ(Data->System->FieldByName("LPROJ_ID")->AsString()), QStringLiteral("0"));
}

TEST_F(ProjectOperations, SavingDefaultUnderANameCopiesItAndLeavesDefaultAsItWas)
{
    TProjectTable& project = *Data->Project;
    project.FieldByName("Title")->SetAsString("My pages");
    project.FieldByName("URL")->SetAsString("http://example.test/");
    project.FieldByName("Desc")->SetAsString("first\r\nsecond");
    project.FieldByName("DEF_CAT_ID")->SetAsInteger(12);
    project.FieldByName("INDEXNOWKEY")->SetAsString("0123456789abcdef0123456789abcdef");
    answerName(QStringLiteral("  My Site  "));

    EXPECT_EQ(SaveProject(), QStringLiteral("1"));

    ASSERT_EQ(askedCaptions.size(), 1u);
    EXPECT_EQ(askedCaptions[0], QStringLiteral("Save project as"));
    EXPECT_FALSE(askedCancelVisible[0]);
    const int id = CurrentProjectId();
    EXPECT_GT(id, 0);
    EXPECT_EQ(CurrentProjectName(), QStringLiteral("My Site"));
    for (const char* field : {"Title", "URL", "Desc", "DEF_CAT_ID", "LastSUB"})
        EXPECT_EQ(projectField(id, field), projectField(0, field)) << field;
    EXPECT_EQ(projectField(id, "Desc"), QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(projectField(0, "Name"), QStringLiteral("default"));
    EXPECT_EQ(projectField(0, "Title"), QStringLiteral("My pages"));
    // The copy does not share the key that proves the other project's site: it gets its own when needed.
    EXPECT_EQ(projectField(0, "INDEXNOWKEY"), QStringLiteral("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(projectField(id, "INDEXNOWKEY"), QString());

    // Lower-cased, the space kept, the surrounding spaces gone.
    const QString dir = Paths::projects() + QStringLiteral("proj_my site/");
    for (const char* table : {"eassign", "keyword", "fassign", "cassign", "passign", "lnk_stat", "links", "rankstat"})
        EXPECT_TRUE(QFileInfo::exists(dir + QLatin1String(table) + QStringLiteral(".pdb"))) << table;
    EXPECT_EQ(captions.back(), kCaptionPrefix + QStringLiteral("My Site"));
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(Data->Project->FAssignTable().RecordCount(), 2);
    EXPECT_TRUE(Data->Rep_Sett->Locate("PROJ_ID", std::to_string(id)));

    // A named project saves straight away, project table included.
    EXPECT_EQ(SaveProject(), QStringLiteral("1"));
    EXPECT_EQ(askedCaptions.size(), 1u);
    TMyTable saved;
    saved.LoadFromFile(dbFile("project.pdb"));
    EXPECT_EQ(saved.RecordCount(), 2);
    EXPECT_TRUE(saved.Locate("Name", "My Site"));
}

TEST_F(ProjectOperations, SaveAsCaptionsFollowTheModeAndNoOrCancelSaveNothing)
{
    const struct {
        int mode;
        QString caption;
        bool cancelVisible;
        ProjectNameAnswer::Result answer;
        QString result;
    } cases[] = {
        {0, QStringLiteral("Save project as"), false, ProjectNameAnswer::No, QStringLiteral("1")},
        {1, QStringLiteral("Please save this project prior to opening a new one"), false, ProjectNameAnswer::No,
         QStringLiteral("1")},
        {2, QStringLiteral("Please save this project prior to closing this program"), true, ProjectNameAnswer::Cancel,
         QStringLiteral("-1")},
        {7, QStringLiteral("save project as"), false, ProjectNameAnswer::Cancel, QStringLiteral("-1")},
    };
    for (const auto& c : cases) {
        askedCaptions.clear();
        askedCancelVisible.clear();
        answerName(QStringLiteral("unused"), c.answer);
        EXPECT_EQ(SaveProjectAs(c.mode), c.result) << c.mode;
        ASSERT_EQ(askedCaptions.size(), 1u);
        EXPECT_EQ(askedCaptions[0], c.caption);
        EXPECT_EQ(askedCancelVisible[0], c.cancelVisible);
    }
    EXPECT_EQ(Data->Project->RecordCount(), 1);
    EXPECT_TRUE(IsDefaultProjectCurrent());

    // The prompt flag picks mode 1 and is cleared by the save.
    askedCaptions.clear();
    SetProjectPromptFlag(true);
    answerName(QString(), ProjectNameAnswer::No);
    EXPECT_EQ(SaveProject(), QStringLiteral("1"));
    EXPECT_EQ(askedCaptions[0], QStringLiteral("Please save this project prior to opening a new one"));
    EXPECT_FALSE(ProjectPromptFlag());
}

TEST_F(ProjectOperations, RefusedNamesAskAgainAndSaveNothing)
{
    makeProject(QStringLiteral("Taken Name"));
    const QString refused[] = {
        QStringLiteral("   "),     QStringLiteral("default"), QStringLiteral(" DeFault "), QStringLiteral("taken name"),
        QStringLiteral("a/b"),     QStringLiteral("a\\b"),    QStringLiteral(".."),        QStringLiteral("../escape"),
        QStringLiteral("x:y"),     QStringLiteral("what?"),   QStringLiteral("star*"),     QStringLiteral("pipe|"),
        QStringLiteral("q\"uote"), QStringLiteral("<tag>"),   QStringLiteral("tab\tname"), QStringLiteral("trailing."),
        QStringLiteral("CON"),     QStringLiteral("nul.txt"), QStringLiteral("Lpt1"),      QStringLiteral("com9"),
    };
    const int rows = Data->Project->RecordCount();
    const QStringList dirsBefore = QDir(Paths::projects()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : refused) {
        Prompt::clearShown();
        askedCaptions.clear();
        answerName(name);
        answerName(QString(), ProjectNameAnswer::Cancel);
        Prompt::queueAnswer(Prompt::Yes); // try again, then cancel the dialog
        EXPECT_EQ(SaveProjectAs(0), QStringLiteral("-1")) << name.toStdString();
        EXPECT_EQ(Prompt::shownTexts(), QStringList{QStringLiteral("Incorrect project name. Save project ?")});
        EXPECT_EQ(Prompt::shown().front().buttons, Prompt::Yes | Prompt::No | Prompt::Cancel);
        EXPECT_EQ(askedCaptions.size(), 2u) << name.toStdString();
    }
    EXPECT_EQ(Data->Project->RecordCount(), rows);
    EXPECT_EQ(QDir(Paths::projects()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), dirsBefore);
    EXPECT_FALSE(QFileInfo::exists(Paths::db() + QStringLiteral("escape")));

    // No after a refused name: nothing saved, but not a cancellation.
    answerName(QStringLiteral("default"));
    Prompt::queueAnswer(Prompt::No);
    EXPECT_EQ(SaveProjectAs(0), QStringLiteral("1"));
    EXPECT_EQ(Data->Project->RecordCount(), rows);
}

TEST_F(ProjectOperations, NameChecks)
{
    makeProject(QStringLiteral("Alpha"));
    EXPECT_EQ(IsProjectNameFree(QStringLiteral(" ALPHA ")), QStringLiteral("-1"));
    EXPECT_EQ(IsProjectNameFree(QStringLiteral("Alphabet")), QStringLiteral("1"));
    EXPECT_EQ(CheckProjectName(QStringLiteral("alpha")), ProjectNameCheck::Taken);
    EXPECT_EQ(CheckProjectName(QStringLiteral("alpha"), false), ProjectNameCheck::Ok);
    for (const char* safe : {"My Site", "café 2", "a.b", "v1.0 beta", "console", "com10", "#1 (new)"})
        EXPECT_TRUE(IsSafeProjectName(QString::fromUtf8(safe))) << safe;

    // With no project rows no name counts as free.
    DeleteProject(QStringLiteral("0"));
    while (Data->Project->RecordCount() > 0)
        Data->Project->Delete();
    EXPECT_EQ(IsProjectNameFree(QStringLiteral("anything")), QStringLiteral("-1"));
}

TEST_F(ProjectOperations, OpenProjectLoadsItsTablesAndRemembersIt)
{
    EXPECT_EQ(OpenProject(QStringLiteral("999")), QStringLiteral("-1"));
    EXPECT_TRUE(IsDefaultProjectCurrent());

    const int id = makeProject(QStringLiteral("Second"));
    EXPECT_TRUE(IsDefaultProjectCurrent()); // creating does not switch
    ASSERT_TRUE(Data->Rep_Sett->Locate("PROJ_ID", std::to_string(id)));
    Data->Rep_Sett->Delete();

    EXPECT_EQ(OpenProject(QString::number(id)), QStringLiteral("1"));
    EXPECT_EQ(CurrentProjectName(), QStringLiteral("Second"));
    EXPECT_EQ(captions, std::vector<QString>{kCaptionPrefix + QStringLiteral("Second")});
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(Data->System->FieldByName("LPROJ_ID")->AsInteger(), id);
    EXPECT_TRUE(Data->Rep_Sett->Locate("PROJ_ID", std::to_string(id)));
    EXPECT_EQ(Data->Links, &Data->Project->LinksTable());
}

TEST_F(ProjectOperations, OpenProjectWithoutItsFilesKeepsTheCurrentProject)
{
    Data->Project->KeywordTable().Append();
    Data->Project->KeywordTable().FieldByName("Name")->SetAsString("kept");
    Data->Project->KeywordTable().Post();
    Data->Project->SaveProjectTables();
    const int id = makeProject(QStringLiteral("Broken"));
    QDir(Paths::projects() + QStringLiteral("proj_broken")).removeRecursively();

    EXPECT_EQ(OpenProject(QString::number(id)), QStringLiteral("-1"));
    EXPECT_TRUE(Prompt::shownTexts().contains(QStringLiteral("Error! Can't load project")));
    EXPECT_TRUE(IsDefaultProjectCurrent());
    ASSERT_EQ(Data->Keyword->RecordCount(), 1);
    Data->Keyword->First();
    EXPECT_EQ(Data->Keyword->FieldByName("Name")->AsString(), "kept");
}

TEST_F(ProjectOperations, RenameMovesTheDirectoryAndRetitlesOnlyTheCurrentProject)
{
    const int alpha = makeProject(QStringLiteral("Alpha"));
    const int beta = makeProject(QStringLiteral("Beta"));
    ASSERT_EQ(OpenProject(QString::number(alpha)), QStringLiteral("1"));
    captions.clear();

    EXPECT_EQ(RenameProject(QString::number(beta), QStringLiteral("Gamma")), QStringLiteral("1"));
    EXPECT_EQ(projectField(beta, "Name"), QStringLiteral("Gamma"));
    EXPECT_TRUE(projectDirExists(QStringLiteral("proj_gamma")));
    EXPECT_FALSE(projectDirExists(QStringLiteral("proj_beta")));
    EXPECT_TRUE(captions.empty());
    EXPECT_EQ(CurrentProjectId(), alpha);

    EXPECT_EQ(RenameProject(QString::number(alpha), QStringLiteral("  Delta ")), QStringLiteral("1"));
    EXPECT_EQ(CurrentProjectName(), QStringLiteral("Delta"));
    EXPECT_EQ(captions, std::vector<QString>{kCaptionPrefix + QStringLiteral("Delta")});
    EXPECT_TRUE(projectDirExists(QStringLiteral("proj_delta")));
    // The current project's tables now save into the new directory.
    EXPECT_TRUE(Data->Project->SaveProjectTables());
    EXPECT_FALSE(projectDirExists(QStringLiteral("proj_alpha")));
}

TEST_F(ProjectOperations, RenameRefusals)
{
    const int alpha = makeProject(QStringLiteral("Alpha"));
    makeProject(QStringLiteral("Beta"));
    for (const QString& name : {QStringLiteral(""), QStringLiteral("DEFAULT"), QStringLiteral("beta"),
                                QStringLiteral("../up"), QStringLiteral("x/y")}) {
        Prompt::clearShown();
        EXPECT_EQ(RenameProject(QString::number(alpha), name), QStringLiteral("-1"));
        ASSERT_EQ(Prompt::shown().size(), 1u);
        EXPECT_TRUE(Prompt::shown()[0].text.startsWith(QStringLiteral("Incorect project name.\r\n")));
        EXPECT_EQ(Prompt::shown()[0].buttons, Prompt::Yes | Prompt::No);
        EXPECT_EQ(projectField(alpha, "Name"), QStringLiteral("Alpha"));
    }

    // A directory already in the way: the name stays as it was.
    ASSERT_TRUE(QDir().mkpath(Paths::projects() + QStringLiteral("proj_omega/keep")));
    Prompt::clearShown();
    EXPECT_EQ(RenameProject(QString::number(alpha), QStringLiteral("Omega")), QStringLiteral("-1"));
    EXPECT_EQ(Prompt::shownTexts(), QStringList{QStringLiteral("Cann't rename project directory.")});
    EXPECT_EQ(projectField(alpha, "Name"), QStringLiteral("Alpha"));
    EXPECT_TRUE(projectDirExists(QStringLiteral("proj_alpha")));
    EXPECT_TRUE(projectDirExists(QStringLiteral("proj_omega/keep")));
}

TEST_F(ProjectOperations, DeletingTheCurrentProjectLeavesAFreshDefaultAndNoDirectory)
{
    Data->Project->FieldByName("Title")->SetAsString("old scratch");
    const int alpha = makeProject(QStringLiteral("Alpha"));
    ASSERT_EQ(OpenProject(QString::number(alpha)), QStringLiteral("1"));
    Data->Project->SaveProjectTables();

    DeleteProject(QString::number(alpha));
    NewDefaultProject();

    EXPECT_FALSE(projectDirExists(QStringLiteral("proj_alpha")));
    EXPECT_EQ(projectField(alpha, "Name"), QStringLiteral("<no row>"));
    EXPECT_FALSE(Data->Rep_Sett->Locate("PROJ_ID", std::to_string(alpha)));
    EXPECT_TRUE(IsDefaultProjectCurrent());
    EXPECT_EQ(Data->Project->RecordCount(), 1);
    EXPECT_EQ(projectField(0, "Title"), QString());
    EXPECT_EQ(Data->Keyword->RecordCount(), 0);
    EXPECT_EQ(captions.back(), kCaptionPrefix + QStringLiteral("default"));
}

TEST_F(ProjectOperations, CreateReportsADirectoryThatCannotBeMade)
{
    // A file where the projects folder should be.
    QDir(Paths::projects()).removeRecursively();
    QFile blocker(withoutTrailingSlash(Paths::projects()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_EQ(CreateProject(QStringLiteral("Nowhere"), QString(), 0), QStringLiteral("-1"));
    ASSERT_EQ(Prompt::shown().size(), 1u);
    EXPECT_TRUE(Prompt::shown()[0].text.startsWith(QStringLiteral("Cannot create project directory \"")));
    EXPECT_TRUE(Prompt::shown()[0].text.endsWith(QStringLiteral("proj_nowhere/\".")));
    EXPECT_EQ(Prompt::shown()[0].kind, Prompt::Kind::Error);
    EXPECT_EQ(Data->Project->RecordCount(), 1);
}

TEST_F(ProjectOperations, AFailedWriteIsNotReportedAsSaved)
{
    answerName(QStringLiteral("Kept"));
    ASSERT_EQ(SaveProjectAs(0), QStringLiteral("1"));
    // Something in the way of project.pdb: the table cannot be written.
    QFile::remove(Paths::db() + QStringLiteral("project.pdb"));
    ASSERT_TRUE(QDir().mkpath(Paths::db() + QStringLiteral("project.pdb/in-the-way")));
    EXPECT_EQ(SaveProject(), QStringLiteral("-1"));
}

TEST_F(ProjectOperations, CopyProjectRecordCopiesEveryFieldButTheNumber)
{
    const int target = makeProject(QStringLiteral("Target"));
    Data->Project->FieldByName("Author")->SetAsString("Ann");
    Data->Project->FieldByName("KeyWords")->SetAsString("a\r\nb\r\n");
    CopyProjectRecord(QString::number(target));
    EXPECT_EQ(CurrentProjectId(), target);
    EXPECT_EQ(projectField(target, "Author"), QStringLiteral("Ann"));
    EXPECT_EQ(projectField(target, "KeyWords"), QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(projectField(target, "Name"), QStringLiteral("default"));
}

} // namespace

// ---- what reaches the disk ------------------------------------------------------

namespace {

// A project table file as it stands on disk.
std::unique_ptr<TMyTable> onDisk(const std::string& folder, const char* table)
{
    auto t = std::make_unique<TMyTable>();
    const std::string path = fromQ(Paths::projects()) + folder + "/" + table + ".pdb";
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_TRUE(t->LoadFromFile(path)) << path;
    return t;
}

std::vector<std::string> column(TMyTable& table, const char* field)
{
    std::vector<std::string> values;
    for (int i = 0; i < table.RecordCount(); ++i)
        values.push_back(table.Records(i)->FieldByName(field)->AsString());
    return values;
}

// A submitted URL with its result row, as a run leaves them.
void addSubmittedUrl(const char* url, const char* status)
{
    TLinksTable& links = *Data->Links;
    links.Append();
    links.FieldByName("Url")->SetAsString(url);
    links.FieldByName("LastURLSubmit")->SetAsString("46000.5");
    links.Post();
    const std::string linkId = links.FieldByName("Link_ID")->AsString();
    TLnk_StatTable& stat = *Data->Lnk_Stat;
    stat.Append();
    stat.FieldByName("LINK_ID")->SetAsString(linkId);
    stat.FieldByName("ENGINE_ID")->SetAsString("indexnow");
    stat.FieldByName("STATUS")->SetAsString(status);
    stat.Post();
}

} // namespace

TEST_F(ProjectOperations, CreatingAnotherProjectNeverSavesItsTablesIntoTheCurrentOne)
{
    // Choose -> New -> Close: the new project's empty tables once replaced the
    // current project's history at the next save.
    answerName(QStringLiteral("Alpha"));
    ASSERT_EQ(SaveProject(), QStringLiteral("1"));
    const int alpha = CurrentProjectId();
    addSubmittedUrl("http://alpha.test/", "Registered");
    addSubmittedUrl("http://alpha.test/b.html", "Failed Registration");
    ASSERT_EQ(SaveProject(), QStringLiteral("1"));

    const int beta = makeProject(QStringLiteral("Beta"));
    EXPECT_EQ(CurrentProjectId(), alpha);
    EXPECT_EQ(Data->Project->LoadedProjectId(), alpha);
    EXPECT_EQ(Data->Links->RecordCount(), 2);
    ASSERT_EQ(SaveProject(), QStringLiteral("1")); // what closing does

    auto links = onDisk("proj_alpha", "links");
    EXPECT_EQ(column(*links, "Url"), (std::vector<std::string>{"http://alpha.test/", "http://alpha.test/b.html"}));
    EXPECT_EQ(column(*links, "LastURLSubmit"), (std::vector<std::string>{"46000.5", "46000.5"}));
    EXPECT_EQ(column(*onDisk("proj_alpha", "lnk_stat"), "STATUS"),
              (std::vector<std::string>{"Registered", "Failed Registration"}));
    EXPECT_EQ(onDisk("proj_beta", "links")->RecordCount(), 0);
    EXPECT_EQ(column(*onDisk("proj_beta", "fassign"), "Name"), (std::vector<std::string>{"html", "htm"}));

    // Opening the new project brings its own (empty) tables.
    ASSERT_EQ(OpenProject(QString::number(beta)), QStringLiteral("1"));
    EXPECT_EQ(Data->Links->RecordCount(), 0);
    EXPECT_EQ(Data->FAssign->RecordCount(), 2);
}

TEST_F(ProjectOperations, TablesLoadedForOneProjectAreNeverWrittenIntoAnother)
{
    const int alpha = makeProject(QStringLiteral("Alpha"));
    ASSERT_EQ(OpenProject(QString::number(alpha)), QStringLiteral("1"));
    addSubmittedUrl("http://alpha.test/", "Registered");
    ASSERT_TRUE(Data->Project->SaveProjectTables());
    // The default project's row made current by hand, Alpha's tables loaded.
    ASSERT_TRUE(Data->Project->Locate("PROJ_ID", "0"));
    Data->Links->EmptyTable();

    EXPECT_FALSE(Data->Project->SaveProjectTables());
    EXPECT_EQ(onDisk("proj_default", "links")->RecordCount(), 0);
    EXPECT_EQ(onDisk("proj_alpha", "links")->RecordCount(), 1);
}

TEST_F(ProjectOperations, SavingTheDefaultProjectBeforeNewWritesItsWorkUnderTheName)
{
    // "Please save this project prior to opening a new one" once left the
    // named project with no URLs and no choices.
    addSubmittedUrl("http://scratch.test/", "Registered");
    Data->EAssign->Append();
    Data->EAssign->FieldByName("ENGINE_ID")->SetAsString("indexnow");
    Data->EAssign->Post();
    Data->Keyword->Append();
    Data->Keyword->FieldByName("Name")->SetAsString("garden tools");
    Data->Keyword->Post();
    Data->Project->FieldByName("URL")->SetAsString("http://scratch.test/");
    SetProjectPromptFlag(true);
    answerName(QStringLiteral("Named"));

    ASSERT_EQ(SaveProject(), QStringLiteral("1"));

    EXPECT_EQ(askedCaptions.back(), QStringLiteral("Please save this project prior to opening a new one"));
    const int named = CurrentProjectId();
    EXPECT_GT(named, 0);
    EXPECT_EQ(column(*onDisk("proj_named", "links"), "Url"), std::vector<std::string>{"http://scratch.test/"});
    EXPECT_EQ(onDisk("proj_named", "lnk_stat")->RecordCount(), 1);
    EXPECT_EQ(column(*onDisk("proj_named", "eassign"), "ENGINE_ID"), std::vector<std::string>{"indexnow"});
    EXPECT_EQ(column(*onDisk("proj_named", "keyword"), "Name"), std::vector<std::string>{"garden tools"});
    TMyTable projects;
    ASSERT_TRUE(projects.LoadFromFile(dbFile("project.pdb")));
    ASSERT_TRUE(projects.Locate("Name", "Named"));
    EXPECT_EQ(projects.FieldByName("URL")->AsString(), "http://scratch.test/");
    // The default project's own files stay as they were.
    EXPECT_EQ(onDisk("proj_default", "links")->RecordCount(), 0);

    // A new project opened after it, then the named one again: all still there.
    const int other = makeProject(QStringLiteral("Other"));
    ASSERT_EQ(OpenProject(QString::number(other)), QStringLiteral("1"));
    ASSERT_EQ(OpenProject(QString::number(named)), QStringLiteral("1"));
    EXPECT_EQ(Data->Links->RecordCount(), 1);
    EXPECT_EQ(Data->Keyword->RecordCount(), 1);
}

// Save As takes every file of the project's folder, the audit of the last
// crawl beside the tables included; Delete leaves no folder behind.
TEST_F(ProjectOperations, SaveAsCopiesTheWholeProjectFolderAndDeleteRemovesIt)
{
    const int shop = makeProject(QStringLiteral("Shop"));
    ASSERT_EQ(OpenProject(QString::number(shop)), QStringLiteral("1"));
    addSubmittedUrl("http://shop.test/", "Registered");
    ASSERT_EQ(SaveProject(), QStringLiteral("1"));
    const QString from = Paths::projects() + QStringLiteral("proj_shop/");
    const auto write = [](const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const auto read = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    };
    write(from + QStringLiteral("audit.pdb"), "the audit of the last crawl");
    write(from + QStringLiteral("audit.bak"), "the audit before it");
    // A folder of that name left by an older project holds a stale audit.
    const QString to = Paths::projects() + QStringLiteral("proj_copy/");
    ASSERT_TRUE(QDir().mkpath(to));
    write(to + QStringLiteral("audit.pdb"), "stale");

    answerName(QStringLiteral("Copy"));
    ASSERT_EQ(SaveProjectAs(0), QStringLiteral("1"));
    const int copy = CurrentProjectId();
    ASSERT_NE(copy, shop);
    const QStringList files = QDir(from).entryList(QDir::Files, QDir::Name);
    EXPECT_TRUE(files.contains(QStringLiteral("audit.pdb")) && files.contains(QStringLiteral("links.pdb")));
    for (const QString& file : files)
        EXPECT_TRUE(QFile::exists(to + file)) << file.toStdString();
    for (const char* file : {"audit.pdb", "audit.bak"})
        EXPECT_EQ(read(to + QLatin1String(file)), read(from + QLatin1String(file))) << file;
    EXPECT_EQ(onDisk("proj_copy", "links")->RecordCount(), 1);
    // The old project keeps its own.
    EXPECT_EQ(read(from + QStringLiteral("audit.pdb")), QByteArray("the audit of the last crawl"));

    DeleteProject(QString::number(copy));
    NewDefaultProject();
    EXPECT_FALSE(projectDirExists(QStringLiteral("proj_copy")));
    EXPECT_TRUE(projectDirExists(QStringLiteral("proj_shop")));
    // A new project of the deleted one's name starts with no audit.
    ASSERT_TRUE(QDir().mkpath(Paths::projects() + QStringLiteral("proj_again")));
    write(Paths::projects() + QStringLiteral("proj_again/audit.pdb"), "left over");
    makeProject(QStringLiteral("Again"));
    EXPECT_FALSE(QFile::exists(Paths::projects() + QStringLiteral("proj_again/audit.pdb")));
}

TEST_F(ProjectOperations, NonAsciiNamesRenameAndDeleteTheirOwnFolder)
{
    // UTF-8 names typed today, and a Windows-1252 name as older tables hold it.
    const struct {
        std::string storedName;
        std::string folder;
    } cases[] = {
        {"Caf\xC3\xA9 \xC3\x9C", "proj_caf\xC3\xA9 \xC3\x9C"},
        {"Caf\xE9 Legacy", "proj_caf\xE9 legacy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const int id = makeProject(QStringLiteral("Plain"));
        // The stored name as bytes, the folder where the record store looks for it.
        ASSERT_TRUE(std::filesystem::remove_all(fromQ(Paths::projects()) + "proj_plain") > 0);
        ASSERT_TRUE(Data->Project->Locate("PROJ_ID", std::to_string(id)));
        Data->Project->FieldByName("Name")->SetAsString(c.storedName);
        ASSERT_TRUE(std::filesystem::create_directories(fromQ(Paths::projects()) + c.folder));
        for (const char* table : {"eassign", "keyword", "fassign", "cassign", "passign", "lnk_stat", "links", "rankstat"})
            ASSERT_TRUE(CreateTableFile(table, fromQ(Paths::projects()) + c.folder + "/"));
        ASSERT_EQ(OpenProject(QString::number(id)), QStringLiteral("1"));
        addSubmittedUrl("http://cafe.test/", "Registered");
        ASSERT_EQ(SaveProject(), QStringLiteral("1"));
        EXPECT_EQ(onDisk(c.folder, "links")->RecordCount(), 1);

        EXPECT_EQ(RenameProject(QString::number(id), QStringLiteral("Renamed")), QStringLiteral("1"));
        EXPECT_TRUE(Prompt::shownTexts().isEmpty()) << Prompt::shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(std::filesystem::exists(fromQ(Paths::projects()) + c.folder));
        EXPECT_EQ(onDisk("proj_renamed", "links")->RecordCount(), 1);

        // And back to the non-ASCII name through the operation, then deleted.
        const QString typed = toQ(c.storedName);
        EXPECT_EQ(RenameProject(QString::number(id), typed), QStringLiteral("1"));
        const std::string typedFolder = "proj_" + LowerCaseAscii(fromQ(typed));
        ASSERT_EQ(SaveProject(), QStringLiteral("1"));
        EXPECT_EQ(onDisk(typedFolder, "links")->RecordCount(), 1);
        DeleteProject(QString::number(id));
        NewDefaultProject();
        EXPECT_FALSE(std::filesystem::exists(fromQ(Paths::projects()) + typedFolder));
        Prompt::clearShown();
    }
}
