#include "spider/spider_url.h"

#include <algorithm>

namespace {

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Appending instead of operator+ keeps GCC 12's false -Wrestrict quiet.
std::string concat(std::string_view a, std::string_view b)
{
    std::string out;
    out.reserve(a.size() + b.size());
    out.append(a);
    out.append(b);
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

std::string SpiderUrl::lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool SpiderUrl::startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && lower(text.substr(0, prefix.size())) == lower(prefix);
}

std::string SpiderUrl::withScheme(std::string_view url)
{
    const size_t colon = url.find("://");
    if (colon != std::string_view::npos && colon > 0) {
        const std::string_view scheme = url.substr(0, colon);
        const bool letterFirst = (scheme[0] >= 'a' && scheme[0] <= 'z') || (scheme[0] >= 'A' && scheme[0] <= 'Z');
        const bool schemeChars = std::all_of(scheme.begin(), scheme.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
                   c == '.';
        });
        if (letterFirst && schemeChars)
            return std::string(url);
    }
    return "http://" + std::string(url);
}

SpiderUrl::Parts SpiderUrl::parse(std::string_view url)
{
    Parts parts;
    if (url.empty())
        return parts;
    // Relative to the current document: the parser knows no document here, so
    // only the path remains.
    if (startsWith(url, "./")) {
        parts.path = concat("/", url.substr(2));
        return parts;
    }
    if (startsWith(url, "../")) {
        std::string_view rest = url.substr(3);
        while (startsWith(rest, "../"))
            rest.remove_prefix(3);
        parts.path = concat("/", rest);
        return parts;
    }

    std::string s;
    const size_t marker = url.find("://");
    if (marker == std::string_view::npos) {
        if (url[0] == '/') {
            parts.proto = "http";
            if (url.size() > 1 && url[1] != '/') {
                parts.path = std::string(url);
                return parts;
            }
            s = std::string(url.substr(1));
        } else if (startsWithNoCase(url, "http:")) {
            parts.proto = "http";
            if (url.size() > 6 && url[6] != '/') {
                parts.path = std::string(url.substr(5));
                return parts;
            }
            s = std::string(url.substr(std::min<size_t>(6, url.size())));
        } else if (startsWithNoCase(url, "mailto:")) {
            parts.proto = "mailto";
            s = std::string(url.substr(7));
        } else {
            s = std::string(url);
        }
    } else {
        parts.proto = std::string(url.substr(0, marker));
        s = std::string(url.substr(marker + 3));
    }

    size_t p = s.find('/');
    const size_t q = s.find('?');
    if (q != std::string::npos && (p == std::string::npos || q < p))
        p = q;
    if (p == std::string::npos)
        p = s.size();
    parts.path = s.substr(p);
    s.resize(p);

    const size_t colon = s.rfind(':');
    const size_t at = s.rfind('@');
    if (colon == std::string::npos && at == std::string::npos) {
        parts.host = s;
        return parts;
    }
    if (at == std::string::npos || (colon != std::string::npos && at < colon)) {
        parts.port = s.substr(colon + 1);
        const size_t hostStart = at == std::string::npos ? 0 : at + 1;
        parts.host = s.substr(hostStart, colon - hostStart);
        if (at == std::string::npos)
            return parts;
    } else {
        parts.host = s.substr(at + 1);
    }
    s.resize(at);
    const size_t userColon = s.find(':');
    if (userColon == std::string::npos) {
        parts.user = s;
    } else {
        parts.user = s.substr(0, userColon);
        parts.password = s.substr(userColon + 1);
    }
    return parts;
}

SpiderUrl::Context SpiderUrl::context(std::string_view url)
{
    Context c;
    const size_t last = url.find_last_of("/\\");
    if (last != std::string_view::npos)
        c.dir = std::string(url.substr(0, last + 1));
    const Parts p = parse(url);
    // A site read over https keeps https for its own links.
    const std::string scheme = lower(p.proto) == "https" ? "https://" : "http://";
    const std::string hostPort = p.port.empty() ? p.host : p.host + ":" + p.port;
    c.base = scheme + hostPort;
    if (p.proto.empty())
        c.dir = scheme + c.dir;
    if (p.path.empty())
        c.dir = scheme + hostPort + "/";
    return c;
}

