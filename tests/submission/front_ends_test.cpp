// One project submitted from the window, from `zephlon submit` and from a
// scheduled task: the same requests reach the peer.
#include "form_run_home.h"
#include "platform/prompt.h"
#include "record_store/project_table.h"
#include "submission/ui/form_submitter_st.h"
#include "submission/ui/frame_submiter.h"
#include "app/url_list.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <mutex>

namespace {

class FrontEnds : public FormRunHome {
protected:
    void SetUp() override
    {
        FormRunHome::SetUp();
        TFrameSubmiter::followUpDelayMs = 1;
        // Added before the first request arrives; the peer is already listening.
        peer.server().Get("/rec", [this](const httplib::Request& req, httplib::Response& res) {
            record("GET " + req.get_param_value("u"));
            res.set_content("Thanks", "text/html");
        });
        peer.server().Post("/bulk", [this](const httplib::Request& req, httplib::Response& res) {
            record("POST " + req.body);
            res.status = 202;
        });
    }

    void record(const std::string& request)
    {
        std::lock_guard lock(m_mutex);
        m_seen.push_back(request);
    }

    // What reached the peer since the last call, in a stable order.
    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> out = std::move(m_seen);
        m_seen.clear();
        std::sort(out.begin(), out.end());
        return out;
    }

    int cli(const QStringList& args, QString* err = nullptr) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), Paths::home() + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Paths::home() + QStringLiteral("/config"));
        env.insert(QStringLiteral("ZEPHLON_DATA_DIR"), QStringLiteral(ZEPHLON_BINARY_DIR "/data"));
        env.remove(QStringLiteral("ZEPHLON_HOME"));
        env.remove(QStringLiteral("DISPLAY"));
        QDir().mkpath(Paths::home() + QStringLiteral("/tmp"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon-cli"), QStringList{QStringLiteral("--home"), Paths::home()} + args);
        if (!process.waitForFinished(60000))
            process.kill();
        if (err)
            *err = QString::fromUtf8(process.readAllStandardError() + process.readAllStandardOutput());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    std::mutex m_mutex;
    std::vector<std::string> m_seen;
};

TEST_F(FrontEnds, TheWindowTheCommandLineAndTheSchedulerSendTheSameRequests)
{
    const int id = makeProject(QStringLiteral("Site"));
    ASSERT_NE(OpenProject(QString::number(id)), QStringLiteral("-1"));
    for (const auto& [field, value] : std::vector<std::pair<const char*, std::string>>{
             {"JunkEmail", "junk@example.com"}, {"DEF_CAT_ID", "1"}, {"URL", "http://s.test/"}}) {
        Data->Project->Edit();
        Data->Project->FieldByName(field)->SetAsString(value);
        Data->Project->Post();
    }
    // Two assigned engines of the project's class, one per recipe form, and one left out.
    appendRow(*Data->Class, {{"CLASS_ID", "1"}, {"NAME", "USA engines"}});
    appendRow(*Data->CAssign, {{"CLASS_ID", "1"}});
    appendRow(*Data->Engine, {{"ENGINE_ID", "get"}, {"SUBMITURL", peer.url("/rec")}, {"PARAMS", "u=$url"},
                              {"METHOD", "GET"}, {"SUCCESS", "Thanks"}, {"REALCOUNT", "1"}, {"CLASS_ID", "1"}});
    appendRow(*Data->Engine, {{"ENGINE_ID", "bulk"}, {"SUBMITURL", peer.url("/bulk")},
                              {"PARAMS", R"({"host":$host,"urlList":$urllist})"}, {"METHOD", "JSON"},
                              {"SUCCESS", "HTTP:200,202"}, {"REALCOUNT", "1"}, {"CLASS_ID", "1"}});
    appendRow(*Data->Engine, {{"ENGINE_ID", "unused"}, {"SUBMITURL", peer.url("/rec")}, {"PARAMS", "u=never"},
                              {"METHOD", "GET"}, {"SUCCESS", "Thanks"}, {"REALCOUNT", "1"}, {"CLASS_ID", "1"}});
    ASSERT_TRUE(Data->Engine->SaveToFile(dbFile("engine.pdb")));
    appendRow(*Data->EAssign, {{"ENGINE_ID", "get"}});
    appendRow(*Data->EAssign, {{"ENGINE_ID", "bulk"}});
    // Two of three URLs checked.
    appendRow(*Data->Links, {{"Url", "http://s.test/a"}, {"Selected", "true"}});
    appendRow(*Data->Links, {{"Url", "http://s.test/b"}, {"Selected", "false"}});
    appendRow(*Data->Links, {{"Url", "http://s.test/c"}, {"Selected", "true"}});
    ASSERT_NE(SaveProject(), QStringLiteral("-1"));

    const std::vector<std::string> expected = {
        R"(GET http://s.test/a)", R"(GET http://s.test/c)",
        R"(POST {"host":"s.test","urlList":["http://s.test/a","http://s.test/c"]})"};

    // The window: the submission page over the project's URLs.
    UrlList list;
    for (int i = 0; i < Data->Links->RecordCount(); ++i) {
        TMyRecord* row = Data->Links->Records(i);
        list.append({QByteArray::fromStdString(row->FieldByName("Url")->AsString()), row->FieldByName("Link_ID")->AsInteger(),
                     row->FieldByName("Selected")->AsBoolean(), 0});
    }
    {
        TFrameSubmiter page(&list);
        page.ShowProject();
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* run = qobject_cast<TFormSubmiters*>(modal)) {
                if (run->completed())
                    run->doneButton()->click();
            } else if (auto* st = qobject_cast<TFormSubmitterSt*>(modal)) {
                st->close();
            }
        });
        driver.start(10);
        Prompt::queueAnswer(Prompt::No);
        page.ButtonSubmitClick();
    }
    EXPECT_EQ(take(), expected) << "window";
    ASSERT_NE(SaveProject(), QStringLiteral("-1"));

    QString err;
    EXPECT_EQ(cli({QStringLiteral("submit"), QStringLiteral("Site")}, &err), 0) << err.toStdString();
    EXPECT_EQ(take(), expected) << "zephlon submit";

    ASSERT_EQ(cli({QStringLiteral("tasks"), QStringLiteral("add"), QStringLiteral("Site"), QStringLiteral("--at"),
                   QStringLiteral("2020-01-06 03:00")},
                  &err),
              0)
        << err.toStdString();
    EXPECT_EQ(cli({QStringLiteral("scheduler"), QStringLiteral("--once")}, &err), 0) << err.toStdString();
    EXPECT_EQ(take(), expected) << "scheduled task: " << err.toStdString();
}

} // namespace
