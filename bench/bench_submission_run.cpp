// A whole submission run (200 URLs x 40 engines, eight engines at a time)
// against a loopback engine, side by side with a plain libcurl loop of eight
// parallel transfers against the same engine. Counter "req/s" is the figure.
#include "record_store/my_table.h"
#include "record_store/schemas.h"
#include "submission/submission_run.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kUrls = 200;
constexpr int kEngines = 40;

// The engine: a status-only answer, as an IndexNow receiver gives.
class EnginePeer {
public:
    EnginePeer()
    {
        m_server.Get("/indexnow", [this](const httplib::Request&, httplib::Response& res) {
            ++m_requests;
            res.status = 200;
        });
        m_server.Post("/indexnow", [this](const httplib::Request&, httplib::Response& res) {
            ++m_requests;
            res.status = 202;
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~EnginePeer()
    {
        m_server.stop();
        m_thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/indexnow"; }
    // Requests received so far.
    int requests() const { return m_requests.load(); }

private:
    std::atomic<int> m_requests{0};
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
};

EnginePeer& peer()
{
    static EnginePeer instance;
    return instance;
}

void BM_WholeRun(benchmark::State& state)
{
    TMyTable engines(BuiltInSchema("engine"));
    std::vector<std::string> ids;
    for (int e = 0; e < kEngines; ++e) {
        ids.push_back("e" + std::to_string(e));
        engines.Append();
        engines.FieldByName("ENGINE_ID")->SetAsString(ids.back());
        engines.FieldByName("SUBMITURL")->SetAsString(peer().url());
        engines.FieldByName("PARAMS")->SetAsString("url=$url&key=$indexnowkey");
        engines.FieldByName("METHOD")->SetAsString("GET");
        engines.FieldByName("SUCCESS")->SetAsString("HTTP:200,202");
        engines.FieldByName("REALCOUNT")->SetAsString("1");
        engines.Post();
    }
    std::vector<std::string> urls, links;
    for (int i = 0; i < kUrls; ++i) {
        urls.push_back("https://shop.test/page" + std::to_string(i));
        links.push_back(std::to_string(i + 1));
    }
    for (auto _ : state) {
        TMyTable status(BuiltInSchema("lnk_stat"));
        TSubmissionRun run(TSubmissionRun::Mode::Unattended, {&engines, nullptr, &status, nullptr, {}, nullptr});
        // The starter's own pauses are the program's pacing, not its speed.
        run.SetTiming({1, 1, 0});
        run.SetLists(urls, links, ids);
        TSubmissionRun::ProjectValues values;
        values.indexNowKey = "0123456789abcdef0123456789abcdef";
        run.Prepare(values);
        QEventLoop loop;
        run.OnCompleted = [&] { loop.quit(); };
        run.Start();
        if (!run.Completed())
            loop.exec();
        if (status.RecordCount() != kUrls * kEngines)
            state.SkipWithError("not every result was stored");
    }
    state.counters["req/s"] = benchmark::Counter(static_cast<double>(kUrls * kEngines) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}

// 10,000 URLs of one site to one IndexNow engine: the bulk JSON form (range 1)
// against the one-URL-per-request form (range 0). Counter "requests" is what
// the engine received per run.
void BM_IndexNowTenThousand(benchmark::State& state)
{
    constexpr int kSiteUrls = 10000;
    const bool bulk = state.range(0) == 1;
    TMyTable engines(BuiltInSchema("engine"));
    engines.Append();
    engines.FieldByName("ENGINE_ID")->SetAsString("indexnow");
    engines.FieldByName("SUBMITURL")->SetAsString(peer().url());
    engines.FieldByName("PARAMS")->SetAsString(
        bulk ? R"({"host":$host,"key":$indexnowkey,"keyLocation":$keylocation,"urlList":$urllist})"
             : "url=$url&key=$indexnowkey");
    engines.FieldByName("METHOD")->SetAsString(bulk ? "JSON" : "GET");
    engines.FieldByName("SUCCESS")->SetAsString("HTTP:200,202");
    engines.FieldByName("REALCOUNT")->SetAsString("1");
    engines.Post();
    std::vector<std::string> urls, links;
    for (int i = 0; i < kSiteUrls; ++i) {
        urls.push_back("https://shop.test/page" + std::to_string(i));
        links.push_back(std::to_string(i + 1));
    }
    int requests = 0;
    for (auto _ : state) {
        TMyTable status(BuiltInSchema("lnk_stat"));
        TSubmissionRun run(TSubmissionRun::Mode::Unattended, {&engines, nullptr, &status, nullptr, {}, nullptr});
        run.SetTiming({1, 1, 0});
        run.SetLists(urls, links, {"indexnow"});
        TSubmissionRun::ProjectValues values;
        values.indexNowKey = "0123456789abcdef0123456789abcdef";
        values.siteUrl = "https://shop.test/";
        run.Prepare(values);
        const int before = peer().requests();
        QEventLoop loop;
        run.OnCompleted = [&] { loop.quit(); };
        run.Start();
        if (!run.Completed())
            loop.exec();
        requests = peer().requests() - before;
        if (status.RecordCount() != kSiteUrls || run.SubmittedSum() != kSiteUrls)
            state.SkipWithError("not every URL was registered");
    }
    state.counters["requests"] = requests;
    state.SetLabel(bulk ? "JSON bulk" : "one URL per request");
}

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// range 0: libcurl's defaults (HTTP/1.1, connections kept); range 1: the
// submission's own wire form (HTTP/1.0, "Connection: close": a new connection
// per request), the like-for-like measure for the whole run.
void BM_CurlEightParallel(benchmark::State& state)
{
    const int total = kUrls * kEngines;
    const bool closing = state.range(0) == 1;
    curl_slist* headers = closing ? curl_slist_append(nullptr, "Connection: close") : nullptr;
    const std::string base = peer().url() + "?key=0123456789abcdef0123456789abcdef&url=https%3A%2F%2Fshop.test%2Fpage";
    for (auto _ : state) {
        CURLM* multi = curl_multi_init();
        int sent = 0, done = 0, running = 0;
        auto add = [&] {
            CURL* easy = curl_easy_init();
            const std::string url = base + std::to_string(sent++);
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
            if (closing) {
                curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
                curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
            }
            curl_multi_add_handle(multi, easy);
        };
        for (int i = 0; i < 8; ++i)
            add();
        while (done < total) {
            curl_multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                if (msg->msg != CURLMSG_DONE)
                    continue;
                curl_multi_remove_handle(multi, msg->easy_handle);
                curl_easy_cleanup(msg->easy_handle);
                ++done;
                if (sent < total)
                    add();
            }
            curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        curl_multi_cleanup(multi);
    }
    curl_slist_free_all(headers);
    state.SetLabel(closing ? "HTTP/1.0, Connection: close" : "keep-alive");
    state.counters["req/s"] =
        benchmark::Counter(static_cast<double>(total) * state.iterations(), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_IndexNowTenThousand)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CurlEightParallel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
