#pragma once

// The whole program in a test: a fresh home prepared with the command-line
// program as a user would, the program's own start-up (StartUp::prepare), its
// message loop and close sequence (StartUp::run), real message boxes, and a
// WindowFlow that drives the windows with mouse and keyboard events.

#include "app/ui/fm_spider.h"
#include "app/ui/start_up.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/registry.h"
#include "record_store/my_table.h"
#include "support/window_flow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

class ProgramFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        home = m_root.path() + QStringLiteral("/home/");
        qputenv("ZEPHLON_HOME", home.toUtf8());
        Registry::useFile(m_root.path() + QStringLiteral("/settings.ini"));
        for (const char* key : {"RunDialer", "RunTips", "RunNews", "ShowStartUpWizardAgain"})
            Registry::setValue(QLatin1String(key), QStringLiteral("0"));
        // The program's own boxes, answered by the flow like a user would.
        Prompt::installMessageBoxes();
    }

    void TearDown() override
    {
        Registry::useFile({});
        qunsetenv("ZEPHLON_HOME");
    }

    // Runs the command-line program on the home; fails the test unless it ends with 0.
    QString cli(const QStringList& args, const QByteArray& input = {})
    {
        QProcess p;
        p.setProgram(QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon-cli"));
        p.setArguments(QStringList{QStringLiteral("--home"), home} + args);
        p.start();
        if (!input.isEmpty())
            p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(60000);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_EQ(p.exitCode(), 0) << args.join(QLatin1Char(' ')).toStdString() << "\n"
                                   << p.readAllStandardError().toStdString();
        return out;
    }

    using Row = std::map<std::string, std::string>;

    // Rows of a table file of the home, every field as text.
    std::vector<Row> tableRows(const QString& relative)
    {
        TMyTable table;
        std::vector<Row> rows;
        const QString path = home + relative;
        if (!QFileInfo(path).isFile()) {
            ADD_FAILURE() << "no table " << path.toStdString() << "; beside it: "
                          << QDir(QFileInfo(path).path()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
            return rows;
        }
        if (!table.LoadFromFile(path.toStdString()))
            return rows;
        const TMetaRecord& meta = table.MetaRecord();
        for (int i = 0; i < table.RecordCount(); ++i) {
            Row row;
            for (int f = 0; f < meta.FieldCount(); ++f)
                row[meta.FieldName(f)] = std::string(table.Records(i)->Value(f));
            rows.push_back(row);
        }
        return rows;
    }

    // Rewrites a table file of the home: keep(row) false drops a row, extra rows are appended.
    void rewriteTable(const QString& relative, const std::function<bool(const Row&)>& keep, const std::vector<Row>& extra)
    {
        TMyTable table;
        ASSERT_TRUE(table.LoadFromFile((home + relative).toStdString())) << relative.toStdString();
        const TMetaRecord& meta = table.MetaRecord();
        for (int i = table.RecordCount() - 1; i >= 0; --i) {
            Row row;
            for (int f = 0; f < meta.FieldCount(); ++f)
                row[meta.FieldName(f)] = std::string(table.Records(i)->Value(f));
            if (!keep(row)) {
                table.MoveTo(i);
                table.Delete();
            }
        }
        for (const Row& row : extra) {
            table.Append();
            for (const auto& [field, value] : row)
                table.FieldByName(field)->SetAsString(value);
            table.Post();
        }
        ASSERT_TRUE(table.SaveToFile((home + relative).toStdString()));
    }

    // The program opens this project at start (the last project used).
    void openAtStart(const std::string& projectId)
    {
        TMyTable system;
        const std::string path = (home + QStringLiteral("db/system.pdb")).toStdString();
        ASSERT_TRUE(system.LoadFromFile(path));
        system.First();
        system.Edit();
        system.FieldByName("LPROJ_ID")->SetAsString(projectId);
        system.Post();
        ASSERT_TRUE(system.SaveToFile(path));
    }

    std::string projectId(const std::string& name)
    {
        for (const Row& row : tableRows(QStringLiteral("db/project.pdb")))
            if (row.at("Name") == name)
                return row.at("PROJ_ID");
        return {};
    }

    // Runs the program: start-up, the flow's steps in its message loop, and its
    // close sequence (the flow ends by closing the main window).
    ::testing::AssertionResult runProgram(WindowFlow& flow)
    {
        StartUp startUp(*qApp);
        if (!startUp.prepare())
            return ::testing::AssertionFailure() << "start-up ended the program";
        main = startUp.mainWindow();
        return flow.run([&] { return startUp.run(); }, true);
    }

    // Steps that close the program through its own Exit item.
    static void exitProgram(WindowFlow& flow)
    {
        flow.step(
            QStringLiteral("Projects > Exit"), [] { return mainWindow() && mainWindow()->isVisible(); },
            [] { clickMenu(QStringLiteral("menuProjects"), QStringLiteral("Exit")); });
    }

    // Opens a menu of the main window and triggers one of its items as the user does.
    static void clickMenu(const QString& menuName, const QString& item)
    {
        QWidget* main = mainWindow();
        auto* menu = main ? main->findChild<QMenu*>(menuName) : nullptr;
        if (!menu) {
            ADD_FAILURE() << "no menu " << menuName.toStdString();
            return;
        }
        for (QAction* a : menu->actions()) {
            QString text = a->text();
            text.remove(QLatin1Char('&'));
            if (text == item && a->isEnabled()) {
                a->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << item.toStdString() << " in " << menuName.toStdString();
    }

    static QWidget* mainWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("fmSpider"))
                return w;
        return nullptr;
    }

    // The visible message box now on screen, if any.
    static QMessageBox* messageBox() { return WindowFlow::visible<QMessageBox>(); }

    // A step that waits for a message box containing text and presses one of its buttons.
    static void answerBox(WindowFlow& flow, const QString& text, const QString& buttonCaption)
    {
        flow.step(
            QStringLiteral("box \"%1\" answered %2").arg(text, buttonCaption),
            [text] {
                QMessageBox* box = messageBox();
                return box && box->text().contains(text);
            },
            [buttonCaption] {
                if (QMessageBox* box = messageBox())
                    if (QAbstractButton* b = WindowFlow::button(box, buttonCaption))
                        QTest::mouseClick(b, Qt::LeftButton);
            });
    }

    static void click(QAbstractButton* button)
    {
        if (!button) {
            ADD_FAILURE() << "a button the flow presses is not there";
            return;
        }
        if (!button->isVisible() || !button->isEnabled())
            ADD_FAILURE() << "button \"" << button->text().toStdString() << "\" is hidden or disabled";
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QString home;
    QWidget* main = nullptr;

private:
    QTemporaryDir m_root;
};
