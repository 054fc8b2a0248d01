// A backup archive is checked table by table before anything is restored: a
// crafted table refuses the whole archive and the home stays as it was.
#include "app/database_backup.h"
#include "record_store/my_table.h"
#include "record_store/raw_table_file.h"
#include "record_store/table_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const std::string& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

TEST(DatabaseRestore, ArchiveWithAnUnknownFieldTypeOrANegativeCountIsRefusedWhole)
{
    TMetaRecord meta;
    meta.AddField("ENGINE_ID", 1);
    meta.AddField("DESC", 1);
    TMyTable table(&meta);
    table.Append();
    table.FieldByName("ENGINE_ID")->SetAsString("e1");
    table.Post();
    const std::string good = table.SerializeFile();
    RawTableFile raw;
    ASSERT_EQ(raw.Parse(good), TMyTable::kCheckOk);

    RawTableFile unknownType = raw;
    unknownType.fields[1].type = "999999";
    RawTableFile negativeType = raw;
    negativeType.fields[0].type = "-7";
    // The count line of the good file, made negative.
    std::string negativeCount = good.substr(0, good.size() - 2);
    ScrambleBytes(negativeCount.data(), negativeCount.size());
    const size_t countAt = negativeCount.find("\r\n", negativeCount.find("\r\n") + 2) + 2;
    negativeCount.replace(countAt, 1, "-1");
    ScrambleBytes(negativeCount.data(), negativeCount.size());
    negativeCount += "\r\n";

    for (const std::string& crafted : {unknownType.Serialize(), negativeType.Serialize(), negativeCount}) {
        QTemporaryDir source, target;
        writeAll(source.filePath(QStringLiteral("db/system.pdb")), good);
        writeAll(source.filePath(QStringLiteral("db/engine.pdb")), crafted);
        const QString archive = source.filePath(QStringLiteral("backup.pdz"));
        ASSERT_TRUE(DatabaseBackup::backup(source.path(), archive));

        writeAll(target.filePath(QStringLiteral("db/engine.pdb")), good);
        QString error;
        EXPECT_FALSE(DatabaseBackup::restore(archive, target.path(), &error));
        EXPECT_TRUE(error.contains(QStringLiteral("not a valid table file"))) << error.toStdString();
        EXPECT_EQ(readAll(target.filePath(QStringLiteral("db/engine.pdb"))), QByteArray::fromStdString(good));
        EXPECT_FALSE(QFile::exists(target.filePath(QStringLiteral("db/system.pdb"))));
    }
}

} // namespace
