#pragma once

#include "analysis/html_parser.h"
#include "platform/http.h"

#include <QObject>
#include <memory>
#include <string>

// One page fetched by GET on a worker thread while the caller's window stays
// live: fetch() waits in a local event loop, so timers tick and a Terminate or
// Cancel button can call abort(). The proxy comes from the system row, read
// just before the request.
class TPageFetch : public QObject {
    Q_OBJECT
public:
    struct Result {
        // The transfer completed; an error page completes too, see status.
        bool ok = false;
        bool aborted = false;
        // The answer's HTTP status; 0 when none arrived.
        long status = 0;
        std::string body;
        std::string error;
    };

    explicit TPageFetch(QObject* parent = nullptr);
    ~TPageFetch() override;

    Result fetch(const std::string& url, const Http::Headers& headers = {});
    void abort();
    bool running() const { return m_running; }
    // A completed transfer whose status is a success (2xx): the page itself,
    // not an error page standing in for it.
    static bool readPage(const Result& r) { return r.ok && r.status >= 200 && r.status < 300; }

private:
    std::shared_ptr<Http::Abort> m_abort;
    bool m_running = false;
};
