#pragma once

#include "ranking/rank_source.h"

#include <QString>
#include <functional>
#include <optional>

// Positions from Mojeek's Search API: GET https://www.mojeek.com/search with
// api_key, q, fmt=json, s (the first result wanted, 1-based: 1, 11, 21 ...)
// and t (results a page, 10 by default). The JSON answer is wrapped in
// "response": its "status" is "OK" or an "ERROR: ..." text (a daily limit
// reached among them), its "results" list carries each result's "url".
class MojeekApiSource : public RankSource {
public:
    static constexpr int kPerPage = 10;
    static constexpr const char* kEndpoint = "https://www.mojeek.com/search";
    static constexpr const char* kEndpointSetting = "MojeekSearchApiUrl";

    using KeyFn = std::function<std::optional<QString>()>;
    // Without a key function the account store's "mojeek" key is used.
    explicit MojeekApiSource(KeyFn key = {});

    std::string Id() const override { return "mojeek-api"; }
    std::string Name() const override { return "Mojeek Search API"; }
    std::string Unavailable() const override;
    RankAnswer Rank(const RankQuery& query, Http::Abort& abort) override;

private:
    KeyFn m_key;
};
