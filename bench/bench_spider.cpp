// Crawl of a generated site (100,000 pages by default) served on 127.0.0.1,
// side by side with `curl --parallel --parallel-max 8` fetching the same
// addresses (no parsing), and with `wget --spider -r -l inf`.
//   bench_spider [--benchmark_filter=...]   (pages, curl and wget: SPIDER_PAGES, CURL, WGET)
//   bench_spider --serve                    serves the site until stdin closes, for the command-line bench
#include "spider/spider_thread.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

namespace {

int g_pages = 100000;
int g_port = 0;
QString g_site;

std::string pagePath(int i)
{
    return "/d" + std::to_string(i / 100) + "/p" + std::to_string(i % 100) + ".html";
}

// About 20 links per page: relative, absolute, "../" and foreign ones.
void generateSite(const QString& dir)
{
    unsigned seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    const std::string host = "http://127.0.0.1:" + std::to_string(g_port);
    for (int i = 0; i < g_pages; ++i) {
        const std::string path = dir.toStdString() + pagePath(i);
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
        std::ofstream out(path);
        out << "<html><head><title>Page " << i << "</title></head><body>\n";
        const int follow = (i + 1) % g_pages;
        out << "<a href=\"" << host << pagePath(follow) << "\">next</a>\n";
        for (int k = 0; k < 19; ++k) {
            const int target = next(g_pages);
            switch (k % 5) {
            case 0: out << "<a href=\"p" << (i / 100 == target / 100 ? target % 100 : next(100)) << ".html\">r</a>\n"; break;
            case 1: out << "<a href=\"" << pagePath(target) << "\">a</a>\n"; break;
            case 2: out << "<a href=\"../d" << target / 100 << "/p" << target % 100 << ".html#s\">u</a>\n"; break;
            case 3: out << "<a href=\"" << host << pagePath(target) << "\">h</a>\n"; break;
            default: out << "<a href=\"http://foreign.invalid/p" << target << ".html\">f</a>\n"; break;
            }
        }
        out << "<p>Some text of the page to make it look like one.</p></body></html>\n";
    }
    std::ofstream index(dir.toStdString() + "/index.html");
    index << "<html><body><a href=\"d0/p0.html\">start</a></body></html>\n";
}

long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

void BM_SpiderCrawl(benchmark::State& state)
{
    size_t found = 0;
    const long before = peakKb();
    for (auto _ : state) {
        TSpiderThread::Settings s;
        s.StartUrl = "http://127.0.0.1:" + std::to_string(g_port) + "/index.html";
        s.Extensions = {"htm", "html"};
        s.HostConnections = static_cast<int>(state.range(0));
        TSpiderThread::Handlers h;
        TSpiderThread thread(s, h);
        QEventLoop loop;
        QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
        thread.start();
        loop.exec();
        found = thread.Pages().size();
        if (thread.ReturnValue() != TSpiderThread::Success)
            state.SkipWithError("crawl reported errors");
    }
    state.counters["pages"] = static_cast<double>(found);
    state.counters["pages_per_s"] =
        benchmark::Counter(static_cast<double>(found), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_kb"] = static_cast<double>(peakKb());
    state.counters["kb_per_1000_pages"] =
        found ? static_cast<double>(peakKb() - before) * 1000.0 / static_cast<double>(found) : 0.0;
}

// The same addresses fetched by curl, eight at a time, nothing parsed.
void BM_CurlParallel(benchmark::State& state)
{
    const QString curl = qEnvironmentVariable("CURL", QStringLiteral("curl"));
    QTemporaryDir work;
    const QString config = work.path() + QStringLiteral("/urls.txt");
    {
        std::ofstream out(config.toStdString());
        const std::string host = "http://127.0.0.1:" + std::to_string(g_port);
        out << "url = \"" << host << "/index.html\"\noutput = \"/dev/null\"\n";
        for (int i = 0; i < g_pages; ++i)
            out << "url = \"" << host << pagePath(i) << "\"\noutput = \"/dev/null\"\n";
    }
    for (auto _ : state) {
        QProcess p;
        p.start(curl, {QStringLiteral("--parallel"), QStringLiteral("--parallel-max"), QStringLiteral("8"),
                       QStringLiteral("-s"), QStringLiteral("-K"), config});
        if (!p.waitForStarted()) {
            state.SkipWithError("curl not found");
            return;
        }
        p.waitForFinished(-1);
    }
    const double pages = g_pages + 1;
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Wget(benchmark::State& state)
{
    const QString wget = qEnvironmentVariable("WGET", QStringLiteral("wget"));
    QTemporaryDir work;
    int pages = 0;
    for (auto _ : state) {
        QProcess p;
        p.setWorkingDirectory(work.path());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(wget, {QStringLiteral("--spider"), QStringLiteral("-r"), QStringLiteral("-l"), QStringLiteral("inf"),
                       QStringLiteral("-nv"), QStringLiteral("-e"), QStringLiteral("robots=off"),
                       QStringLiteral("http://127.0.0.1:%1/index.html").arg(g_port)});
        if (!p.waitForStarted()) {
            state.SkipWithError("wget not found");
            return;
        }
        p.waitForFinished(-1);
        // -nv prints one " URL:" line per page fetched.
        pages = static_cast<int>(p.readAll().count(" URL:"));
    }
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_kb"] = static_cast<double>(usage.ru_maxrss);
}

BENCHMARK(BM_CurlParallel)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpiderCrawl)->Arg(8)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wget)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const QByteArray pages = qgetenv("SPIDER_PAGES"); !pages.isEmpty())
        g_pages = pages.toInt();
    QTemporaryDir site;
    g_site = site.path();
    httplib::Server server;
    // Without it the server's separate header and body writes meet the
    // client's delayed ACK, and both crawlers would measure that wait only.
    server.set_tcp_nodelay(true);
    g_port = server.bind_to_any_port("127.0.0.1");
    generateSite(g_site);
    server.set_mount_point("/", g_site.toStdString());
    std::thread serving([&server] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::printf("site: %d pages on 127.0.0.1:%d, peak before crawling %ld kB\n", g_pages, g_port, peakKb());
    std::fflush(stdout);
    if (argc > 1 && std::string(argv[1]) == "--serve") {
        // Until the caller closes our input.
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        server.stop();
        serving.join();
        return 0;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server.stop();
    serving.join();
    return 0;
}
