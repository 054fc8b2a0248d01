// The data module: loading and start-up updates of the shared tables, the
// table exports, the field codec, help, the resources check, the debug log
// and the "Information" wait window.

#include "app/data.h"
#include "app/data_home.h"
#include "app/modal_flag.h"
#include "app/ui/form_prepere_category.h"
#include "platform/debug_log.h"
#include "record_store/store_hooks.h"

#include <algorithm>

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QtTest/QTest>
#include <memory>

namespace {
std::string decodedField(const DataHome::Row& row, const char* name)
{
    return DecodeField(row.at(name));
}
} // namespace

using DataModuleTest = DataHome;

TEST_F(DataModuleTest, CreatesFromCleanHomeAndPointsAtTheProjectTables)
{
    createSharedTables();
    {
        TData data;
        EXPECT_FALSE(data.Loading());
        EXPECT_EQ(Data, &data);
        EXPECT_EQ(data.Links, &data.Project->LinksTable());
        EXPECT_EQ(data.RankStat, &data.Project->RankStatTable());
        EXPECT_EQ(data.EAssign, &data.Project->EAssignTable());
        EXPECT_EQ(data.RunStat->RecordCount(), 0);
        EXPECT_EQ(DecodeField(data.System->FieldByName("DAppName")->AsString()), "6.58");
    }
    EXPECT_EQ(Data, nullptr);
    EXPECT_TRUE(Prompt::shown().empty()) << Prompt::shownTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DataModuleTest, EngineCopyHoldsTheEngines)
{
    createSharedTables();
    writeTable(dbFile("engine.pdb"), {{"ENGINE_ID", 1}, {"DESC", 1}},
               {{{"ENGINE_ID", "E1"}, {"DESC", "First"}}, {{"ENGINE_ID", "E2"}, {"DESC", "Second"}}});
    TData data;
    ASSERT_EQ(data.EngineCopy->RecordCount(), 2);
    EXPECT_TRUE(data.EngineCopy->Locate("ENGINE_ID", "E2"));
    EXPECT_EQ(data.EngineCopy->FieldByName("DESC")->AsString(), "Second");
}

TEST_F(DataModuleTest, TablesWithoutTheAddedFieldsGainThemInOneStart)
{
    createSharedTables();
    writeTable(dbFile("system.pdb"), {{"Proxy", 1}, {"MainUrl", 1}, {"DAppName", 1}},
               {{{"Proxy", "proxy.example"}, {"MainUrl", "http://example.com"}}});
    writeTable(dbFile("project.pdb"), {{"PROJ_ID", 5}, {"Name", 1}}, {{{"PROJ_ID", "0"}, {"Name", "default"}}});

    {
        TData data;
    }

    const Row system = readFirstRow("system.pdb");
    for (const char* added : {"SMTPUSER", "SMTPPASS", "MainURL2"}) {
        ASSERT_TRUE(system.count(added)) << added;
        EXPECT_EQ(system.at(added), "");
    }
    EXPECT_EQ(system.at("Proxy"), "proxy.example");
    const Row project = readFirstRow("project.pdb");
    ASSERT_TRUE(project.count("SENDEMAILSCHEDULER"));
    EXPECT_EQ(project.at("Name"), "default");
}

