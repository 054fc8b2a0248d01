#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A raw HTTP server on 127.0.0.1 that misbehaves on purpose: it writes bytes
// by hand, so it can do what no well-made server library will (a status line
// sent one byte at a time, a body that never ends, more body than declared).
// Every path answers with the behaviour registered for it, else with the one
// registered for "*"; without either, a 404. Each connection serves one request and is closed.
class HostileHttpPeer {
public:
    enum class Act {
        Page,          // a normal 200 answer with the given body
        EndlessBody,   // 200 without Content-Length, then body bytes for ever
        HugeDeclared,  // Content-Length of 10 GB, then body bytes for ever
        TrickleStatus, // the status line and headers, one byte per tick
        TrickleBody,   // proper headers, then one body byte per tick for ever
        Overlong,      // Content-Length of the given body, then much more
    };

    explicit HostileHttpPeer(std::chrono::milliseconds tick = std::chrono::milliseconds(40)) : m_tick(tick) {}
    ~HostileHttpPeer() { stop(); }
    HostileHttpPeer(const HostileHttpPeer&) = delete;
    HostileHttpPeer& operator=(const HostileHttpPeer&) = delete;

    void on(const std::string& path, Act act, std::string body = {}, std::string contentType = "text/html")
    {
        m_routes[path] = {act, std::move(body), std::move(contentType)};
    }

    void start()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listen, 16) != 0)
            throw std::runtime_error("hostile HTTP peer could not bind");
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_accepter = std::thread([this] { acceptLoop(); });
    }

    void stop()
    {
        m_stop = true;
        if (m_accepter.joinable())
            m_accepter.join();
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(m_mutex);
            workers.swap(m_workers);
        }
        for (std::thread& t : workers)
            t.join();
        if (m_listen >= 0)
            ::close(m_listen);
        m_listen = -1;
    }

    int port() const { return m_port; }
    std::string url(const std::string& path = "/") const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // Paths asked for, in order (query strings kept).
    std::vector<std::string> requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    // Body bytes the peer managed to write before the client hung up: what a
    // bounded client let through.
    long long bodyBytesSent() const { return m_bodySent.load(); }

private:
    struct Route {
        Act act = Act::Page;
        std::string body, contentType;
    };

    void acceptLoop()
    {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                continue;
            std::lock_guard lock(m_mutex);
            m_workers.emplace_back([this, fd] {
                serve(fd);
                ::close(fd);
            });
        }
    }

    // Reads the request head (and a short body), returns the path.
    std::string readRequest(int fd)
    {
        std::string head;
        char buffer[4096];
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (head.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until && !m_stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return {};
            head.append(buffer, static_cast<size_t>(n));
        }
        const size_t space = head.find(' ');
        const size_t end = head.find(' ', space + 1);
        if (space == std::string::npos || end == std::string::npos)
            return {};
        return head.substr(space + 1, end - space - 1);
    }

    bool send(int fd, const std::string& data)
    {
        size_t done = 0;
        while (done < data.size()) {
            if (m_stop)
                return false;
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

    bool sendBody(int fd, const std::string& data)
    {
        if (!send(fd, data))
            return false;
        m_bodySent += static_cast<long long>(data.size());
        return true;
    }

    bool wait()
    {
        const auto until = std::chrono::steady_clock::now() + m_tick;
        while (std::chrono::steady_clock::now() < until) {
            if (m_stop)
                return false;
            std::this_thread::sleep_for(std::min(m_tick, std::chrono::milliseconds(5)));
        }
        return true;
    }

    void serve(int fd)
    {
        const std::string target = readRequest(fd);
        if (target.empty())
            return;
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(target);
        }
        const std::string path = target.substr(0, target.find('?'));
        auto it = m_routes.find(path);
        if (it == m_routes.end())
            it = m_routes.find("*");
        if (it == m_routes.end()) {
            send(fd, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        const Route& r = it->second;
        const std::string type = "Content-Type: " + r.contentType + "\r\n";
        const std::string filler(16384, 'x');
        switch (r.act) {
        case Act::Page:
            send(fd, "HTTP/1.1 200 OK\r\n" + type + "Content-Length: " + std::to_string(r.body.size()) +
                         "\r\nConnection: close\r\n\r\n");
            sendBody(fd, r.body);
            break;
        case Act::EndlessBody:
            if (!send(fd, "HTTP/1.1 200 OK\r\n" + type + "Connection: close\r\n\r\n") || !sendBody(fd, r.body))
                return;
            while (sendBody(fd, filler)) {
            }
            break;
        case Act::HugeDeclared:
            if (!send(fd, "HTTP/1.1 200 OK\r\n" + type + "Content-Length: 10737418240\r\nConnection: close\r\n\r\n"))
                return;
            while (sendBody(fd, filler)) {
            }
            break;
        case Act::TrickleStatus: {
            const std::string head = "HTTP/1.1 200 OK\r\n" + type + "Content-Length: " +
                                     std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n";
            for (char c : head) {
                if (!send(fd, std::string(1, c)) || !wait())
                    return;
            }
            sendBody(fd, r.body);
            break;
        }
        case Act::TrickleBody:
            if (!send(fd, "HTTP/1.1 200 OK\r\n" + type + "Connection: close\r\n\r\n"))
                return;
            for (size_t i = 0;; ++i) {
                const char c = r.body.empty() ? 'x' : r.body[i % r.body.size()];
                if (!sendBody(fd, std::string(1, c)) || !wait())
                    return;
            }
        case Act::Overlong:
            if (!send(fd, "HTTP/1.1 200 OK\r\n" + type + "Content-Length: " + std::to_string(r.body.size()) +
                              "\r\nConnection: close\r\n\r\n") ||
                !sendBody(fd, r.body))
                return;
            for (int i = 0; i < 64; ++i) {
                if (!sendBody(fd, "<a href=\"/beyond-the-declared-length\">x</a>" + filler))
                    return;
            }
            break;
        }
    }

    std::chrono::milliseconds m_tick;
    std::map<std::string, Route> m_routes;
    std::atomic<bool> m_stop{false};
    int m_listen = -1;
    int m_port = 0;
    std::thread m_accepter;
    mutable std::mutex m_mutex;
    std::vector<std::thread> m_workers;
    std::vector<std::string> m_requests;
    std::atomic<long long> m_bodySent{0};
};
