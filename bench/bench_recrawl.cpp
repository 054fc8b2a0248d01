// A re-crawl of a generated site (100,000 pages by default) of which 1 %
// changed since the first crawl: the first crawl reads every page, the
// re-crawl asks with If-None-Match and gets 304 for the unchanged ones. Wall
// time, body bytes received and the changes found, side by side.
//   bench_recrawl [--benchmark_filter=...]   (pages: SPIDER_PAGES, changed share: CHANGED_PERCENT)
#include "spider/site_audit.h"
#include "spider/site_changes.h"
#include "spider/spider_thread.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

int g_pages = 100000;
int g_percent = 1;
int g_port = 0;
std::vector<int> g_version;  // per page; a changed page gets a new one

std::string pagePath(int i)
{
    return "/d" + std::to_string(i / 100) + "/p" + std::to_string(i % 100) + ".html";
}

// About 20 links per page, as the crawl bench's site; the version changes the text only.
std::string pageBody(int i, int version)
{
    std::string out = "<html><head><title>Page " + std::to_string(i) + "</title></head><body>\n";
    unsigned seed = 12345u + static_cast<unsigned>(i) * 2654435761u;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    out += "<a href=\"" + pagePath((i + 1) % g_pages) + "\">next</a>\n";
    for (int k = 0; k < 19; ++k)
        out += "<a href=\"" + pagePath(next(g_pages)) + "\">a</a>\n";
    out += "<p>Some text of the page to make it look like one. Edition " + std::to_string(version) +
           ".</p></body></html>\n";
    return out;
}

std::string etagOf(int i)
{
    return "\"" + std::to_string(i) + "-" + std::to_string(g_version[static_cast<size_t>(i)]) + "\"";
}

struct Crawl {
    SiteAudit audit;
    double seconds = 0;
    long long bytes = 0;
    int notModified = 0;
};

Crawl crawl(const SiteAudit* previous, int connections)
{
    TSpiderThread::Settings s;
    s.StartUrl = "http://127.0.0.1:" + std::to_string(g_port) + "/index.html";
    s.Extensions = {"html"};
    s.HostConnections = connections;
    if (previous)
        s.Previous = previous->storedPages();
    TSpiderThread thread(s, {});
    QEventLoop loop;
    QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
    const auto start = std::chrono::steady_clock::now();
    thread.start();
    loop.exec();
    thread.wait();
    Crawl out;
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.bytes = thread.BytesReceived();
    out.notModified = thread.NotModifiedCount();
    out.audit = SiteAudit::fromCrawl(thread, previous ? *previous : SiteAudit(), "2026-12-14");
    return out;
}

void BM_Recrawl(benchmark::State& state)
{
    const int connections = static_cast<int>(state.range(0));
    std::fill(g_version.begin(), g_version.end(), 0);
    for (auto _ : state) {
        const Crawl first = crawl(nullptr, connections);
        // 1 % of the pages get a new edition.
        const int step = std::max(1, 100 / std::max(1, g_percent));
        for (int i = 0; i < g_pages; i += step)
            ++g_version[static_cast<size_t>(i)];
        const Crawl second = crawl(&first.audit, connections);
        const std::vector<int> counts = SiteChanges::counts(SiteChanges::compare(first.audit, second.audit));
        state.counters["pages"] = static_cast<double>(second.audit.rows.size());
        state.counters["first_s"] = first.seconds;
        state.counters["recrawl_s"] = second.seconds;
        state.counters["first_MB"] = static_cast<double>(first.bytes) / 1e6;
        state.counters["recrawl_MB"] = static_cast<double>(second.bytes) / 1e6;
        state.counters["answered_304"] = second.notModified;
        state.counters["changed_found"] = counts[1];
        state.counters["new_found"] = counts[0];
        state.counters["removed_found"] = counts[2];
    }
}

BENCHMARK(BM_Recrawl)->Arg(8)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const QByteArray pages = qgetenv("SPIDER_PAGES"); !pages.isEmpty())
        g_pages = pages.toInt();
    if (const QByteArray percent = qgetenv("CHANGED_PERCENT"); !percent.isEmpty())
        g_percent = percent.toInt();
    g_version.assign(static_cast<size_t>(g_pages), 0);
    httplib::Server server;
    server.set_tcp_nodelay(true);
    server.Get("/index.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body><a href=\"d0/p0.html\">start</a></body></html>\n", "text/html");
    });
    server.Get(R"(/d(\d+)/p(\d+)\.html)", [](const httplib::Request& req, httplib::Response& res) {
        const int i = std::stoi(req.matches[1]) * 100 + std::stoi(req.matches[2]);
        if (i < 0 || i >= g_pages) {
            res.status = 404;
            return;
        }
        const std::string etag = etagOf(i);
        res.set_header("ETag", etag);
        if (req.get_header_value("If-None-Match") == etag) {
            res.status = 304;
            return;
        }
        res.set_content(pageBody(i, g_version[static_cast<size_t>(i)]), "text/html");
    });
    g_port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&server] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::printf("site: %d pages on 127.0.0.1:%d, %d %% changed between the crawls\n", g_pages, g_port, g_percent);
    std::fflush(stdout);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server.stop();
    serving.join();
    return 0;
}
