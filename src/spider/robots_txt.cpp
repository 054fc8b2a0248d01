#include "spider/robots_txt.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Patterns and paths are compared in one spelling: bytes above 127 as
// percent escapes, the hex digits of every escape upper-cased.
std::string canonicalPath(std::string_view path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (c >= 0x80) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else if (c == '%' && i + 2 < path.size() && std::isxdigit(static_cast<unsigned char>(path[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(path[i + 2]))) {
            out += '%';
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(path[i + 1])));
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(path[i + 2])));
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The product token of a user-agent line: its leading letters, "_" and "-".
std::string productOf(std::string_view value)
{
    size_t n = 0;
    while (n < value.size() && (std::isalpha(static_cast<unsigned char>(value[n])) || value[n] == '_' || value[n] == '-'))
        ++n;
    return lowerAscii(value.substr(0, n));
}

} // namespace

bool RobotsTxt::matches(std::string_view pattern, std::string_view path)
{
    bool anchored = false;
    if (!pattern.empty() && pattern.back() == '$') {
        anchored = true;
        pattern.remove_suffix(1);
    }
    // Greedy wildcard match with one back-tracking point, linear in practice.
    size_t p = 0, s = 0, starP = std::string_view::npos, starS = 0;
    while (s < path.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starS = s;
        } else if (p < pattern.size() && pattern[p] == path[s]) {
            ++p;
            ++s;
        } else if (p == pattern.size() && !anchored) {
            return true;  // a prefix match is enough without "$"
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            s = ++starS;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

RobotsTxt RobotsTxt::fromStatus(long status)
{
    RobotsTxt robots;
    robots.m_source = status >= 400 && status < 500 ? Source::AllowAll : Source::DisallowAll;
    return robots;
}

RobotsTxt RobotsTxt::parse(std::string_view text, std::string_view productToken)
{
    if (text.size() > kMaxBytes)
        text = text.substr(0, kMaxBytes);
    // A byte-order mark before the first record is no part of it.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    const std::string token = lowerAscii(productToken);

    struct Group {
        std::vector<std::string> agents;
        std::vector<Rule> rules;
        double delay = 0;
    };
    std::vector<Group> groups;
    bool inAgents = false;
    RobotsTxt robots;
    robots.m_source = Source::Parsed;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string key = lowerAscii(trim(line.substr(0, colon)));
        const std::string_view value = trim(line.substr(colon + 1));
        if (key == "user-agent") {
            if (!inAgents || groups.empty())
                groups.emplace_back();
            inAgents = true;
            groups.back().agents.push_back(value == "*" ? std::string("*") : productOf(value));
            continue;
        }
        if (key == "sitemap") {
            if (!value.empty())
                robots.m_sitemaps.emplace_back(value);
            continue;
        }
        if (key != "allow" && key != "disallow" && key != "crawl-delay")
            continue;
        inAgents = false;
        if (groups.empty())
            continue;  // rules before any user-agent line belong to no group
        if (key == "crawl-delay") {
            char* endp = nullptr;
            const std::string number(value);
            const double seconds = std::strtod(number.c_str(), &endp);
            if (endp != number.c_str() && seconds > 0)
                groups.back().delay = seconds;
            continue;
        }
        // An empty Disallow allows everything, which is what no rule does.
        if (value.empty())
            continue;
        groups.back().rules.push_back({key == "allow", canonicalPath(value)});
    }

    auto collect = [&](const std::string& agent) {
        bool any = false;
        for (const Group& g : groups) {
            if (std::find(g.agents.begin(), g.agents.end(), agent) == g.agents.end())
                continue;
            any = true;
            robots.m_rules.insert(robots.m_rules.end(), g.rules.begin(), g.rules.end());
            robots.m_crawlDelay = std::max(robots.m_crawlDelay, g.delay);
        }
        return any;
    };
    if (token.empty() || !collect(token))
        collect("*");
    return robots;
}

bool RobotsTxt::allowed(std::string_view pathAndQuery) const
{
    if (m_source == Source::AllowAll)
        return true;
    if (pathAndQuery.empty())
        pathAndQuery = "/";
    // The file itself is always readable.
    if (pathAndQuery == "/robots.txt")
        return true;
    if (m_source == Source::DisallowAll)
        return false;
    const std::string path = canonicalPath(pathAndQuery);
    size_t bestLength = 0;
    bool found = false, allow = true;
    for (const Rule& rule : m_rules) {
        if (!matches(rule.pattern, path))
            continue;
        const size_t length = rule.pattern.size();
        if (!found || length > bestLength || (length == bestLength && rule.allow && !allow)) {
            found = true;
            bestLength = length;
            allow = rule.allow;
        }
    }
    return allow;
}
