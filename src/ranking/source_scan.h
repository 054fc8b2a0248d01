#pragma once

#include "ranking/rank_source.h"

#include <QObject>
#include <functional>
#include <memory>
#include <string>

// Asks a RankSource for one keyword, on a worker, and reports on the main
// thread: the same life as the result scanner (one keyword, OnDone once,
// then it releases itself; the owner must not touch it after OnDone).
class TSourceScan : public QObject {
public:
    TSourceScan(std::shared_ptr<RankSource> source, RankQuery query);
    ~TSourceScan() override;

    // (sender, rank, status); rank -1 with a failure status when the source
    // could not answer.
    std::function<void(TSourceScan* sender, int rank, const std::string& status)> OnDone;

    void Start();
    // Aborts the question in flight; the scan then ends as cancelled.
    void Stop();
    // Why the source failed (empty when it answered).
    const std::string& Detail() const { return m_detail; }

    struct Shared;

private:
    void answered(const RankAnswer& answer);

    std::shared_ptr<RankSource> m_source;
    RankQuery m_query;
    bool m_started = false;
    bool m_done = false;
    bool m_cancelled = false;
    std::string m_detail;
    std::shared_ptr<Shared> m_shared;
};
