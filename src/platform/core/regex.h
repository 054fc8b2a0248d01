#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Regular expressions on bytes (PCRE2 8-bit, JIT when available).
// The program's patterns share one dialect: case-sensitive unless the pattern
// starts with "(?i)", "." crosses line breaks, "^"/"$" anchor the whole text,
// greedy repetition, and replacement is literal and global.
//
// A match that PCRE2 cannot finish (a resource limit, a bad subject) throws
// Regex::Error: "no match" is an answer, never the cover of a failure.
class Regex {
public:
    class Error : public std::runtime_error {
    public:
        Error(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}
        int code() const { return m_code; }

    private:
        int m_code;
    };

    struct Match {
        bool found = false;
        // Byte offsets of the whole match (group 0) and each capture group;
        // a group that did not take part holds npos in both.
        std::vector<std::pair<std::size_t, std::size_t>> groups;

        std::size_t start() const { return groups.empty() ? npos : groups[0].first; }
        std::size_t end() const { return groups.empty() ? npos : groups[0].second; }
        std::string group(std::string_view subject, std::size_t index) const;
    };
    static constexpr std::size_t npos = std::string::npos;

    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    bool isValid() const;
    // Compiler message and byte offset for an invalid pattern.
    const std::string& errorText() const { return m_error; }
    std::size_t errorOffset() const { return m_errorOffset; }

    // First match at or after `from`. An invalid pattern never matches (see
    // isValid()); a match that fails with an error throws Error.
    Match find(std::string_view subject, std::size_t from = 0) const;
    bool contains(std::string_view subject) const { return find(subject).found; }
    // Every non-overlapping match, left to right.
    std::vector<Match> findAll(std::string_view subject) const;
    // Replaces every match by `replacement`, taken literally.
    std::string replaceAll(std::string_view subject, std::string_view replacement) const;

    // Every occurrence of `needle` replaced by `replacement`, both literal:
    // for fixed placeholders, where no pattern is needed.
    static std::string replaceText(std::string_view subject, std::string_view needle, std::string_view replacement);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_error;
    std::size_t m_errorOffset = 0;
};
