// The installation tables as the build ships them: each one loads with the
// fields the program reads, holds useful content, and dumps back to its source.
#include "app/data.h"
#include "platform/text.h"
#include "record_store/my_table.h"
#include "record_store/schemas.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

const QString kSource = QStringLiteral(ZEPHLON_SOURCE_DIR "/data/db/");
const QString kBuilt = QStringLiteral(ZEPHLON_BINARY_DIR "/data/db/");

// Reads a shipped table from a private copy: loading refreshes the table's
// ".bak", which must not land in the installation data new homes are filled from.
std::unique_ptr<TMyTable> load(const QString& name)
{
    static QTemporaryDir copies;
    const QString file = name + QStringLiteral(".pdb");
    QFile::remove(copies.filePath(file));
    EXPECT_TRUE(QFile::copy(kBuilt + file, copies.filePath(file))) << name.toStdString();
    auto table = std::make_unique<TMyTable>();
    EXPECT_EQ(table->CheckFile(fromQ(copies.filePath(file))), 0) << name.toStdString();
    table->LoadFromFile(fromQ(copies.filePath(file)));
    return table;
}

std::set<std::string> column(const std::unique_ptr<TMyTable>& table, const char* field)
{
    std::set<std::string> values;
    for (int i = 0; i < table->RecordCount(); ++i)
        values.insert(table->Records(i)->FieldByName(field)->AsString());
    return values;
}

TEST(InstallationData, EveryTableStartsWithItsBuiltInSchemaAndDumpsBackToItsSource)
{
    const QStringList tables = QDir(kSource).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    ASSERT_EQ(tables.size(), 10);
    for (const QString& file : tables) {
        const QString name = file.chopped(4);
        auto table = load(name);
        const TMetaRecord* schema = BuiltInSchema(fromQ(name));
        ASSERT_NE(schema, nullptr) << name.toStdString();
        ASSERT_GE(table->FieldCount(), schema->FieldCount()) << name.toStdString();
        for (int i = 0; i < schema->FieldCount(); ++i) {
            EXPECT_EQ(table->FieldName(i), schema->FieldName(i)) << name.toStdString();
            EXPECT_EQ(table->FieldType(i), schema->FieldType(i)) << name.toStdString() << " " << schema->FieldName(i);
        }

        QProcess dump;
        dump.start(QStringLiteral(ZEPHLON_BINARY_DIR "/tools/pdbtool/pdbtool"),
                   {QStringLiteral("dump"), kBuilt + name + QStringLiteral(".pdb")});
        ASSERT_TRUE(dump.waitForFinished(20000));
        QFile source(kSource + file);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        EXPECT_EQ(dump.readAllStandardOutput(), source.readAll()) << name.toStdString();
    }
}

TEST(InstallationData, TablesHoldWhatTheProgramNeeds)
{
    auto engine = load(QStringLiteral("engine"));
    const auto engines = column(engine, "ENGINE_ID");
    for (const char* expected : {"indexnow", "bing", "yandex"})
        EXPECT_TRUE(engines.count(expected)) << expected;
    // Every shipped recipe is an IndexNow bulk request.
    EXPECT_EQ(column(engine, "METHOD"), std::set<std::string>{"JSON"});

    auto classes = load(QStringLiteral("class"));
    const auto names = column(classes, "NAME");
    for (const char* expected : {"USA engines", "Single IndexNow engines"})
        EXPECT_TRUE(names.count(expected)) << expected;
    // LONGDESC is the warning that keeps a class from being chosen with several
    // URLs: only risky classes (free-for-all link lists) carry one.
    for (int i = 0; i < classes->RecordCount(); ++i) {
        const std::string name = classes->Records(i)->FieldByName("NAME")->AsString();
        if (name.find("FFA") == std::string::npos)
            EXPECT_EQ(classes->Records(i)->FieldByName("LONGDESC")->AsString(), "") << name;
    }
    const auto classIds = column(classes, "CLASS_ID");
    for (const std::string& id : column(engine, "CLASS_ID"))
        EXPECT_TRUE(classIds.count(id)) << "engine class " << id << " is listed in class";

    auto defCat = load(QStringLiteral("def_cat"));
    int top = 0;
    for (int i = 0; i < defCat->RecordCount(); ++i)
        top += defCat->Records(i)->FieldByName("PARENT_ID")->AsString().empty() ? 1 : 0;
    EXPECT_GE(top, 12);
    EXPECT_GE(defCat->RecordCount() - top, 60);

    auto ftype = load(QStringLiteral("ftype"));
    EXPECT_TRUE(column(ftype, "Name").count("*.html"));

    // Only engines whose result markup could be confirmed are shipped; each one
    // must be usable by the scanner as it stands.
    auto popul = load(QStringLiteral("popul"));
    EXPECT_GE(popul->RecordCount(), 1);
    std::set<std::string> popIds;
    for (int i = 0; i < popul->RecordCount(); ++i) {
        const auto field = [&](const char* name) { return popul->Records(i)->FieldByName(name)->AsString(); };
        const std::string name = field("Name");
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(popIds.insert(field("POP_ID")).second) << name << " POP_ID is unique";
        const std::string url = field("SEARCHURL");
        EXPECT_EQ(url.rfind("https://", 0), 0u) << name;
        EXPECT_NE(url.find("[search for this]"), std::string::npos) << name;
        EXPECT_FALSE(field("NEXTPARAM").empty()) << name;
        EXPECT_NE(url.find(field("NEXTPARAM")), std::string::npos) << name << " pages through its own parameter";
        for (const char* number : {"INITIALVAL", "Step"}) {
            const std::string value = field(number);
            EXPECT_TRUE(!value.empty() && value.find_first_not_of("0123456789") == std::string::npos)
                << name << " " << number << "=" << value;
        }
        EXPECT_NE(field("Step"), "0") << name;
        for (const char* marker : {"SEPARATOR", "BEFORELINK", "HEAD"})
            EXPECT_FALSE(field(marker).empty()) << name << " " << marker;
    }

    auto system = load(QStringLiteral("system"));
    ASSERT_EQ(system->RecordCount(), 1);
    EXPECT_EQ(DecodeField(system->Records(0)->FieldByName("DAppName")->AsString()).rfind("Zephlon", 0), 0u);
    // The manual-submission page is shipped in the home, where URLManual points.
    EXPECT_EQ(system->Records(0)->FieldByName("URLManual")->AsString(), "manual/index.html");
    QFile manual(QStringLiteral(ZEPHLON_BINARY_DIR "/data/manual/index.html"));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    const QByteArray page = manual.readAll();
    for (const char* address : {"https://curlie.org/", "https://botw.org/", "https://www.bing.com/webmasters"})
        EXPECT_TRUE(page.contains(address)) << address;
    EXPECT_FALSE(page.contains("target=")) << "links open in the embedded browser";
    EXPECT_EQ(load(QStringLiteral("project"))->RecordCount(), 0);
    EXPECT_EQ(load(QStringLiteral("schedul"))->RecordCount(), 0);
}

} // namespace