TEST_F(DataModuleTest, StartUpRenamesTheApplicationAndReplacesTheRetiredAccount)
{
    createSharedTables({
        {"DAppName", EncodeField("Quandix Submitter 6.12")},
        {"DEmail", EncodeField("sales@Quandix.com")},
        {"DWWW", EncodeField("http://www.example.com")},
        {"DUPURL", EncodeField("http://Quandix.com/upd/Quandix.htm")},
        {"MainUrl", "http://www.Quandix.com/"},
        {"FTPHost", "ftp.Quandix.com"},
        {"MainURL2", "http://iPelorin.net/"},
        {"FTPUser", fromQ(TData::RetiredUpdateUser())},
        {"FTPPasswd", fromQ(TData::RetiredUpdatePassword())},
    });

    {
        TData data;
    }

    const Row system = readFirstRow("system.pdb");
    EXPECT_EQ(decodedField(system, "DAppName"), "Pelorin Submitter 6.58");
    EXPECT_EQ(decodedField(system, "DEmail"), "sales@Pelorin.com");
    EXPECT_EQ(decodedField(system, "DWWW"), "http://www.example.com");
    EXPECT_EQ(decodedField(system, "DUPURL"), "http://Pelorin.com/upd/Pelorin.htm");
    EXPECT_EQ(system.at("MainUrl"), "http://www.Pelorin.com/");
    EXPECT_EQ(system.at("FTPHost"), "ftp.Pelorin.com");
    EXPECT_EQ(system.at("MainURL2"), "http://Pelorin.net/");
    EXPECT_EQ(system.at("FTPUser"), fromQ(TData::CurrentUpdateUser()));
    EXPECT_EQ(system.at("FTPPasswd"), fromQ(TData::CurrentUpdatePassword()));
}

TEST_F(DataModuleTest, ApplicationNameAlwaysEndsWithTheVersion)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Pelorin 6.58", "Pelorin 6.58"},
        {"Pelorin 5.01", "Pelorin 6.58"},
        {"Quandix 4.0b", "Pelorin 6.58"},
        {"abc", "6.58"},
        {"", "6.58"},
    };
    for (const auto& [stored, expected] : cases) {
        createSharedTables({{"DAppName", EncodeField(stored)}});
        {
            TData data;
        }
        EXPECT_EQ(decodedField(readFirstRow("system.pdb"), "DAppName"), expected) << stored;
    }
}

TEST_F(DataModuleTest, OwnAccountsAreKept)
{
    Registry::setValue(QStringLiteral("UpdateAccountRetiredUser"), QStringLiteral("olduser"));
    createSharedTables({{"FTPUser", "someone"}, {"FTPPasswd", "secret"}});
    {
        TData data;
    }
    const Row system = readFirstRow("system.pdb");
    EXPECT_EQ(system.at("FTPUser"), "someone");
    EXPECT_EQ(system.at("FTPPasswd"), "secret");
}

TEST_F(DataModuleTest, DestructionSavesSystemAndReportSettings)
{
    createSharedTables();
    {
        TData data;
        data.System->FieldByName("SMTPSer")->SetAsString("mail.example.com");
        DataHome::appendRow(*data.Rep_Sett, {{"UserName", "Report user"}});
    }
    EXPECT_EQ(readFirstRow("system.pdb").at("SMTPSer"), "mail.example.com");
    EXPECT_EQ(readFirstRow("rep_sett.pdb").at("UserName"), "Report user");
}

TEST_F(DataModuleTest, FailedCreationSavesNothing)
{
    createSharedTables({{"DAppName", EncodeField("Quandix 1.00")}});
    const QString system = Paths::db() + QStringLiteral("system.pdb");
    const QString repSett = Paths::db() + QStringLiteral("rep_sett.pdb");
    const QByteArray systemBefore = fileBytes(system);
    const QByteArray repSettBefore = fileBytes(repSett);
    // An engine table that cannot be parsed and has no backup to restore from.
    QFile::remove(Paths::db() + QStringLiteral("engine.bak"));
    {
        QFile engine(Paths::db() + QStringLiteral("engine.pdb"));
        ASSERT_TRUE(engine.open(QIODevice::WriteOnly | QIODevice::Truncate));
        engine.write("no table here");
    }

    EXPECT_ANY_THROW({ TData data; });

    EXPECT_EQ(Data, nullptr);
    EXPECT_EQ(fileBytes(system), systemBefore);
    EXPECT_EQ(fileBytes(repSett), repSettBefore);
}