std::string SpiderUrl::prevUrl(std::string_view url, std::string* error)
{
    const auto separators = std::count_if(url.begin(), url.end(), isSeparator);
    if (separators < 4) {
        if (error)
            *error = concat(kErrorLinePrefix, url);
        return concat("!", url);
    }
    // Skip the trailing separator of the directory itself.
    const size_t prev = url.substr(0, url.size() - 1).find_last_of("/\\");
    return std::string(url.substr(0, prev + 1));
}

bool SpiderUrl::endsWithOnlyExtension(std::string_view text, std::string_view ext)
{
    const std::string needle = concat(".", ext);
    const size_t first = text.find(needle);
    return first != std::string_view::npos && text.size() >= needle.size() && first == text.size() - needle.size();
}

std::string SpiderUrl::resolve(std::string link, const Parts& linkParts, const Context& page,
                               const std::vector<std::string>& extensions, std::vector<std::string>* errors)
{
    if (startsWith(link, "/"))
        return page.base + link;
    if (startsWith(link, "\\") || linkParts.proto.find("/?") != std::string::npos)
        return page.base + "/" + link;
    if (link.find(page.base) != std::string::npos)
        return link;
    if (startsWith(link, "./") || startsWith(link, ".\\"))
        return concat(page.dir, std::string_view(link).substr(2));
    if (startsWith(link, "../") || startsWith(link, "..\\")) {
        std::string d = page.dir;
        std::string_view rest = link;
        while (startsWith(rest, "../") || startsWith(rest, "..\\")) {
            std::string failure;
            d = prevUrl(d, &failure);
            if (!failure.empty() && errors)
                errors->push_back(std::move(failure));
            rest.remove_prefix(3);
        }
        return concat(d, rest);
    }
    const std::string_view t = std::string_view(link).substr(0, link.find('?'));
    for (const std::string& e : extensions) {
        if (linkParts.host.empty() || linkParts.host.find('.') == std::string::npos ||
            (linkParts.proto.empty() && endsWithOnlyExtension(t, e)))
            return page.dir + link;
    }
    if (linkParts.proto.empty() && !linkParts.host.empty())
        return "http://" + link;
    return link;
}

bool SpiderUrl::isPage(std::string_view link, const Parts& linkParts, const std::vector<std::string>& extensions)
{
    if (extensions.empty())
        return false;
    if (!linkParts.proto.empty() && !linkParts.host.empty() && linkParts.path.empty())
        return true;
    // The file extension as the old runtime saw it: from the last "." unless a
    // "\" or ":" comes after it, so a dotted host or directory name counts.
    const size_t delimiter = link.find_last_of(".\\:");
    if (delimiter != std::string_view::npos && link[delimiter] == '.' &&
        link.substr(delimiter).find('/') != std::string_view::npos)
        return true;
    if (!link.empty() && link.back() == '/')
        return true;
    const size_t query = link.find('?');
    for (const std::string& e : extensions) {
        if (endsWithOnlyExtension(link, e))
            return true;
        if (query != std::string_view::npos && endsWithOnlyExtension(link.substr(0, query), e))
            return true;
    }
    return false;
}

namespace {

bool isTrackingParameter(std::string_view name)
{
    const std::string lowered = SpiderUrl::lower(name);
    return lowered.rfind("utm_", 0) == 0 || lowered == "gclid" || lowered == "fbclid";
}

struct Split {
    std::string scheme;     // lower-cased, without "://"
    std::string authority;  // as written
    std::string rest;       // path, query (and fragment)
};

bool split(std::string_view url, Split& out)
{
    const size_t marker = url.find("://");
    if (marker == std::string_view::npos || marker == 0)
        return false;
    out.scheme = SpiderUrl::lower(url.substr(0, marker));
    if (out.scheme != "http" && out.scheme != "https")
        return false;
    const std::string_view after = url.substr(marker + 3);
    const size_t end = after.find_first_of("/?#");
    out.authority = std::string(after.substr(0, end));
    out.rest = end == std::string_view::npos ? std::string() : std::string(after.substr(end));
    return !out.authority.empty();
}

std::string hostPort(const Split& s)
{
    std::string authority = s.authority;
    std::string user;
    if (const size_t at = authority.rfind('@'); at != std::string::npos) {
        user = authority.substr(0, at + 1);
        authority = authority.substr(at + 1);
    }
    authority = SpiderUrl::lower(authority);
    const size_t colon = authority.rfind(':');
    if (colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        if (port.empty() || (s.scheme == "http" && port == "80") || (s.scheme == "https" && port == "443"))
            authority.resize(colon);
    }
    return user + authority;
}

} // namespace

