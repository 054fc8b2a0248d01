#include "submission/subyahoo.h"

#include "platform/core/regex.h"
#include "platform/paths.h"

#include <QCoreApplication>

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

TSubyahoo::TSubyahoo(std::string patternPath, std::string home)
    : m_patterns(patternPath.empty() ? (Paths::db() + QStringLiteral("d001y_new.pdb")).toStdString()
                                     : std::move(patternPath)),
      m_home(home.empty() ? std::string(kDefaultHome) : std::move(home))
{
}

void TSubyahoo::SetProxy(const std::string& host, int port, const std::string& user, const std::string& password)
{
    m_client.setProxy(host, port, user, password);
}

void TSubyahoo::Abort()
{
    m_client.abort();
}

bool TSubyahoo::download(const std::string& address, const std::string& referer, std::string& body, std::string& error)
{
    Failed = false;
    const Http::Response response = m_client.get(address, referer);
    if (!response.completed()) {
        Failed = true;
        error = response.aborted ? std::string("Aborted") : response.error;
        return false;
    }
    if (response.status >= 400) {
        Failed = true;
        // Runs on the chooser's reading thread; translate() may be called from any thread.
        error = QCoreApplication::translate("TSubyahoo", "HTTP %1 reading %2")
                    .arg(QString::number(response.status), QString::fromStdString(address))
                    .toStdString();
        return false;
    }
    body = response.body;
    return true;
}

std::string TSubyahoo::baseOf(const std::string& page, const std::string& address)
{
    // Quoted or not, http, https or ftp, with a port: what a page may write.
    static const Regex baseTag(R"((?i)<base\s+href\s*=\s*["']?((?:ftp|https?)://[^"'\s>]+))");
    const Regex::Match match = baseTag.find(page);
    if (match.found)
        return match.group(page, 1);
    const std::size_t query = address.find_first_of("?#");
    const std::string path = address.substr(0, query);
    const std::size_t hostStart = path.find("://");
    const std::size_t slash = path.rfind('/');
    if (hostStart != std::string::npos && slash != std::string::npos && slash > hostStart + 2)
        return path.substr(0, slash + 1);
    return path + "/";
}

std::string TSubyahoo::resolve(const std::string& base, const std::string& link)
{
    if (!link.empty() && link.front() == '/') {
        std::size_t at = std::string::npos;
        int found = 0;
        for (std::size_t i = 0; i < base.size(); ++i) {
            if (base[i] == '/' && ++found == 3) {
                at = i;
                break;
            }
        }
        return (at == std::string::npos ? base : base.substr(0, at)) + link;
    }
    return base + link;
}

void TSubyahoo::findLinks(const std::string& region, const char* label)
{
    const std::string start = line(label, 1);
    const std::string middle = line(label, 2);
    const std::string end = line(label, 3);
    if (start.empty() || middle.empty() || end.empty())
        return;
    std::size_t at = region.find(start);
    while (at != std::string::npos) {
        const std::size_t addressStart = at + start.size();
        const std::size_t mid = region.find(middle, addressStart);
        const std::size_t stop = mid == std::string::npos ? mid : region.find(end, mid + middle.size());
        if (stop == std::string::npos) {
            at = region.find(start, at + start.size());
            continue;
        }
        std::string name = region.substr(mid + middle.size(), stop - mid - middle.size());
        replaceAll(name, "&amp;", "&");
        SubUrls.push_back(resolve(m_base, region.substr(addressStart, mid - addressStart)));
        SubNames.push_back(std::move(name));
        HasSubcategories = true;
        at = region.find(start, stop + end.size());
    }
}

void TSubyahoo::Open(const std::string& address, const std::string& referer)
{
    const CategoryPageClient::AbortScope abortScope(m_client);
    SubUrls.clear();
    SubNames.clear();
    Params.clear();
    HasSubcategories = false;
    Submittable = false;
    Failed = false;

    std::string page;
    std::string error;
    if (!download(address, referer, page, error)) {
        if (m_client.aborted())
            return;
        throw DownloadError(error);
    }
    try {
        m_base = baseOf(page, address);
    } catch (const Regex::Error& e) {
        throw DownloadError(e.what());
    }

    if (address == m_home) {
        findLinks(page, "main menu:");
    } else {
        std::string region = page;
        const std::string regionStart = line("submenu:", 4);
        const std::size_t from = regionStart.empty() ? std::string::npos : region.find(regionStart);
        if (from != std::string::npos)
            region.erase(0, from + 1);
        std::string regionEnd = line("submenu:", 5);
        if (regionEnd.empty() || region.find(regionEnd) == std::string::npos)
            regionEnd = line("submenu:", 6);
        const std::size_t to = regionEnd.empty() ? std::string::npos : region.find(regionEnd);
        if (to != std::string::npos)
            region.resize(to);
        findLinks(region, "submenu:");
    }

    // The suggest address is the quoted attribute value right before the marker.
    const std::string marker = line("issubmit:", 1);
    const std::size_t at = marker.empty() ? std::string::npos : page.find(marker);
    if (at != std::string::npos && at >= 2) {
        const std::size_t eq = page.rfind('=', at - 1);
        if (eq != std::string::npos && eq + 2 <= at - 1) {
            std::string suggest = page.substr(eq + 2, at - 1 - (eq + 2));
            if (suggest.find("://") == std::string::npos)
                suggest = resolve(m_base, suggest);
            std::string form;
            if (!download(suggest, address, form, error)) {
                // Left as the directory reports it; the chooser decides on Failed.
                Submittable = !m_client.aborted();
            } else {
                const std::string refused = line("issubmit:", 2);
                const std::string needed = line("issubmit:", 3);
                if ((refused.empty() || form.find(refused) == std::string::npos) &&
                    form.find(needed) != std::string::npos)
                    readParams(form);
            }
        }
    }
    if (m_client.aborted()) {
        HasSubcategories = false;
        Submittable = false;
    }
}

void TSubyahoo::readParams(const std::string& page)
{
    bool all = true;
    for (int n = 1; n <= 2; ++n) {
        const std::string marker = line("param:", n);
        const std::size_t at = marker.empty() ? std::string::npos : page.find(marker);
        if (at == std::string::npos) {
            all = false;
            continue;
        }
        const std::size_t valueStart = at + marker.size();
        std::size_t quote = page.find('"', valueStart);
        if (quote == std::string::npos)
            quote = page.size();
        const std::string value = page.substr(valueStart, quote - valueStart);
        // The name sits quoted between "=" and the first space: name="x" value="
        const std::size_t eq = marker.find('=');
        const std::size_t space = marker.find(' ');
        std::string name;
        if (eq != std::string::npos && space != std::string::npos && space >= eq + 3)
            name = marker.substr(eq + 2, space - eq - 3);
        Params.push_back(name + "=" + value);
    }
    Params.push_back(line("ReadyParam:", 1));
    Params.push_back(line("ReadyParam:", 2));
    Submittable = all;
}