TEST_F(DataModuleTest, MissingSharedTableFailsCreationAndOffersItsBackup)
{
    // A shared table that is gone (or unreadable) must not give a data module
    // with a schema-less table: that crashed the first show and, for the system
    // table, replaced the good ".bak" with a three-field table.
    const struct {
        const char* file;
        bool withBak;
        bool acceptBak;
    } cases[] = {
        {"project.pdb", false, false},
        {"system.pdb", false, false},
        {"project.pdb", true, false},
        {"system.pdb", true, false},
        {"system.pdb", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.withBak ? " with .bak" : "") + (c.acceptBak ? " accepted" : ""));
        createSharedTables({{"DAppName", EncodeField("Zephlon 6.58")}, {"SMTPSer", "mail.example.com"}});
        const QString path = Paths::db() + QLatin1String(c.file);
        const QString bak = QString(path).replace(QStringLiteral(".pdb"), QStringLiteral(".bak"));
        QFile::remove(bak);
        if (c.withBak) {
            ASSERT_TRUE(QFile::copy(path, bak));
        }
        const QByteArray bakBefore = fileBytes(bak);
        const QByteArray repSettBefore = fileBytes(Paths::db() + QStringLiteral("rep_sett.pdb"));
        ASSERT_TRUE(QFile::remove(path));

        std::vector<std::string> asked;
        int exits = 0;
        storeHooks().prompt = [&](const std::string& text, StoreHooks::Kind, StoreHooks::Buttons) {
            asked.push_back(text);
            return c.acceptBak ? StoreHooks::Answer::Ok : StoreHooks::Answer::Cancel;
        };
        storeHooks().exitProgram = [&](int) { ++exits; };

        EXPECT_ANY_THROW({ TData data; });

        EXPECT_EQ(Data, nullptr);
        EXPECT_EQ(fileBytes(bak), bakBefore) << "the backup copy must never be overwritten";
        EXPECT_EQ(fileBytes(Paths::db() + QStringLiteral("rep_sett.pdb")), repSettBefore);
        const bool offered = std::any_of(asked.begin(), asked.end(), [](const std::string& t) {
            return t.find("from backup file?") != std::string::npos;
        });
        EXPECT_EQ(offered, c.withBak);
        if (c.acceptBak) {
            EXPECT_EQ(exits, 1);
            EXPECT_EQ(fileBytes(path), bakBefore);
            EXPECT_EQ(readFirstRow(c.file).at("SMTPSer"), "mail.example.com");
        } else {
            EXPECT_EQ(exits, 0);
            EXPECT_FALSE(QFileInfo::exists(path)) << "nothing may be written in its place";
        }
        resetStoreHooks();
    }
}

