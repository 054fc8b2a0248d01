#pragma once

#include "platform/core/base64.h"
#include "support/http_peer.h"

#include <atomic>
#include <string>

// A plain HTTP forward proxy on 127.0.0.1 for tests: takes requests with an
// absolute URI ("GET http://127.0.0.1:port/path HTTP/1.1"), requires
// "Proxy-Authorization: Basic base64(user:password)" (407 otherwise) and
// forwards the request to its target, which must be on 127.0.0.1. No CONNECT.
class HttpProxyPeer {
public:
    HttpProxyPeer(std::string user, std::string password) : m_expected("Basic " + Base64::encode(user + ":" + password))
    {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { forward(req, res); };
        m_peer.server().Get(".*", handler);
        m_peer.server().Post(".*", handler);
        // One request per connection, so stopping never waits for an idle
        // keep-alive connection of the client under test.
        m_peer.server().set_keep_alive_max_count(1);
        m_peer.start();
    }

    int port() const { return m_peer.port(); }
    // Requests that passed the credential check and were forwarded.
    int forwarded() const { return m_forwarded.load(); }
    // Requests refused for missing or wrong credentials.
    int refused() const { return m_refused.load(); }

private:
    void forward(const httplib::Request& req, httplib::Response& res)
    {
        if (req.get_header_value("Proxy-Authorization") != m_expected) {
            ++m_refused;
            res.status = 407;
            res.set_header("Proxy-Authenticate", "Basic realm=\"test\"");
            res.set_content("proxy authentication required", "text/plain");
            return;
        }
        // The request target is the absolute address.
        const std::string prefix = "http://127.0.0.1:";
        std::string target = req.path;
        if (target.rfind(prefix, 0) != 0) {
            res.status = 400;
            return;
        }
        target.erase(0, prefix.size());
        const size_t slash = target.find('/');
        const int port = std::stoi(target.substr(0, slash));
        std::string path = slash == std::string::npos ? "/" : target.substr(slash);
        if (!req.params.empty()) {
            std::string query;
            for (const auto& [key, value] : req.params)
                query += (query.empty() ? "" : "&") + key + "=" + value;
            path += "?" + query;
        }

        httplib::Headers headers;
        for (const auto& [name, value] : req.headers) {
            if (name == "Proxy-Authorization" || name == "Proxy-Connection" || name == "Host" ||
                name == "Content-Length" || name == "Content-Type" || name == "REMOTE_ADDR" || name == "REMOTE_PORT" ||
                name == "LOCAL_ADDR" || name == "LOCAL_PORT")
                continue;
            headers.emplace(name, value);
        }
        httplib::Client client("127.0.0.1", port);
        httplib::Result result = req.method == "GET"
                                     ? client.Get(path, headers)
                                     : client.Post(path, headers, req.body, req.get_header_value("Content-Type"));
        if (!result) {
            res.status = 502;
            return;
        }
        ++m_forwarded;
        res.status = result->status;
        for (const auto& [name, value] : result->headers) {
            if (name != "Content-Length" && name != "Transfer-Encoding" && name != "Connection")
                res.set_header(name, value);
        }
        res.body = result->body;
    }

    HttpPeer m_peer;
    std::string m_expected;
    std::atomic<int> m_forwarded{0};
    std::atomic<int> m_refused{0};
};
