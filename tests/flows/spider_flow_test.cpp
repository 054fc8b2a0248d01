// The spider from its page, as a user does it, in the program's own loop.

#include "flows/program_flow.h"
#include "support/http_peer.h"

#include <QMenu>
#include <set>

namespace {

class SpiderFlow : public ProgramFlow {
protected:
    void SetUp() override
    {
        ProgramFlow::SetUp();
        auto page = [](const std::string& body) {
            return [body](const httplib::Request&, httplib::Response& res) {
                res.set_content("<html><head><title>t</title></head><body>" + body + "</body></html>", "text/html");
            };
        };
        peer.server().Get("/", page("<a href=\"a.html\">a</a> <a href=\"b.html\">b</a>"));
        peer.server().Get("/a.html", page("<a href=\"c.html\">c</a>"));
        peer.server().Get("/b.html", page("<a href=\"/\">home</a>"));
        peer.server().Get("/c.html", page("end"));
        peer.start();
        site = QString::fromStdString(peer.url("/"));
        cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Site"), QStringLiteral("--url"), site});
        openAtStart(projectId("Site"));
    }

    HttpPeer peer;
    QString site;
};

TEST_F(SpiderFlow, CrawlFromTheSpiderPageKeepsTheSitesPagesInTheProject)
{
    WindowFlow flow;
    flow.step(QStringLiteral("main window shown"), [] { return mainWindow() && mainWindow()->isVisible(); },
              [] { clickMenu(QStringLiteral("menuTools"), QStringLiteral("Spider")); });
    flow.step(
        QStringLiteral("spider page open"),
        [] {
            QWidget* page = mainWindow()->findChild<QWidget*>(QStringLiteral("TFrameSpiderSubmiter"));
            return page && page->isVisible();
        },
        [] {
            QWidget* page = mainWindow()->findChild<QWidget*>(QStringLiteral("TFrameSpiderSubmiter"));
            click(page->findChild<QAbstractButton*>(QStringLiteral("btSpider")));
        });
    answerBox(flow, QStringLiteral("Spidering complete."), QStringLiteral("OK"));
    exitProgram(flow);

    ASSERT_TRUE(runProgram(flow));
    std::set<std::string> urls;
    for (const Row& row : tableRows(QStringLiteral("db/projects/proj_site/links.pdb")))
        urls.insert(row.at("Url"));
    const std::string base = site.toStdString();
    EXPECT_EQ(urls, (std::set<std::string>{base, base + "a.html", base + "b.html", base + "c.html"}));
}

} // namespace
