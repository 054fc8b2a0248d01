#include "spider/sitemap_writer.h"

#include "spider/site_audit.h"

#include <cstdio>
#include <fstream>

namespace {

constexpr std::string_view kUrlsetHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n";
constexpr std::string_view kUrlsetTail = "</urlset>\n";
constexpr std::string_view kIndexHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<sitemapindex xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n";
constexpr std::string_view kIndexTail = "</sitemapindex>\n";

std::string urlElement(const SitemapWriter::Entry& e)
{
    std::string out = "  <url>\n    <loc>" + SitemapWriter::escapeLoc(e.loc) + "</loc>\n";
    if (!e.lastmod.empty())
        out += "    <lastmod>" + e.lastmod + "</lastmod>\n";
    return out + "  </url>\n";
}

bool writeFile(const std::string& path, const std::string& text, std::string* error)
{
    // Through a temporary file beside it, so an upload never meets half a sitemap.
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        file.flush();
        if (!file) {
            if (error)
                *error = "cannot write " + path;
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        if (error)
            *error = "cannot write " + path;
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

std::string SitemapWriter::escapeLoc(std::string_view url)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size() + 16);
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '&': out += "&amp;"; continue;
        case '\'': out += "&apos;"; continue;
        case '"': out += "%22"; continue;
        case '<': out += "%3C"; continue;
        case '>': out += "%3E"; continue;
        default: break;
        }
        if (c <= 0x20 || c >= 0x7F || c == '\\' || c == '^' || c == '`' || c == '{' || c == '|' || c == '}') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string SitemapWriter::w3cFromHttpDate(std::string_view text)
{
    // IMF-fixdate: "Sun, 06 Nov 1994 08:49:37 GMT" (the form servers send).
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const size_t comma = text.find(',');
    if (comma != std::string_view::npos)
        text.remove_prefix(comma + 1);
    char month[4] = {};
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), " %d %3s %d %d:%d:%d", &day, month, &year, &hour, &minute, &second) != 6)
        return {};
    int m = 0;
    for (int i = 0; i < 12; ++i)
        if (std::string_view(month) == months[i])
            m = i + 1;
    if (m == 0 || day < 1 || day > 31 || year < 1970 || year > 9999 || hour > 23 || minute > 59 || second > 60)
        return {};
    char out[64];
    std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%02d+00:00", year, m, day, hour, minute, second);
    return out;
}

std::vector<SitemapWriter::Entry> SitemapWriter::entriesOf(const SiteAudit& audit)
{
    std::vector<Entry> entries;
    for (const SiteAudit::Row& r : audit.rows) {
        if (!r.listed())
            continue;
        std::string lastmod = w3cFromHttpDate(r.lastModified);
        if (lastmod.empty())
            lastmod = r.changed;
        entries.push_back({r.url, lastmod});
    }
    return entries;
}

std::vector<std::string> SitemapWriter::write(const std::vector<Entry>& entries, const std::string& dir,
                                              const std::string& siteRoot, std::string* error)
{
    const std::string folder = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    // Cut the addresses into files by count and by size.
    std::vector<std::string> bodies;
    std::string body;
    size_t inBody = 0;
    for (const Entry& e : entries) {
        const std::string element = urlElement(e);
        if (inBody == kMaxUrls ||
            (inBody > 0 && kUrlsetHead.size() + body.size() + element.size() + kUrlsetTail.size() > kMaxBytes)) {
            bodies.push_back(std::move(body));
            body.clear();
            inBody = 0;
        }
        body += element;
        ++inBody;
    }
    bodies.push_back(std::move(body));

    std::vector<std::string> written;
    if (bodies.size() == 1) {
        if (!writeFile(folder + kIndexName, std::string(kUrlsetHead) + bodies[0] + std::string(kUrlsetTail), error))
            return {};
        return {kIndexName};
    }
    std::string index(kIndexHead);
    std::vector<std::string> parts;
    for (size_t i = 0; i < bodies.size(); ++i) {
        const std::string name = "sitemap" + std::to_string(i + 1) + ".xml";
        if (!writeFile(folder + name, std::string(kUrlsetHead) + bodies[i] + std::string(kUrlsetTail), error))
            return {};
        parts.push_back(name);
        index += "  <sitemap>\n    <loc>" + escapeLoc(siteRoot + name) + "</loc>\n  </sitemap>\n";
    }
    index += kIndexTail;
    if (!writeFile(folder + kIndexName, index, error))
        return {};
    written.push_back(kIndexName);
    written.insert(written.end(), parts.begin(), parts.end());
    return written;
}
