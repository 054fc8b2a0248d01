#include "peers/hostile_http_peer.h"
#include "platform/http.h"
#include "support/http_limits.h"
#include "support/http_peer.h"
#include "support/http_proxy_peer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

struct Seen {
    std::string method, path, version, body, query;
    httplib::Headers headers;
};

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& s = m_peer.server();
        auto record = [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(m_mutex);
                m_seen = {req.method, req.path, req.version, req.body, req.get_param_value("q"), req.headers};
                ++m_requests;
            }
            res.set_header("X-Reply", "yes");
            res.set_content("answer:" + req.body, "text/plain");
        };
        s.Get("/echo.*", record);
        s.Post("/echo.*", record);
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "/target?x=1");
            res.set_content("moved body", "text/html");
        });
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "/loop");
        });
        s.Get("/target", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("target " + req.get_param_value("x"), "text/plain");
        });
        s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            ++m_requests;
            m_peer.stall();
            res.set_content("late", "text/plain");
        });
        // Sends a first piece of the body, then stops talking.
        s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
                if (offset == 0)
                    return sink.write("first part", 10);
                m_peer.stall();
                sink.done();
                return true;
            });
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(1 << 20, 'x'), "text/plain");
        });
        m_peer.start();
    }

    Http::Request request(const std::string& path)
    {
        Http::Request r;
        r.url = m_peer.url(path);
        r.timeoutMs = 20000;
        return r;
    }

    Seen seen()
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

    HttpPeer m_peer;
    Http m_http;
    std::mutex m_mutex;
    Seen m_seen;
    std::atomic<int> m_requests{0};
};

TEST_F(HttpTest, GetAndPostCarryHeadersAndBody)
{
    struct Case {
        std::string method, path, body, wantPath, wantQuery;
    };
    const Case cases[] = {
        {"GET", "/echo?q=seo%2C+web", "", "/echo", "seo, web"},
        {"POST", "/echo", "a=1&b=two+words", "/echo", ""},
        {"POST", "/echo", "", "/echo", ""},
        // A link with a space is sent escaped, as a browser would.
        {"GET", "/echo page.html?q=x", "", "/echo page.html", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + " " + c.path);
        Http::Request r = request(c.path);
        r.method = c.method;
        r.body = c.body;
        r.headers = {{"Referer", "http://engine.example/add.html"},
                     {"User-Agent", "Mozilla/3.0 (compatible)"},
                     {"Content-Type", "application/x-www-form-urlencoded"},
                     {"X-Value", "one\r\nX-Injected: two"}};
        std::vector<Http::Stage> stages;
        const Http::Response res = m_http.perform(r, nullptr, [&](Http::Stage s) { stages.push_back(s); });
        ASSERT_TRUE(res.completed()) << res.error;
        EXPECT_EQ(res.status, 200);
        EXPECT_EQ(res.body, "answer:" + c.body);
        EXPECT_EQ(res.header("x-reply"), "yes");
        EXPECT_TRUE(res.location.empty());
        EXPECT_FALSE(res.aborted || res.timedOut || res.stoppedEarly);
        ASSERT_FALSE(stages.empty());
        EXPECT_EQ(stages.front(), Http::Stage::Resolving);
        EXPECT_EQ(stages.back(), Http::Stage::Receiving);
        EXPECT_TRUE(std::is_sorted(stages.begin(), stages.end()));

        const Seen s = seen();
        EXPECT_EQ(s.method, c.method);
        EXPECT_EQ(s.path, c.wantPath);
        EXPECT_EQ(s.query, c.wantQuery);
        EXPECT_EQ(s.body, c.body);
        EXPECT_EQ(s.version, "HTTP/1.1");
        auto header = [&](const char* name) {
            auto it = s.headers.find(name);
            return it == s.headers.end() ? std::string("<none>") : it->second;
        };
        EXPECT_EQ(header("Referer"), "http://engine.example/add.html");
        EXPECT_EQ(header("User-Agent"), "Mozilla/3.0 (compatible)");
        EXPECT_EQ(header("X-Value"), "oneX-Injected: two");
        EXPECT_EQ(header("X-Injected"), "<none>");
        if (c.method == "POST") {
            EXPECT_EQ(header("Content-Length"), std::to_string(c.body.size()));
        }
    }
}

TEST_F(HttpTest, Http10RequestLine)
{
    Http::Request r = request("/echo");
    r.version = Http::Version::Http10;
    const Http::Response res = m_http.perform(r);
    ASSERT_TRUE(res.completed()) << res.error;
    EXPECT_EQ(seen().version, "HTTP/1.0");
}

