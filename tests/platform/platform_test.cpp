#include "platform/app_exit.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/file_dialogs.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Text, Utf8ShownAsUtf8OtherBytesAsWindows1252AndBack)
{
    EXPECT_EQ(toQ("plain"), QStringLiteral("plain"));
    EXPECT_EQ(toQ("caf\xC3\xA9"), QString::fromUtf8("caf\xC3\xA9"));
    // 0xE9 alone is not UTF-8: é in Windows-1252; 0x80 is the euro sign there.
    EXPECT_EQ(toQ("caf\xE9 \x80"), QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_EQ(fromQ(QString::fromUtf8("\xE2\x82\xAC")), "\xE2\x82\xAC");
    EXPECT_EQ(toQ(std::string("a\0b", 3)).size(), 3);
}

// A value of a page is edited in the page's code page and goes back as bytes
// of that code page; the whole page decides, not the value alone.
TEST(Text, PageValuesKeepThePagesCodePage)
{
    const std::string cp1252Page = "<meta content=\"Caf\xE9\">";
    const std::string utf8Page = "<meta content=\"Caf\xC3\xA9\">";
    struct Case {
        std::string bytes;
        const std::string& page;
    };
    // Unchanged values come back byte for byte, including the Windows-1252
    // bytes that look like UTF-8 ("\xC3\xA9" is "Ã©" there) and undefined 0x81.
    const Case unchanged[] = {{"Caf\xE9", cp1252Page},      {"\xC3\xA9", cp1252Page}, {"\x80 \x81 \x9F", cp1252Page},
                              {"Caf\xC3\xA9", utf8Page}, {"plain", cp1252Page}};
    for (const Case& c : unchanged)
        EXPECT_EQ(fromQForPage(toQForPage(c.bytes, c.page), c.page), c.bytes) << c.bytes;
    EXPECT_EQ(toQForPage("\xC3\xA9", cp1252Page), QString::fromUtf8("\xC3\x83\xC2\xA9"));

    // Typed text: Windows-1252 bytes where the code page has the character,
    // a character reference where it has none; UTF-8 pages take UTF-8.
    const QString typed = QString::fromUtf8("Cr\xC3\xA8me \xE2\x82\xAC \xCE\xA9");
    EXPECT_EQ(fromQForPage(typed, cp1252Page), "Cr\xE8me \x80 &#937;");
    EXPECT_EQ(fromQForPage(typed, utf8Page), fromQ(typed));
}

TEST(Clock, DayCountsMatchTheTableEpoch)
{
    EXPECT_DOUBLE_EQ(Clock::fromDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    EXPECT_DOUBLE_EQ(Clock::fromDateTime(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
    EXPECT_EQ(Clock::toDateTime(45000.25), QDateTime(QDate(2023, 3, 15), QTime(6, 0)));

    Clock::setNow(45000.5);
    EXPECT_DOUBLE_EQ(Clock::now(), 45000.5);
    EXPECT_DOUBLE_EQ(Clock::today(), 45000.0);
    Clock::resetNow();
    EXPECT_GT(Clock::now(), 46000.0);
}

TEST(Clock, TextRoundTripInTheUsersFormat)
{
    for (double value : {45000.0, 45000.75, 46368.5123}) {
        const QString text = Clock::toText(value);
        const auto back = Clock::fromText(text);
        ASSERT_TRUE(back.has_value()) << text.toStdString();
        EXPECT_NEAR(*back, value, 1.0 / 86400.0) << text.toStdString();
    }
    EXPECT_FALSE(Clock::fromText(QStringLiteral("not a date")).has_value());
    EXPECT_EQ(Clock::toText(45000.0), Clock::dateToText(45000.0));
}

TEST(Prompt, TestHookQueuesAnswersAndRecordsWhatWasShown)
{
    Prompt::installTestHook();
    Prompt::queueAnswer(Prompt::Yes);
    EXPECT_EQ(Prompt::message(QStringLiteral("Delete?"), Prompt::Kind::Confirmation, Prompt::Yes | Prompt::No,
                              QStringLiteral("topic.htm")),
              Prompt::Yes);
    // An empty queue answers the escape button.
    EXPECT_EQ(Prompt::message(QStringLiteral("Again?"), Prompt::Kind::Warning, Prompt::Ok | Prompt::Cancel),
              Prompt::Cancel);
    QString value = QStringLiteral("old");
    Prompt::queueInput(QStringLiteral("new"));
    EXPECT_TRUE(Prompt::input(QStringLiteral("Name"), QStringLiteral("Project name"), value));
    EXPECT_EQ(value, QStringLiteral("new"));
    EXPECT_FALSE(Prompt::input(QStringLiteral("Name"), QStringLiteral("Project name"), value));
    EXPECT_EQ(value, QStringLiteral("new"));

    ASSERT_EQ(Prompt::shown().size(), 4u);
    EXPECT_EQ(Prompt::shown()[0].helpTopic, QStringLiteral("topic.htm"));
    EXPECT_EQ(Prompt::shown()[2].inputValue, QStringLiteral("old"));
    EXPECT_EQ(Prompt::shownTexts().at(1), QStringLiteral("Again?"));
    Prompt::removeTestHook();
}

TEST(FileDialogs, TestHookAnswersAndAddsTheDefaultSuffix)
{
    FileDialogs::installTestHook();
    FileDialogs::queueAnswer(QStringLiteral("/tmp/out"));
    EXPECT_EQ(FileDialogs::saveFile(nullptr, QStringLiteral("Export"), {}, QStringLiteral("*.csv"),
                                    QStringLiteral("csv")),
              QStringLiteral("/tmp/out.csv"));
    EXPECT_TRUE(FileDialogs::openFile(nullptr, QStringLiteral("Open")).isEmpty());
    ASSERT_EQ(FileDialogs::asked().size(), 2u);
    EXPECT_EQ(FileDialogs::asked()[0].filter, QStringLiteral("*.csv"));
    FileDialogs::removeTestHook();
}

TEST(Paths, HomeFromArgumentsIsCreatedFromInstallationDataWithPrivateDb)
{
    QTemporaryDir data;
    QTemporaryDir root;
    QDir().mkpath(data.path() + QStringLiteral("/db"));
    QDir().mkpath(data.path() + QStringLiteral("/templates"));
    QFile f(data.path() + QStringLiteral("/templates/a.tst"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("template");
    f.close();
    qputenv("ZEPHLON_DATA_DIR", data.path().toUtf8());

    const QString home = root.path() + QStringLiteral("/my home");
    ASSERT_TRUE(Paths::init({QStringLiteral("zephlon"), QStringLiteral("--home"), home}));
    EXPECT_EQ(Paths::home(), home + QLatin1Char('/'));
    EXPECT_TRUE(QFileInfo(Paths::templates() + QStringLiteral("a.tst")).isFile());
    EXPECT_TRUE(QFileInfo(Paths::projects()).isDir());
    // The home it made and the folders holding account data are the owner's only.
    const QFileDevice::Permissions others = QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::ExeOther |
                                            QFileDevice::ExeGroup | QFileDevice::WriteOther | QFileDevice::WriteGroup;
    for (const QString& dir : {Paths::home(), Paths::db(), Paths::debugDir()})
        EXPECT_EQ(QFileInfo(dir).permissions() & others, 0) << dir.toStdString();

    // The debug log (it names sites, engines and accounts) is created the owner's
    // only, and an older one readable by others is made so.
    DebugLog::setEnabled(true);
    for (bool older : {false, true}) {
        const QString log = Paths::debugDir() + QStringLiteral("PL_debug.txt");
        if (older) {
            QFile::remove(log);
            QFile old(log);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.setPermissions(old.permissions() | QFileDevice::ReadOther | QFileDevice::ReadGroup);
        }
        DebugLog::write(QStringLiteral("logged"));
        EXPECT_EQ(QFileInfo(log).permissions() & others, 0) << older;
    }
    DebugLog::setEnabled(false);

    // A home that already holds db/ keeps its files.
    QFile edited(Paths::templates() + QStringLiteral("a.tst"));
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("mine");
    edited.close();
    ASSERT_TRUE(Paths::init({QStringLiteral("zephlon"), QStringLiteral("--home=") + home}));
    QFile check(Paths::templates() + QStringLiteral("a.tst"));
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("mine"));
    qunsetenv("ZEPHLON_DATA_DIR");
}

TEST(DebugLog, WritesOnlyWhenEnabled)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/PL_debug.txt");
    DebugLog::setFile(file);
    DebugLog::setEnabled(false);
    DebugLog::write(QStringLiteral("hidden"));
    EXPECT_FALSE(QFileInfo::exists(file));
    DebugLog::setEnabled(true);
    Clock::setNow(45000.5);
    DebugLog::write(std::string_view("shown"));
    Clock::resetNow();
    DebugLog::setEnabled(false);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), Clock::toText(45000.5) + QStringLiteral(" - shown\r\n"));
    DebugLog::setFile({});
}

TEST(RegistryAndExit, TestsUseTheirOwnSettingsFileAndObserveExit)
{
    QTemporaryDir dir;
    Registry::useFile(dir.path() + QStringLiteral("/reg.ini"));
    EXPECT_EQ(Registry::value(QStringLiteral("VelkProxy"), QStringLiteral("none")), QStringLiteral("none"));
    Registry::setValue(QStringLiteral("VelkProxy"), QStringLiteral("Use"));
    EXPECT_EQ(Registry::value(QStringLiteral("VelkProxy")), QStringLiteral("Use"));
    Registry::useFile({});

    int code = -1;
    AppExit::setHook([&](int c) { code = c; });
    AppExit::request(3);
    EXPECT_EQ(code, 3);
    AppExit::resetHook();
}
