#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

// A cpp-httplib server on 127.0.0.1 (a free port) running on a thread of its
// own. Register routes on server() before start(); the destructor releases
// every handler waiting in stall() and stops the server.
class HttpPeer {
public:
    HttpPeer() = default;
    ~HttpPeer() { stop(); }
    HttpPeer(const HttpPeer&) = delete;
    HttpPeer& operator=(const HttpPeer&) = delete;

    httplib::Server& server() { return m_server; }

    void start()
    {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0)
            throw std::runtime_error("loopback HTTP peer could not bind");
        // The socket already listens: connections wait in the backlog until
        // the accept loop runs.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }

    void stop()
    {
        release();
        if (m_thread.joinable()) {
            m_server.stop();
            m_thread.join();
        }
    }

    int port() const { return m_port; }
    std::string url(std::string_view path = "/") const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
    }

    // Blocks a handler (a server that does not answer) until release() or
    // the time is up. Returns true when released.
    bool stall(std::chrono::milliseconds longest = std::chrono::seconds(20))
    {
        std::unique_lock lock(m_mutex);
        return m_released.wait_for(lock, longest, [this] { return m_open; });
    }
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_released.notify_all();
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_open = false;
};
