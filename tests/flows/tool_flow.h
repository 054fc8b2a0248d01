#pragma once

// What the tool flows share beyond ProgramFlow: the tool pages of the main
// window, the toolkit's own file dialogs answered by typing a path, table
// fields changed in place, files read back, and a screenshot per flow.

#include "app/ui/fm_spider.h"
#include "flows/program_flow.h"
#include "peers/ftp_server_peer.h"

#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>

class ToolFlow : public ProgramFlow {
protected:
    static TfmSpider* spider() { return qobject_cast<TfmSpider*>(mainWindow()); }

    // The page of a tool when it is the one on screen.
    template <typename Page> static Page* shownPage(TfmSpider::Tool tool)
    {
        TfmSpider* w = spider();
        auto* page = w ? qobject_cast<Page*>(w->page(tool)) : nullptr;
        return page && page->isVisible() ? page : nullptr;
    }

    template <typename T = QAbstractButton> static T* named(QWidget* in, const char* name)
    {
        return in ? in->findChild<T*>(QLatin1String(name)) : nullptr;
    }

    // Clicks a check box or radio button on its mark: the middle of a wide one
    // is outside the part that takes clicks.
    static void tick(QAbstractButton* button)
    {
        if (button)
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // A step that waits for the toolkit's file dialog and types the path into
    // it, as a user does; an empty path cancels the dialog.
    static void answerFileDialog(WindowFlow& flow, const QString& what, const QString& path)
    {
        flow.step(
            QStringLiteral("file dialog \"%1\" answered").arg(what), [] { return WindowFlow::visible<QFileDialog>() != nullptr; },
            [path] {
                QFileDialog* dialog = WindowFlow::visible<QFileDialog>();
                if (path.isEmpty()) {
                    dialog->reject();
                    return;
                }
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!name) {
                    dialog->selectFile(path);
                    static_cast<QDialog*>(dialog)->accept();
                    return;
                }
                name->clear();
                QTest::keyClicks(name, path);
                QTest::keyClick(name, Qt::Key_Return);
            });
    }

    // Rows of a table of the home; a missing file fails the test instead of
    // the table engine asking about it in a message box nobody answers.
    std::vector<Row> rowsOf(const QString& relative)
    {
        if (!QFile::exists(home + relative)) {
            ADD_FAILURE() << "no table " << relative.toStdString();
            return {};
        }
        return tableRows(relative);
    }
    // A table of a project's own folder.
    static QString projectTable(const char* project, const char* table)
    {
        return QStringLiteral("db/projects/proj_%1/%2").arg(QString::fromLatin1(project).toLower(), QLatin1String(table));
    }

    // A pyftpdlib server with an empty "www" folder, and a new project `name`
    // (`newArgs` go to project new after its site) whose FTP account is that
    // server's, its password kept in the table as the settings page keeps it;
    // the program opens the project at start.
    void openProjectOnFtpServer(const QString& name, const QStringList& newArgs, const QString& ftpPath)
    {
        server = scratch(QStringLiteral("server"));
        QDir().mkpath(server + QStringLiteral("/www"));
        ftp = std::make_unique<FtpServerPeer>(server);
        cli(QStringList{QStringLiteral("project"), QStringLiteral("new"), name, QStringLiteral("--url"),
                        QStringLiteral("http://127.0.0.1:9/")} +
            newArgs);
        cli({QStringLiteral("project"), QStringLiteral("set"), name, QStringLiteral("FTPUrl=127.0.0.1"),
             QStringLiteral("FTPPORT=%1").arg(ftp->port()), QStringLiteral("FTPPath=") + ftpPath,
             QStringLiteral("FtpUser=") + ftp->user(),
             // pyftpdlib speaks plain FTP: the user let TLS go for this server.
             QStringLiteral("FTPTLS=0")});
        const std::string stored = name.toStdString();
        setFields(QStringLiteral("db/project.pdb"), [stored](const Row& row) { return row.at("Name") == stored; },
                  {{"FTPPasswd", ftp->password().toStdString()}});
        openAtStart(projectId(stored.c_str()));
    }

    QString server;  // what the FTP server serves
    std::unique_ptr<FtpServerPeer> ftp;

    // Sets fields of the rows of a table file that match.
    void setFields(const QString& relative, const std::function<bool(const Row&)>& match, const Row& fields)
    {
        TMyTable table;
        ASSERT_TRUE(table.LoadFromFile((home + relative).toStdString())) << relative.toStdString();
        const TMetaRecord& meta = table.MetaRecord();
        for (int i = 0; i < table.RecordCount(); ++i) {
            Row row;
            for (int f = 0; f < meta.FieldCount(); ++f)
                row[meta.FieldName(f)] = std::string(table.Records(i)->Value(f));
            if (!match(row))
                continue;
            table.MoveTo(i);
            table.Edit();
            for (const auto& [field, value] : fields)
                table.FieldByName(field)->SetAsString(value);
            table.Post();
        }
        ASSERT_TRUE(table.SaveToFile((home + relative).toStdString()));
    }
    static bool anyRow(const Row&) { return true; }

    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }

    // Saves what a window shows now under build/screenshots/.
    static void screenshot(QWidget* window, const char* name)
    {
        if (!window)
            return;
        const QString dir = QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots/");
        QDir().mkpath(dir);
        window->grab().save(dir + QLatin1String(name) + QStringLiteral(".png"));
    }

    // A private folder beside the home for what the flow reads and writes.
    QString scratch(const QString& name) const
    {
        const QString path = QDir::cleanPath(home + QStringLiteral("../") + name);
        QDir().mkpath(path);
        return path;
    }
};
