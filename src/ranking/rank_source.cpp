#include "ranking/rank_source.h"

#include "ranking/bing_rank_source.h"
#include "ranking/brave_search_source.h"
#include "ranking/gsc_rank_source.h"
#include "ranking/mojeek_api_source.h"

#include <algorithm>

namespace {

// A source whose client is not part of this build: listed, never asked.
class UnconfiguredSource : public RankSource {
public:
    explicit UnconfiguredSource(const RankSources::Info& info) : m_info(info) {}
    std::string Id() const override { return m_info.id; }
    std::string Name() const override { return m_info.name; }
    std::string Unavailable() const override { return m_info.name + " is not configured in this program yet."; }
    RankAnswer Rank(const RankQuery&, Http::Abort&) override { return RankAnswer::failed(Unavailable()); }

private:
    RankSources::Info m_info;
};

struct Entry {
    RankSources::Info info;
    std::function<std::unique_ptr<RankSource>()> create; // empty: not configured
};

const std::vector<Entry>& entries()
{
    static const std::vector<Entry> all = {
        {{"gsc", "Google Search Console", -1}, [] { return std::make_unique<GscRankSource>(); }},
        {{"bing", "Bing Webmaster Tools", -2}, [] { return std::make_unique<BingRankSource>(); }},
        {{"mojeek-api", "Mojeek Search API", -3}, [] { return std::make_unique<MojeekApiSource>(); }},
        {{"brave", "Brave Search API", -4}, [] { return std::make_unique<BraveSearchSource>(); }},
        {{RankSources::kScan, "Result page scan", 0}, {}},
    };
    return all;
}

} // namespace

namespace RankSources {

const std::vector<Info>& All()
{
    static const std::vector<Info> infos = [] {
        std::vector<Info> out;
        for (const Entry& e : entries())
            out.push_back(e.info);
        return out;
    }();
    return infos;
}

const Info* Find(const std::string& id)
{
    const auto& all = All();
    const auto it = std::find_if(all.begin(), all.end(), [&](const Info& i) { return i.id == id; });
    return it == all.end() ? nullptr : &*it;
}

std::unique_ptr<RankSource> Create(const std::string& id)
{
    for (const Entry& e : entries()) {
        if (e.info.id != id || id == kScan)
            continue;
        if (e.create)
            return e.create();
        return std::make_unique<UnconfiguredSource>(e.info);
    }
    return nullptr;
}

std::string OfRow(const std::string& storedSource)
{
    return storedSource.empty() ? std::string(kScan) : storedSource;
}

} // namespace RankSources
