#pragma once

// What the tests of the FTP verbs share: running zephlon-cli with a private
// home, settings and temporary folder, and reading what it left on disk.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ftptest {

struct CliRun {
    int code = -1;
    QString out, err;
};

// A file's bytes; "<missing>" when there is none.
inline QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every file below `root`, relative, with its bytes.
inline QMap<QString, QByteArray> Tree(const QString& root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(root).relativeFilePath(path), Read(path));
    }
    return files;
}

// zephlon-cli run in a temporary folder: its home is <dir>/home, its
// settings below <dir>/config, its working folder <dir> itself.
class CliFtpFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(m_dir.filePath(QStringLiteral("tmp")));
    }

    // `ftpPassword` is the password of an ftp:// address (ZEPHLON_FTP_PASSWORD);
    // m_password, when set, is what `project set NAME ftp-password` reads.
    CliRun run(const QStringList& args, const QString& ftpPassword = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("ZEPHLON_DATA_DIR"), QStringLiteral(ZEPHLON_BINARY_DIR "/data"));
        env.remove(QStringLiteral("ZEPHLON_HOME"));
        env.remove(QStringLiteral("ZEPHLON_PASSWORD"));
        if (!m_password.isEmpty())
            env.insert(QStringLiteral("ZEPHLON_PASSWORD"), m_password);
        env.remove(QStringLiteral("ZEPHLON_FTP_PASSWORD"));
        if (!ftpPassword.isEmpty())
            env.insert(QStringLiteral("ZEPHLON_FTP_PASSWORD"), ftpPassword);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_dir.path());
        p.start(QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon-cli"), QStringList{QStringLiteral("--home"), home()} + args);
        CliRun r;
        if (!p.waitForFinished(120000))
            p.kill();
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // A new project named `name` whose FTP account is `fields` (FIELD=value)
    // and whose FTP password is `password`, given as a user gives it: through
    // the environment, never on the command line.
    void makeProject(const QString& name, const QStringList& fields, const QString& password)
    {
        const CliRun made = run({QStringLiteral("project"), QStringLiteral("new"), name, QStringLiteral("--url"),
                                 QStringLiteral("http://127.0.0.1/")});
        ASSERT_EQ(made.code, 0) << made.err.toStdString();
        const CliRun set = run(QStringList{QStringLiteral("project"), QStringLiteral("set"), name} + fields);
        ASSERT_EQ(set.code, 0) << set.err.toStdString();
        m_password = password;
        const CliRun given =
            run({QStringLiteral("project"), QStringLiteral("set"), name, QStringLiteral("ftp-password")});
        m_password.clear();
        ASSERT_EQ(given.code, 0) << given.err.toStdString();
    }

    QString home() const { return m_dir.filePath(QStringLiteral("home")); }

    QTemporaryDir m_dir;
    QString m_password;
};

} // namespace ftptest
