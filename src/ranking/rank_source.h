#pragma once

#include "platform/http.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Where a position comes from: the result-page scanner ("scan") or a service
// that answers for the site (search-console data, webmaster data, keyed
// search APIs). A ranking run asks one RankSource per keyword and writes its
// answer into rankstat with the source's id in SOURCE, so every source's
// history sits beside the others.

// One question to a source.
struct RankQuery {
    std::string site;    // the project's site address as typed
    std::string keyword; // as listed
    int depth = 10;      // how many results count
    // The system row's proxy, as it stands (an empty host: direct).
    std::string proxyHost, proxyPort, proxyUser, proxyPassword;
    // Source-specific settings by name; a source reads what it knows.
    std::map<std::string, std::string> options;
};

// A source's answer. Only Found and NotFound say where the site stands; the
// others are stored as failures and never read as a fall in rank.
struct RankAnswer {
    enum class Outcome { Found, NotFound, Refused, Failed };
    Outcome outcome = Outcome::Failed;
    int rank = 0; // 1 and up when Found
    // Why, in words for the user and the log (an HTTP status, a service's
    // error text); never a key or token.
    std::string detail;

    static RankAnswer found(int rank) { return {Outcome::Found, rank, {}}; }
    static RankAnswer notFound() { return {Outcome::NotFound, 0, {}}; }
    static RankAnswer refused(std::string why) { return {Outcome::Refused, 0, std::move(why)}; }
    static RankAnswer failed(std::string why) { return {Outcome::Failed, 0, std::move(why)}; }
};

class RankSource {
public:
    virtual ~RankSource() = default;
    // The id that --source names and SOURCE stores ("brave").
    virtual std::string Id() const = 0;
    // Shown in lists and stored as the engine name of its rows ("Brave Search API").
    virtual std::string Name() const = 0;
    // Empty when the source can answer; otherwise the reason as the user
    // reads it, with what to do ("No key for ...: zephlon account add brave").
    virtual std::string Unavailable() const = 0;
    // Blocking, on a worker thread; one call at a time per object. `abort`
    // is set by Cancel and Ctrl+C: the call returns within a second.
    virtual RankAnswer Rank(const RankQuery& query, Http::Abort& abort) = 0;
};

namespace RankSources {

// The scanner of the popul engines; not a RankSource object (it keeps its own
// per-engine scanner), but a source by name.
inline constexpr const char* kScan = "scan";

struct Info {
    std::string id;
    std::string name;
    // The engine id its rankstat rows carry: below zero, so it never meets a popul row.
    int popId = 0;
};

// Every source in the order lists show them, "scan" last.
const std::vector<Info>& All();
// Null for an unknown id and for "scan".
std::unique_ptr<RankSource> Create(const std::string& id);
// The source's entry; null for an unknown id.
const Info* Find(const std::string& id);
// The source that wrote a rankstat row: its SOURCE field, empty (rows made
// before the field existed) read as "scan".
std::string OfRow(const std::string& storedSource);

} // namespace RankSources