TEST_F(HttpTest, RedirectPolicy)
{
    // Not followed: the 302 itself, its relative Location as sent, its body.
    Http::Response res = m_http.perform(request("/moved"));
    ASSERT_TRUE(res.completed()) << res.error;
    EXPECT_EQ(res.status, 302);
    EXPECT_EQ(res.location, "/target?x=1");
    EXPECT_EQ(res.body, "moved body");

    Http::Request follow = request("/moved");
    follow.maxRedirects = 3;
    res = m_http.perform(follow);
    ASSERT_TRUE(res.completed()) << res.error;
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(res.body, "target 1");
    EXPECT_TRUE(res.location.empty()); // headers are the last answer's
    EXPECT_EQ(res.effectiveUrl, m_peer.url("/target?x=1"));

    Http::Request loop = request("/loop");
    loop.maxRedirects = 2;
    res = m_http.perform(loop);
    EXPECT_EQ(res.curlCode, CURLE_TOO_MANY_REDIRECTS);
    EXPECT_FALSE(res.error.empty());
}

TEST_F(HttpTest, AbortFromAnotherThreadEndsAWaitingRequest)
{
    Http::Abort abort;
    const auto started = std::chrono::steady_clock::now();
    std::thread main([&] {
        while (m_requests.load() == 0)
            std::this_thread::sleep_for(5ms);
        abort.abort();
    });
    Http::Request r = request("/stall");
    r.timeoutMs = 0; // only the abort can end it before the peer's 20 s stall
    const Http::Response res = m_http.perform(r, &abort);
    main.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    EXPECT_TRUE(res.aborted);
    EXPECT_FALSE(res.completed());
    EXPECT_EQ(res.curlCode, CURLE_ABORTED_BY_CALLBACK);
    EXPECT_EQ(res.status, 0);

    // Still aborted: the next request does not go out until reset().
    const int before = m_requests.load();
    EXPECT_TRUE(m_http.perform(request("/echo"), &abort).aborted);
    EXPECT_EQ(m_requests.load(), before);
    abort.reset();
    EXPECT_EQ(m_http.perform(request("/echo"), &abort).status, 200);
}

TEST_F(HttpTest, AbortWhileReadingKeepsWhatArrived)
{
    Http::Abort abort;
    std::atomic<bool> gotData{false};
    std::thread main([&] {
        while (!gotData.load())
            std::this_thread::sleep_for(5ms);
        std::this_thread::sleep_for(200ms); // let the first piece land
        abort.abort();
    });
    Http::Request r = request("/trickle");
    r.timeoutMs = 0;
    const Http::Response res =
        m_http.perform(r, &abort, [&](Http::Stage s) { gotData = gotData || s == Http::Stage::Receiving; });
    main.join();
    EXPECT_TRUE(res.aborted);
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(res.body, "first part");
}

TEST_F(HttpTest, TimeOutEndsAStalledRequest)
{
    Http::Request r = request("/stall");
    r.timeoutMs = 300;
    const Http::Response res = m_http.perform(r);
    EXPECT_TRUE(res.timedOut);
    EXPECT_EQ(res.curlCode, CURLE_OPERATION_TIMEDOUT);
    EXPECT_FALSE(res.aborted);
    EXPECT_EQ(res.status, 0);
}

TEST_F(HttpTest, QuickModeStopsAfterTheFirstBytes)
{
    Http::Request r = request("/big");
    r.abortAfterBytes = 10;
    r.receiveBufferSize = 200;
    const Http::Response res = m_http.perform(r);
    EXPECT_TRUE(res.completed()) << res.error;
    EXPECT_TRUE(res.stoppedEarly);
    EXPECT_EQ(res.status, 200);
    EXPECT_GE(res.body.size(), 10u);
    EXPECT_LT(res.body.size(), std::size_t{1} << 20);

    // The handle is usable for a full request afterwards.
    const Http::Response full = m_http.perform(request("/big"));
    EXPECT_EQ(full.body.size(), std::size_t{1} << 20);
    EXPECT_FALSE(full.stoppedEarly);
}

TEST_F(HttpTest, ForwardProxyWithBasicAuthentication)
{
    HttpProxyPeer proxy("user", "s3cret:x");
    struct Case {
        std::string user, password;
        long status;
    };
    const Case cases[] = {{"user", "s3cret:x", 200}, {"user", "wrong", 407}, {"", "", 407}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user + "/" + c.password);
        Http::Request r = request("/echo?q=via");
        r.method = "POST";
        r.body = "k=v";
        r.proxyHost = "127.0.0.1";
        r.proxyPort = proxy.port();
        r.proxyUser = c.user;
        r.proxyPassword = c.password;
        const Http::Response res = m_http.perform(r);
        ASSERT_TRUE(res.completed()) << res.error;
        EXPECT_EQ(res.status, c.status);
        if (c.status == 200) {
            EXPECT_EQ(res.body, "answer:k=v");
            EXPECT_EQ(seen().query, "via");
        }
    }
    EXPECT_EQ(proxy.forwarded(), 1);
    EXPECT_EQ(proxy.refused(), 2);
}

