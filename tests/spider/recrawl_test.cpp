// A re-crawl of a site edited in between: unchanged pages answer 304 and keep
// what the last complete crawl learnt of them, and the audit on disk tells
// what changed. An interrupted crawl leaves the last complete one in place.
#include "../support/http_peer.h"
#include "spider/site_audit.h"
#include "spider/site_changes.h"
#include "spider/spider_project.h"
#include "spider/spider_thread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <atomic>
#include <map>
#include <mutex>

namespace {

// A site whose pages carry an ETag and answer If-None-Match as HTTP says.
class EditableSite {
public:
    EditableSite()
    {
        m_peer.server().Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.path == "/slow.html" && m_stall.load())
                m_peer.stall();
            std::lock_guard lock(m_mutex);
            const auto it = m_pages.find(req.path);
            if (it == m_pages.end()) {
                res.status = 404;
            } else if (req.get_header_value("If-None-Match") == it->second.second) {
                res.status = 304;
                res.set_header("ETag", it->second.second);
            } else {
                res.set_header("ETag", it->second.second);
                res.set_content(it->second.first, "text/html");
            }
            m_served.emplace_back(req.path, res.status < 0 ? 200 : res.status);  // set_content leaves it to the server
        });
        m_peer.start();
        while (!m_peer.server().is_running())
            QThread::msleep(1);
    }

    void put(const std::string& path, const std::string& title, std::initializer_list<const char*> links)
    {
        std::string body = "<html><head><title>" + title + "</title></head><body>";
        for (const char* l : links)
            body += std::string("<a href=\"") + l + "\">x</a>";
        body += "</body></html>";
        std::lock_guard lock(m_mutex);
        m_pages[path] = {body, "\"" + std::to_string(std::hash<std::string>{}(body)) + "\""};
    }
    void remove(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        m_pages.erase(path);
    }
    // Path -> status of each answer since the last call.
    std::map<std::string, int> served()
    {
        std::lock_guard lock(m_mutex);
        std::map<std::string, int> out;
        for (const auto& [path, status] : m_served)
            if (path != "/robots.txt")
                out[path] = status;
        m_served.clear();
        return out;
    }

    HttpPeer m_peer;
    std::atomic<bool> m_stall{false};

private:
    std::mutex m_mutex;
    std::map<std::string, std::pair<std::string, std::string>> m_pages;
    std::vector<std::pair<std::string, int>> m_served;
};

class RecrawlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_project = m_dir.path().toStdString() + "/";
        m_site.put("/", "Home", {"a.html", "b.html", "c.html"});
        m_site.put("/a.html", "A", {});
        m_site.put("/b.html", "B", {"deep.html"});
        m_site.put("/c.html", "C", {});
        m_site.put("/deep.html", "Deep", {});
    }

    // Crawls as the spider page and the verb do; `whileRunning` runs once the crawl has started.
    bool crawl(const std::function<void(TSpiderThread&)>& whileRunning = {}, int* notModified = nullptr,
               int maxLevel = 0)
    {
        TSpiderThread::Settings s;
        s.StartUrl = m_site.m_peer.url("/");
        s.MaxLevel = maxLevel;
        s.Extensions = {"html"};
        UsePreviousCrawl(s, m_project);
        TSpiderThread thread(std::move(s), {});
        QEventLoop loop;
        QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        thread.start();
        if (whileRunning)
            whileRunning(thread);
        loop.exec();
        thread.wait();
        QCoreApplication::processEvents();
        if (notModified)
            *notModified = thread.NotModifiedCount();
        return StoreCrawlAudit(thread, m_project);
    }

    SiteAudit audit(const char* file) const
    {
        SiteAudit a;
        EXPECT_TRUE(a.load(m_project + file));
        return a;
    }
    QByteArray bytes(const char* file) const
    {
        QFile f(QString::fromStdString(m_project + file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::string u(const char* path) const { return m_site.m_peer.url(path); }

    static std::map<std::string, std::string> changesOf(const SiteAudit& base, const SiteAudit& latest)
    {
        std::map<std::string, std::string> out;
        for (const SiteChanges::Change& c : SiteChanges::compare(base, latest))
            out[c.url] = SiteChanges::kindName(c.kind);
        return out;
    }

    QTemporaryDir m_dir;
    std::string m_project;
    EditableSite m_site;
};

TEST_F(RecrawlTest, UnchangedPagesCostA304AndKeepTheirFactsAndLinks)
{
    ASSERT_TRUE(crawl());
    EXPECT_EQ(m_site.served().size(), 5u);
    const SiteAudit first = audit(SiteAudit::kFileName);

    m_site.put("/a.html", "A again", {"d.html"});
    m_site.put("/d.html", "D", {});
    m_site.remove("/c.html");
    int notModified = 0;
    ASSERT_TRUE(crawl({}, &notModified));

    // deep.html is linked only from b.html, which answered 304: its stored links led there.
    EXPECT_EQ(m_site.served(), (std::map<std::string, int>{{"/", 304},
                                                            {"/a.html", 200},
                                                            {"/b.html", 304},
                                                            {"/c.html", 404},
                                                            {"/d.html", 200},
                                                            {"/deep.html", 304}}));
    EXPECT_EQ(notModified, 3);
    const SiteAudit second = audit(SiteAudit::kFileName);
    std::map<std::string, const SiteAudit::Row*> row;
    for (const SiteAudit::Row& r : second.rows)
        row[r.url] = &r;
    ASSERT_TRUE(row.count(u("/b.html")) && row.count(u("/deep.html")));
    EXPECT_EQ(row[u("/b.html")]->status, 200);
    EXPECT_EQ(row[u("/b.html")]->title, "B");
    EXPECT_EQ(row[u("/b.html")]->verdict, "listed");
    EXPECT_EQ(row[u("/b.html")]->hash, first.rows[2].hash);
    EXPECT_FALSE(row[u("/b.html")]->etag.empty());

    EXPECT_EQ(changesOf(audit(SiteChanges::kPreviousCrawlFile), second),
              (std::map<std::string, std::string>{
                  {u("/a.html"), "changed"}, {u("/d.html"), "new"}, {u("/c.html"), "removed"}}));
}

TEST_F(RecrawlTest, AnInterruptedCrawlLeavesTheLastCompleteOneAsTheBase)
{
    ASSERT_TRUE(crawl());
    const QByteArray complete = bytes(SiteAudit::kFileName);
    ASSERT_FALSE(complete.isEmpty());

    m_site.put("/a.html", "A again", {"slow.html", "d.html"});
    m_site.put("/slow.html", "Slow", {});
    m_site.put("/d.html", "D", {});
    m_site.m_stall = true;
    EXPECT_FALSE(crawl([&](TSpiderThread& thread) {
        // Stopped halfway, while slow.html keeps it waiting.
        QTimer::singleShot(300, &thread, [&thread] { thread.Terminate(); });
    }));
    EXPECT_EQ(bytes(SiteAudit::kFileName), complete);

    m_site.m_stall = false;
    m_site.m_peer.release();
    ASSERT_TRUE(crawl());
    EXPECT_EQ(bytes(SiteChanges::kPreviousCrawlFile), complete);
    EXPECT_EQ(changesOf(audit(SiteChanges::kPreviousCrawlFile), audit(SiteAudit::kFileName)),
              (std::map<std::string, std::string>{
                  {u("/a.html"), "changed"}, {u("/slow.html"), "new"}, {u("/d.html"), "new"}}));
}

TEST_F(RecrawlTest, ACrawlStoppedByItsLimitsCallsOnlyPagesItMetRemoved)
{
    ASSERT_TRUE(crawl());
    const SiteAudit complete = audit(SiteAudit::kFileName);
    EXPECT_FALSE(complete.limited);

    // One level: deep.html, linked from b.html, is not met, yet it is still there.
    m_site.remove("/c.html");
    ASSERT_TRUE(crawl({}, nullptr, 1));
    const SiteAudit limited = audit(SiteAudit::kFileName);
    EXPECT_TRUE(limited.limited) << "kept in the table";
    EXPECT_EQ(changesOf(complete, limited), (std::map<std::string, std::string>{{u("/c.html"), "removed"}}));
}

// The base engines last heard of moves only for pages every engine accepted.
TEST(SiteChangesTest, TheBaseMovesOnlyForAcceptedPages)
{
    auto row = [](const char* url, const char* hash, int status = 200, const char* verdict = "listed") {
        SiteAudit::Row r;
        r.url = url;
        r.hash = hash;
        r.status = status;
        r.verdict = verdict;
        return r;
    };
    SiteAudit base, latest;
    base.rows = {row("/same", "1"), row("/edit", "1"), row("/gone", "1"), row("/moved", "1"), row("/down", "1"),
                 row("/failed", "1")};
    latest.rows = {row("/same", "1"),          row("/edit", "2"),
                   row("/gone", "", 410, "client error"), row("/moved", "", 301, "redirect"),
                   row("/down", "", 503, "server error"), row("/failed", "2"), row("/fresh", "3")};
    const auto changes = SiteChanges::compare(base, latest);
    std::map<std::string, std::string> kinds;
    for (const auto& c : changes)
        kinds[c.url] = SiteChanges::kindName(c.kind);
    EXPECT_EQ(kinds, (std::map<std::string, std::string>{
                         {"/edit", "changed"}, {"/failed", "changed"}, {"/fresh", "new"}, {"/gone", "removed"}}));

    const SiteAudit moved = SiteChanges::moveBase(base, latest, changes, {"/edit", "/gone", "/fresh"});
    std::map<std::string, std::string> hashes;
    for (const auto& r : moved.rows)
        hashes[r.url] = r.hash;
    EXPECT_EQ(hashes, (std::map<std::string, std::string>{{"/same", "1"},
                                                          {"/edit", "2"},
                                                          {"/moved", "1"},
                                                          {"/down", "1"},
                                                          {"/failed", "1"},
                                                          {"/fresh", "3"}}));
    kinds.clear();
    for (const auto& c : SiteChanges::compare(moved, latest))
        kinds[c.url] = SiteChanges::kindName(c.kind);
    EXPECT_EQ(kinds, (std::map<std::string, std::string>{{"/failed", "changed"}}));
}

} // namespace
