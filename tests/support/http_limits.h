#pragma once

#include "platform/http.h"

#include <cstddef>

// Narrows the process-wide HTTP bounds for one test, so a hostile peer is cut
// off within a fraction of a second; the previous bounds come back after.
class ScopedHttpLimits {
public:
    ScopedHttpLimits(std::size_t pageBytes = 64 * 1024, long lowSpeedMs = 300, long totalMs = 1500)
        : m_saved(Http::limits())
    {
        Http::Limits l = m_saved;
        l.pageBodyBytes = pageBytes;
        l.answerBodyBytes = pageBytes;
        l.downloadBodyBytes = pageBytes;
        l.lowSpeedBytes = 64;
        l.lowSpeedTimeMs = lowSpeedMs;
        l.totalTimeoutMs = totalMs;
        l.downloadTimeoutMs = totalMs;
        Http::setLimits(l);
    }
    ~ScopedHttpLimits() { Http::setLimits(m_saved); }
    ScopedHttpLimits(const ScopedHttpLimits&) = delete;
    ScopedHttpLimits& operator=(const ScopedHttpLimits&) = delete;

private:
    Http::Limits m_saved;
};