TEST(HttpErrors, UnreachablePortAndRefusedScheme)
{
    // A port that was just free: nothing listens there.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);

    Http http;
    Http::Request r;
    r.url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    r.timeoutMs = 5000;
    Http::Response res = http.perform(r);
    EXPECT_EQ(res.curlCode, CURLE_COULDNT_CONNECT);
    EXPECT_FALSE(res.error.empty());
    EXPECT_EQ(res.status, 0);
    EXPECT_FALSE(res.aborted || res.timedOut);

    // Addresses from tables and pages never read local files.
    r.url = "file:///etc/hostname";
    res = http.perform(r);
    EXPECT_EQ(res.curlCode, CURLE_UNSUPPORTED_PROTOCOL);
    EXPECT_TRUE(res.body.empty());
}

} // namespace

namespace {

using namespace std::chrono_literals;
using Act = HostileHttpPeer::Act;

// Every kind of request ends within its bounds, whatever the server does, and
// a cut answer never comes back as content.
TEST(HttpLimits, HostilePeersAreCutOffByNamedBounds)
{
    ScopedHttpLimits bounds(64 * 1024, 300, 1500);
    HostileHttpPeer peer;
    const std::string page = "<html><a href=\"/next\">next</a></html>";
    peer.on("/endless", Act::EndlessBody, page);
    peer.on("/huge", Act::HugeDeclared);
    peer.on("/trickle-status", Act::TrickleStatus, page);
    peer.on("/trickle-body", Act::TrickleBody, page);
    peer.on("/overlong", Act::Overlong, page);
    peer.start();

    struct Case {
        std::string path;
        Http::Kind kind;
        Http::Limit limit;
        std::string error;
    };
    const Case cases[] = {
        {"/endless", Http::Kind::Page, Http::Limit::Body, "Page larger than the 65536 bytes limit"},
        {"/endless", Http::Kind::Answer, Http::Limit::Body, "Answer larger than the 65536 bytes limit"},
        {"/huge", Http::Kind::Download, Http::Limit::Body, "Download larger than the 65536 bytes limit"},
        {"/trickle-status", Http::Kind::Page, Http::Limit::LowSpeed, "Time-out: less than 64 bytes in 0.3 s"},
        {"/trickle-body", Http::Kind::Answer, Http::Limit::LowSpeed, "Time-out: less than 64 bytes in 0.3 s"},
        // More body than declared: the declared part is the answer, the rest is never read as content.
        {"/overlong", Http::Kind::Page, Http::Limit::None, ""},
    };
    Http http;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const long long sentBefore = peer.bodyBytesSent();
        Http::Request r;
        r.url = peer.url(c.path);
        r.kind = c.kind;
        const auto started = std::chrono::steady_clock::now();
        const Http::Response res = http.perform(r);
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
        EXPECT_EQ(res.limit, c.limit);
        EXPECT_EQ(res.error, c.error);
        if (c.limit == Http::Limit::None) {
            EXPECT_TRUE(res.completed());
            EXPECT_EQ(res.body, page);
        } else {
            EXPECT_FALSE(res.completed());
            EXPECT_TRUE(res.body.empty());
            EXPECT_EQ(res.timedOut, c.limit != Http::Limit::Body);
        }
        // The client stopped reading: the peer could not push more than the
        // cap and what the sockets buffer.
        EXPECT_LT(peer.bodyBytesSent() - sentBefore, 32ll << 20);
    }
}

TEST(HttpLimits, TotalTimeOutAndDeclaredDownloadSize)
{
    // A byte now and then passes the low-speed bound (one byte is enough
    // here) but never finishes the answer.
    ScopedHttpLimits bounds(1 << 20, 300, 800);
    Http::Limits anyByte = Http::limits();
    anyByte.lowSpeedBytes = 1;
    Http::setLimits(anyByte);
    HostileHttpPeer peer(5ms);
    peer.on("/slow", Act::TrickleBody);
    peer.on("/file.zip", Act::Page, std::string(5000, 'z'), "application/zip");
    peer.start();
    Http http;
    Http::Request r;
    r.url = peer.url("/slow");
    const auto started = std::chrono::steady_clock::now();
    Http::Response res = http.perform(r);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(res.limit, Http::Limit::Total);
    EXPECT_EQ(res.error, "Time-out: no complete answer in 0.8 s");
    EXPECT_GE(took, 700ms);
    EXPECT_LT(took, 3s);
    EXPECT_TRUE(res.body.empty());

    // A caller may narrow the total time-out, never widen it.
    r.timeoutMs = 60000;
    EXPECT_EQ(http.perform(r).limit, Http::Limit::Total);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);

    struct Case {
        std::size_t declared;
        Http::Limit limit;
    };
    for (const Case c : {Case{5000, Http::Limit::None}, Case{4999, Http::Limit::Body}, Case{0, Http::Limit::None}}) {
        SCOPED_TRACE(c.declared);
        Http::Request d;
        d.url = peer.url("/file.zip");
        d.kind = Http::Kind::Download;
        d.declaredBytes = c.declared;
        const Http::Response got = http.perform(d);
        EXPECT_EQ(got.limit, c.limit);
        EXPECT_EQ(got.body.size(), c.limit == Http::Limit::None ? 5000u : 0u);
        if (c.limit == Http::Limit::Body) {
            EXPECT_EQ(got.error, "Download larger than its declared 4999 bytes");
        }
    }
}

} // namespace