TEST_F(DataModuleTest, ThSwitchExportsFourTables)
{
    createSharedTables();
    writeTable(dbFile("popul.pdb"),
               {{"POP_ID", 4},
                {"Step", 4},
                {"Name", 1},
                {"URL", 1},
                {"SEARCHURL", 1},
                {"NEXTPARAM", 1},
                {"INITIALVAL", 1},
                {"SEPARATOR", 1},
                {"BEFORELINK", 1},
                {"AFTERLINK", 1},
                {"HEAD", 1},
                {"TAIL", 1}},
               {{{"POP_ID", "1"},
                 {"Step", "10"},
                 {"Name", "Finder"},
                 {"URL", "http://f"},
                 {"SEARCHURL", "s?q="},
                 {"NEXTPARAM", "&p="},
                 {"INITIALVAL", "0"},
                 {"SEPARATOR", "+"},
                 {"BEFORELINK", "<a"},
                 {"AFTERLINK", "</a>"},
                 {"HEAD", "h"},
                 {"TAIL", "t"}},
                {{"POP_ID", "2"}, {"Step", "x"}, {"Name", "Other"}}});
    writeTable(dbFile("def_cat.pdb"), {{"DEF_CAT_ID", 4}, {"PARENT_ID", 4}, {"NAME", 1}},
               {{{"DEF_CAT_ID", "7"}, {"PARENT_ID", ""}, {"NAME", "Arts"}},
                {{"DEF_CAT_ID", "8"}, {"PARENT_ID", "7"}, {"NAME", "Music"}}});
    writeTable(dbFile("class.pdb"), {{"OMIT", 4}, {"CLASS_ID", 1}, {"NAME", 1}, {"LONGDESC", 1}},
               {{{"CLASS_ID", "FFA"}, {"NAME", "Link lists"}, {"LONGDESC", "Free for all"}}});
    writeTable(dbFile("engine.pdb"),
               {{"SPAM", 4},
                {"RCURLCNT", 4},
                {"RCURLPER", 4},
                {"RCURLSCNT", 4},
                {"RCURLSPER", 4},
                {"ENGINE_ID", 1},
                {"DESC", 1},
                {"HOMEURL", 1},
                {"ADDURL", 1},
                {"CLASSLIMIT", 1},
                {"SUBMITURL", 1},
                {"PARAMS", 1},
                {"METHOD", 1},
                {"SUCCESS", 1},
                {"CLASS_ID", 1},
                {"REALCOUNT", 1},
                {"CATEGORIES", 1},
                {"DEFCATEGORY", 1}},
               {{{"SPAM", "1"},
                 {"RCURLCNT", "2"},
                 {"RCURLPER", "3"},
                 {"RCURLSCNT", "4"},
                 {"RCURLSPER", "5"},
                 {"ENGINE_ID", "E9"},
                 {"DESC", "Engine"},
                 {"HOMEURL", "http://e"},
                 {"ADDURL", "http://e/add"},
                 {"CLASSLIMIT", "9"},
                 {"SUBMITURL", "http://e/s"},
                 {"PARAMS", "u=%URL%"},
                 {"METHOD", "GET"},
                 {"SUCCESS", "Thanks"},
                 {"CLASS_ID", "FFA"},
                 {"REALCOUNT", "12"},
                 {"CATEGORIES", "a|b"},
                 {"DEFCATEGORY", "a"}}});
    CommandLine::setArguments({QStringLiteral("zephlon"), QStringLiteral("/Th")});

    {
        TData data;
    }

    const auto exported = [](const char* name) { return fileBytes(Paths::debugDir() + QLatin1String(name)); };
    EXPECT_EQ(exported("popul.sql"), QByteArray("10,Finder,http://f,s?q=,&p=,0,+,<a,</a>,h,t\r\n"
                                                "0,Other,,,,,,,,,\r\n"));
    EXPECT_EQ(exported("defcat.sql"), QByteArray("insert into \"DEF_CAT\" values (7,,\"Arts\") NOAUTOINC;\r\n"
                                                 "insert into \"DEF_CAT\" values (8,7,\"Music\") NOAUTOINC;\r\n"));
    EXPECT_EQ(exported("class.sql"), QByteArray("FFA,Link lists,Free for all\r\n"));
    EXPECT_EQ(exported("engine.sql"),
              QByteArray("E9,1,2,3,4,5,Engine,http://e,http://e/add,9,http://e/s,u=%URL%,GET,Thanks,FFA,12,a|b,a\r\n"));
    // The dumps copy the tables: their owner's only, as the tables are.
    for (const char* name : {"popul.sql", "defcat.sql", "class.sql", "engine.sql"})
        EXPECT_EQ(QFileInfo(Paths::debugDir() + QLatin1String(name)).permissions() &
                      (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                  0)
            << name;
}

TEST_F(DataModuleTest, NoExportWithoutTheSwitch)
{
    createSharedTables();
    {
        TData data;
    }
    EXPECT_FALSE(QFileInfo::exists(Paths::debugDir() + QStringLiteral("engine.sql")));
}

TEST(FieldCodec, EncodesEachByteAsHexOfCodeMinusOffset)
{
    EXPECT_EQ(EncodeField("A"), "30"); // 'A' is 65, 65 - 17 = 0x30
    EXPECT_EQ(EncodeField("Pe"), "3F54");
    EXPECT_EQ(DecodeField("30"), "A");
    EXPECT_EQ(DecodeField("3f"), "P");  // lower-case digits are read too
    EXPECT_EQ(DecodeField("303"), "A"); // a trailing odd digit is ignored
}

TEST(FieldCodec, RoundTripsEveryByte)
{
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    for (const std::string& text : {std::string(), std::string("Pelorin 6.58"), std::string("caf\xc3\xa9"), all}) {
        const std::string encoded = EncodeField(text);
        EXPECT_EQ(encoded.size(), text.size() * 2);
        EXPECT_EQ(encoded.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        EXPECT_EQ(DecodeField(encoded), text);
    }
}

using SharedFunctionsTest = DataHome;

TEST_F(SharedFunctionsTest, DebugLogWritesOnlyWithTheSwitch)
{
    const QString log = m_dir.filePath(QStringLiteral("debug.txt"));
    DebugLog::setFile(log);
    DebugLog(QStringLiteral("not written"));
    EXPECT_FALSE(QFileInfo::exists(log));

    CommandLine::setArguments({QStringLiteral("zephlon"), QStringLiteral("-debug")});
    DebugLog(QStringLiteral("written"));
    const QByteArray text = fileBytes(log);
    EXPECT_TRUE(text.endsWith(" - written\r\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("not written"));

    CommandLine::setArguments({});
    DebugLog::setEnabled(false);
    DebugLog::setFile({});
}

TEST_F(SharedFunctionsTest, SwitchesAreRecognisedInAnyCaseAfterDashOrSlash)
{
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("-DEBUG"), true}, {QStringLiteral("/debug"), true},   {QStringLiteral("-Debug"), true},
        {QStringLiteral("DEBUG"), false}, {QStringLiteral("--debug"), false}, {QStringLiteral("-debugx"), false},
    };
    for (const auto& [argument, expected] : cases) {
        CommandLine::setArguments({QStringLiteral("zephlon"), argument});
        EXPECT_EQ(CommandLine::hasSwitch(QStringLiteral("DEBUG")), expected) << argument.toStdString();
    }
    // The program name itself is never a switch.
    CommandLine::setArguments({QStringLiteral("/DEBUG")});
    EXPECT_FALSE(CommandLine::hasSwitch(QStringLiteral("DEBUG")));
    DebugLog::setEnabled(false);
}

TEST_F(SharedFunctionsTest, QuickSubmitOnlyForOne)
{
    for (const auto& [value, expected] : {std::pair{"1", true}, std::pair{"0", false}, std::pair{"true", false}}) {
        Registry::setValue(QStringLiteral("QuickSubmit"), QLatin1String(value));
        EXPECT_EQ(IsQuickSubmit(), expected) << value;
    }
}

TEST_F(SharedFunctionsTest, ShowHelpOpensTheTopic)
{
    ShowHelp(QStringLiteral("Project.html"));
    ShowHelp(QStringLiteral("General.html"));
    EXPECT_EQ(helpTopics, (std::vector<QString>{QStringLiteral("Project.html"), QStringLiteral("General.html")}));
}

TEST_F(SharedFunctionsTest, ShowHelpGivesUpOnLowResourcesOnceTheMainWindowExists)
{
    SetSystemResourcesMeasure([] { return 1; });
    ShowHelp(QStringLiteral("Project.html")); // no main window yet: no check
    SetMainWindowExists(true);
    ShowHelp(QStringLiteral("General.html"));
    EXPECT_EQ(helpTopics, std::vector<QString>{QStringLiteral("Project.html")});
    EXPECT_EQ(Prompt::shownTexts(),
              QStringList{QStringLiteral("System resources too low!  Please close other applications.")});
}

TEST_F(SharedFunctionsTest, CheckResourcesMessages)
{
    struct Case {
        int measure;
        int minimum;
        bool wizard;
        bool passes;
        QString text;
    };
    const Case cases[] = {
        {4, 5, true, false,
         QStringLiteral("Can't run wizard.\n\rSystem resources too low!  Please close other applications.")},
        {2, 3, false, false, QStringLiteral("System resources too low!  Please close other applications.")},
        {5, 5, true, true, {}},
        {3, 3, false, true, {}},
    };
    for (const Case& c : cases) {
        Prompt::clearShown();
        SetSystemResourcesMeasure([m = c.measure] { return m; });
        EXPECT_EQ(CheckResources(c.minimum, c.wizard), c.passes) << c.measure << "/" << c.minimum;
        EXPECT_EQ(Prompt::shownTexts(), c.text.isEmpty() ? QStringList() : QStringList{c.text});
    }
    SetSystemResourcesMeasure({});
    EXPECT_EQ(FreeSystemResources(), 90);
    EXPECT_TRUE(CheckResources(30, false));
}

TEST_F(SharedFunctionsTest, MessageWithHelpOpensTheTopicOnYes)
{
    Prompt::queueAnswer(Prompt::No);
    EXPECT_EQ(MessageWithHelp(QStringLiteral("Incorect project name."), Prompt::Kind::Warning, Prompt::Yes | Prompt::No,
                              QStringLiteral("Project.html")),
              Prompt::No);
    EXPECT_TRUE(helpTopics.empty());

    Prompt::queueAnswer(Prompt::Yes);
    MessageWithHelp(QStringLiteral("Select Keywords."), Prompt::Kind::Warning, Prompt::Yes | Prompt::No,
                    QStringLiteral("Ranking_using.html"));
    EXPECT_EQ(helpTopics, std::vector<QString>{QStringLiteral("Ranking_using.html")});
    ASSERT_EQ(Prompt::shown().size(), 2u);
    const Prompt::Shown& last = Prompt::shown().back();
    EXPECT_EQ(last.text, QStringLiteral("Select Keywords.\r\nIf you need help with this, click on YES."));
    EXPECT_EQ(last.kind, Prompt::Kind::Warning);
    EXPECT_EQ(last.buttons, Prompt::Yes | Prompt::No);
}

TEST(ModalFlag, GuardsMayEndInAnyOrder)
{
    auto outer = std::make_unique<ModalFlag::Guard>();
    auto inner = std::make_unique<ModalFlag::Guard>();
    outer.reset();
    EXPECT_TRUE(ModalFlag::isSet());
    inner.reset();
    EXPECT_FALSE(ModalFlag::isSet());
    ModalFlag::set();
    EXPECT_TRUE(ModalFlag::isSet());
    ModalFlag::clear();
    EXPECT_FALSE(ModalFlag::isSet());
}

TEST(FormPrepereCategory, ShowsTextWithCyclingDotsAndSetsTheModalFlag)
{
    const int savedInterval = TFormPrepereCategory::dotInterval;
    TFormPrepereCategory::dotInterval = 5;
    {
        TFormPrepereCategory wait(QStringLiteral("Preparing engines"), true);
        EXPECT_EQ(wait.windowTitle(), QStringLiteral("Information"));
        EXPECT_TRUE(wait.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(wait.findChild<QLabel*>(QStringLiteral("lbWait"))->text(), QStringLiteral("Please wait."));
        EXPECT_FALSE(ModalFlag::isSet());

        wait.show();
        EXPECT_TRUE(ModalFlag::isSet());
        auto* label = wait.findChild<QLabel*>(QStringLiteral("lbText"));
        QStringList seen;
        for (int i = 0; i < 400 && seen.size() < 5; ++i) {
            if (seen.isEmpty() || seen.back() != label->text())
                seen << label->text();
            QTest::qWait(1);
        }
        ASSERT_GE(seen.size(), 5);
        const QStringList cycle = {QStringLiteral("Preparing engines"), QStringLiteral("Preparing engines."),
                                   QStringLiteral("Preparing engines.."), QStringLiteral("Preparing engines...")};
        for (int i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i], cycle[i % 4]);

        wait.setProgressRange(3);
        wait.stepProgress();
        wait.stepProgress();
        EXPECT_EQ(wait.progressBar()->value(), 2);
        wait.hide();
        EXPECT_FALSE(ModalFlag::isSet());
        wait.show();
        EXPECT_TRUE(ModalFlag::isSet());
    }
    // Freed while shown: the flag is cleared too.
    EXPECT_FALSE(ModalFlag::isSet());
    TFormPrepereCategory::dotInterval = savedInterval;

    TFormPrepereCategory plain(QStringLiteral("Preparing categories"));
    EXPECT_EQ(plain.progressBar(), nullptr);
    plain.stepProgress(); // harmless without a bar
}
