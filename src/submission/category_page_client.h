#pragma once

#include "platform/http.h"

#include <string>

// The HTTP side both directory page readers share: the proxy of the system
// row, one client kept between requests, and an abort usable from any thread.
class CategoryPageClient {
public:
    void setProxy(const std::string& host, int port, const std::string& user, const std::string& password);
    void abort() { m_abort.abort(); }
    void resetAbort() { m_abort.reset(); }
    bool aborted() const { return m_abort.isAborted(); }

    // Clears the abort when one read ends: an abort that came before the read
    // started still stops it, and the next read starts afresh.
    class AbortScope {
    public:
        explicit AbortScope(CategoryPageClient& client) : m_client(client) {}
        ~AbortScope() { m_client.resetAbort(); }
        AbortScope(const AbortScope&) = delete;
        AbortScope& operator=(const AbortScope&) = delete;

    private:
        CategoryPageClient& m_client;
    };
    // A GET with the referring page, following a few redirects. An abort
    // requested before the call sends nothing.
    Http::Response get(const std::string& address, const std::string& referer);

private:
    std::string m_proxyHost;
    int m_proxyPort = 0;
    std::string m_proxyUser;
    std::string m_proxyPassword;
    Http m_http;
    Http::Abort m_abort;
};
