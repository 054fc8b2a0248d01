// The keyword density analyzer from its page, in the program's own loop: one
// local page, then the same page against a competitor's by URL, each saved.

#include "analysis/ui/frame_analiz_main.h"
#include "flows/tool_flow.h"
#include "support/http_peer.h"

#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Each test gets a local page on disk and a rival page served over HTTP, then opens the Garden
// project at start; the project is created through the command line before the program opens it.
class AnalyzeFlow : public ToolFlow {
protected:
    void SetUp() override
    {
        ToolFlow::SetUp();
        // The handler is registered before start() so the peer can answer the rival's address from
        // the first request.
        peer.server().Get("/rival.htm", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><head><title>Rival Rakes</title></head><body>rakes rakes rakes shop</body></html>",
                            "text/html");
        });
        peer.start();
        // The rival's address is read from the peer only after it has started.
        rival = QString::fromStdString(peer.url("/rival.htm"));
        page = scratch(QStringLiteral("site")) + QStringLiteral("/garden.htm");
        writeFile(page, "<html><head><title>Garden Tools</title>\n"
                        "<meta name=\"keywords\" content=\"garden,tools\"></head>\n"
                        "<body><p>Garden tools for the garden. Tools, tools!</p></body></html>\n");
        cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Garden"), QStringLiteral("--url"),
             QStringLiteral("http://127.0.0.1:9/")});
        openAtStart(projectId("Garden"));
    }

    // Null while the analyzer page is not shown; the "analyzer page open" step checks for exactly
    // that.
    static TAnalyzerPage* analyzer() { return shownPage<TAnalyzerPage>(TfmSpider::Tool::Analyzer); }

    // Types an address into the page's field and picks URL or local file.
    static void enter(const char* field, const char* kindButton, const QString& address)
    {
        // The field is cleared first so the typed address replaces whatever it held; the radio
        // button is ticked after typing to choose how the address is read.
        auto* edit = named<QLineEdit>(analyzer(), field);
        edit->clear();
        QTest::keyClicks(edit, address);
        tick(named(analyzer(), kindButton));
    }

    // The Analyze button belongs to the spider's panel, not to the analyzer page.
    static void pressAnalyze() { click(named(spider()->panel(), "btTitAnalyze")); }

    // True only when the results tab is current, its view matches compare and the first label is
    // visible; the compare flag keeps the comparison step from passing on the single run's
    // results.
    static bool resultsShown(bool compare)
    {
        TAnalyzerPage* p = analyzer();
        return p && p->tabs()->currentWidget() == p->results() && p->results()->compareView() == compare &&
               p->results()->label(0)->isVisible();
    }

    // A fixture member, so the server outlives SetUp and answers during the whole run.
    HttpPeer peer;
    QString rival, page;
};

TEST_F(AnalyzeFlow, SingleAndCompareRunsFromThePageAndTheirSavedReports)
{
    const QString single = scratch(QStringLiteral("out")) + QStringLiteral("/single.txt");
    const QString first = scratch(QStringLiteral("out")) + QStringLiteral("/first.txt");
    const QString second = scratch(QStringLiteral("out")) + QStringLiteral("/second.txt");
    // The steps are only registered here; runProgram(flow) below runs them, so the order of
    // registration is the order of the run.
    WindowFlow flow;
    flow.step(QStringLiteral("main window shown"), [] { return mainWindow() && mainWindow()->isVisible(); },
              [] { clickMenu(QStringLiteral("menuTools"), QStringLiteral("Keyword density analyzer")); });
    flow.step(QStringLiteral("analyzer page open"), [] { return analyzer() != nullptr; }, [this] {
        enter("edAnalyzeURL", "rbLocalAnalyze", page);
        pressAnalyze();
    });
    flow.step(QStringLiteral("single results shown"), [] { return resultsShown(false); },
              [] { click(named(analyzer()->results(), "buttonSaveResults")); });
    answerFileDialog(flow, QStringLiteral("single report"), single);
    flow.step(QStringLiteral("single report saved"), [single] { return QFile::exists(single); }, [this] {
        // Back to the first tab, where the compare field is; the local address typed earlier
        // stays, so the comparison runs the local page against the rival.
        analyzer()->tabs()->setCurrentIndex(0);
        enter("edCompare", "rbURLOpt", rival);
        pressAnalyze();
    });
    flow.step(QStringLiteral("compare results shown"), [] { return resultsShown(true); }, [] {
        screenshot(mainWindow(), "flow_analyzer_compare");
        click(named(analyzer()->results(), "buttonSaveResults"));
    });
    // Saving a comparison asks for two files, the first page's report and then the second's, so
    // these answers must stay in this order.
    answerFileDialog(flow, QStringLiteral("first page"), first);
    answerFileDialog(flow, QStringLiteral("second page"), second);
    flow.step(QStringLiteral("both reports saved"), [first, second] { return QFile::exists(first) && QFile::exists(second); });
    exitProgram(flow);

    // ASSERT rather than EXPECT, so no report is read when the run failed.
    ASSERT_TRUE(runProgram(flow));
    // "garden" in title, keywords and twice in the body; "tools" once more; the
    // rival's title and body say "rakes" four times ("shop" is a stop word).
    const QByteArray one = readFile(single);
    EXPECT_TRUE(one.startsWith("Report for " + page.toUtf8())) << one.toStdString();
    // The counts fit 5 and 4 out of 9 (55.56 %, 44.44 %) and out of 11 (45.45 %, 36.36 %); lines
    // end in CRLF.
    EXPECT_TRUE(one.contains("tools          5      55.56 %   45.45 %\r\ngarden         4      44.44 %   36.36 %\r\n")) << one.toStdString();
    EXPECT_TRUE(one.contains("Title:\r\nGarden Tools\r\n"));
    // The comparison's first report starts with the same header line as the single report, since
    // both are about the same local page.
    EXPECT_EQ(readFile(first).left(one.indexOf('\r')), one.left(one.indexOf('\r')));
    const QByteArray two = readFile(second);
    EXPECT_TRUE(two.startsWith("Report for " + rival.toUtf8())) << two.toStdString();
    // Four of four gives 100.00 %, four of six gives 66.67 %.
    EXPECT_TRUE(two.contains("rakes          4      100.00 %  66.67 %\r\n")) << two.toStdString();
    EXPECT_TRUE(two.contains("Title:\r\nRival Rakes\r\n"));
}

} // namespace