std::string SpiderUrl::normalize(std::string_view url, bool dropTracking)
{
    Split s;
    if (!split(url, s))
        return std::string(url);
    std::string rest = s.rest.substr(0, s.rest.find('#'));
    std::string path = rest.substr(0, rest.find('?'));
    std::string query = rest.size() > path.size() ? rest.substr(path.size() + 1) : std::string();
    bool hadQuery = rest.size() > path.size();
    if (path.empty())
        path.assign(1, '/');  // not = "/": GCC 12 warns falsely of an overlap
    if (dropTracking && !query.empty()) {
        std::string kept;
        size_t start = 0;
        while (start <= query.size()) {
            size_t amp = query.find('&', start);
            if (amp == std::string::npos)
                amp = query.size();
            const std::string_view pair = std::string_view(query).substr(start, amp - start);
            if (!pair.empty() && !isTrackingParameter(pair.substr(0, pair.find('=')))) {
                if (!kept.empty())
                    kept += '&';
                kept.append(pair);
            }
            start = amp + 1;
        }
        query = kept;
        hadQuery = !kept.empty();
    }
    std::string out = s.scheme + "://" + hostPort(s) + path;
    if (hadQuery) {
        out += '?';
        out += query;
    }
    return out;
}

std::string SpiderUrl::origin(std::string_view url)
{
    Split s;
    if (!split(url, s))
        return {};
    std::string hp = hostPort(s);
    if (const size_t at = hp.rfind('@'); at != std::string::npos)
        hp = hp.substr(at + 1);
    return s.scheme + "://" + hp;
}

std::string SpiderUrl::pathAndQuery(std::string_view url)
{
    Split s;
    if (!split(url, s))
        return "/";
    std::string rest = s.rest.substr(0, s.rest.find('#'));
    if (rest.empty() || rest[0] != '/')
        rest.insert(rest.begin(), '/');
    return rest;
}

std::string SpiderUrl::resolveReference(std::string_view base, std::string_view location)
{
    std::string_view ref = location;
    while (!ref.empty() && (ref.front() == ' ' || ref.front() == '\t'))
        ref.remove_prefix(1);
    while (!ref.empty() && (ref.back() == ' ' || ref.back() == '\t'))
        ref.remove_suffix(1);
    Split b;
    if (!split(base, b))
        return std::string(ref);
    if (ref.empty())
        return std::string(base.substr(0, base.find('#')));
    Split r;
    if (split(ref, r))
        return std::string(ref);
    if (ref.find("://") != std::string_view::npos)
        return std::string(ref);  // another scheme: left as it is
    if (ref.substr(0, 2) == "//")
        return b.scheme + ":" + std::string(ref);
    const std::string root = b.scheme + "://" + b.authority;
    std::string basePath = b.rest.substr(0, b.rest.find_first_of("?#"));
    if (basePath.empty())
        basePath.assign(1, '/');
    std::string merged;
    std::string tail;
    if (ref.front() == '/') {
        merged = std::string(ref);
    } else if (ref.front() == '?' || ref.front() == '#') {
        merged = basePath + std::string(ref);
    } else {
        merged = basePath.substr(0, basePath.rfind('/') + 1) + std::string(ref);
    }
    // Remove dot segments from the path part.
    const size_t q = merged.find_first_of("?#");
    if (q != std::string::npos) {
        tail = merged.substr(q);
        merged.resize(q);
    }
    std::vector<std::string> segments;
    size_t start = 1;
    const bool trailing = merged.size() > 1 && (merged.back() == '/' || merged.ends_with("/.") || merged.ends_with("/.."));
    while (start <= merged.size()) {
        size_t slash = merged.find('/', start);
        if (slash == std::string::npos)
            slash = merged.size();
        const std::string segment = merged.substr(start, slash - start);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (segment != "." && !segment.empty()) {
            segments.push_back(segment);
        } else if (segment.empty() && slash < merged.size()) {
            // an empty segment in the middle ("a//b") is kept as written
            segments.push_back(segment);
        }
        start = slash + 1;
    }
    std::string path;
    for (const std::string& segment : segments)
        path += "/" + segment;
    if (path.empty() || trailing)
        path += "/";
    return root + path + tail;
}
