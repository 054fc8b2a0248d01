#include "submission/subdmoz.h"

#include "app/command_line.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>

namespace {

// Joins an address and a path without doubling the slash between them.
std::string joinUrl(const std::string& head, const std::string& tail)
{
    if (!head.empty() && head.back() == '/' && !tail.empty() && tail.front() == '/')
        return head + tail.substr(1);
    return head + tail;
}

void eraseAll(std::string& text, const std::string& marker)
{
    if (marker.empty())
        return;
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
        text.erase(at, marker.size());
}

} // namespace

TSubdmoz::TSubdmoz(std::string patternPath, std::string root)
    : m_patterns(patternPath.empty() ? (Paths::db() + QStringLiteral("d001d.pdb")).toStdString()
                                     : std::move(patternPath)),
      m_root(root.empty() ? std::string(kDefaultRoot) : std::move(root))
{
}

void TSubdmoz::SetProxy(const std::string& host, int port, const std::string& user, const std::string& password)
{
    m_client.setProxy(host, port, user, password);
}

void TSubdmoz::Abort()
{
    m_client.abort();
}

std::string TSubdmoz::download(const std::string& address, const std::string& referer)
{
    Failed = false;
    const Http::Response response = m_client.get(address, referer);
    if (!response.completed() || response.status >= 400) {
        Failed = true;
        return {};
    }
    if (CommandLine::hasSwitch(QStringLiteral("DEBUG"))) {
        QDir().mkpath(Paths::debugDir());
        QFile dump(Paths::debugDir() + QStringLiteral("kk.htm"));
        if (dump.open(QIODevice::WriteOnly | QIODevice::Truncate))
            dump.write(response.body.data(), static_cast<qint64>(response.body.size()));
    }
    return response.body;
}

std::string TSubdmoz::resolve(const std::string& address) const
{
    if (!address.empty() && address.front() == '/')
        return joinUrl(m_root, address);
    return joinUrl(m_current + "/", address);
}

void TSubdmoz::findLinks(const std::string& region)
{
    const bool mainMenu = m_current == m_root;
    const char* label = mainMenu ? "main menu:" : "submenu:";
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
        SubUrls.push_back(resolve(region.substr(addressStart, mid - addressStart)));
        SubNames.push_back(region.substr(mid + middle.size(), stop - mid - middle.size()));
        HasSubcategories = true;
        at = region.find(start, stop + end.size());
    }
}

void TSubdmoz::readParams(const std::string& page)
{
    bool all = true;
    for (int n = 1; n <= 5; ++n) {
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
        if (n < 5) {
            const std::size_t eq = marker.find('=');
            const std::size_t space = marker.find(' ');
            std::string name;
            if (eq != std::string::npos && space != std::string::npos && space > eq)
                name = marker.substr(eq + 1, space - eq - 1);
            Params.push_back(name + "=" + value);
        } else {
            Params.push_back(marker.substr(0, marker.size() - 1) + value);
        }
    }
    const std::string kids = line("param:", 6);
    if (!kids.empty() && page.find(kids) != std::string::npos)
        for (int n = 1; n <= 3; ++n)
            Params.push_back(line("kidsParam:", n));
    Submittable = all;
}

void TSubdmoz::Open(const std::string& address, const std::string& referer)
{
    const CategoryPageClient::AbortScope abortScope(m_client);
    m_current = address;
    SubUrls.clear();
    SubNames.clear();
    Params.clear();
    HasSubcategories = false;
    Submittable = false;
    Failed = false;

    const std::string page = download(address, referer);
    if (Failed)
        return;

    if (m_current == m_root) {
        std::string region = page;
        const std::string cutStart = line("main menu:", 4);
        const std::string cutEnd = line("main menu:", 5);
        const std::string cutTail = line("main menu:", 6);
        if (!cutStart.empty() && !cutEnd.empty()) {
            for (std::size_t at = region.find(cutStart); at != std::string::npos; at = region.find(cutStart, at)) {
                const std::size_t stop = region.find(cutEnd, at + cutStart.size());
                if (stop == std::string::npos)
                    break;
                region.erase(at, stop + cutEnd.size() - at);
                if (!cutTail.empty()) {
                    const std::size_t tail = region.find(cutTail, at);
                    if (tail != std::string::npos)
                        region.erase(tail, cutTail.size());
                }
            }
        }
        findLinks(region);
    } else {
        const std::string regionStart = line("submenu:", 4);
        const std::string regionEnd = line("submenu:", 5);
        std::string region = page;
        const std::size_t from = regionStart.empty() ? std::string::npos : region.find(regionStart);
        if (from != std::string::npos)
            region.erase(0, from + 1);
        const std::size_t to = regionEnd.empty() ? std::string::npos : region.find(regionEnd);
        if (to != std::string::npos)
            region.resize(to);
        eraseAll(region, line("submenu:", 6));
        eraseAll(region, line("submenu:", 7));
        findLinks(region);
    }

    // The suggest link's address is the quoted text that starts at its marker.
    const std::string marker = line("issubmit:", 1);
    const std::size_t at = marker.empty() ? std::string::npos : page.find(marker);
    std::string suggest;
    if (at != std::string::npos) {
        const std::size_t open = page.find('"', at);
        const std::size_t close = open == std::string::npos ? open : page.find('"', open + 1);
        if (close != std::string::npos)
            suggest = page.substr(open + 1, close - open - 1);
    }
    if (!suggest.empty()) {
        if (suggest.find("http") == std::string::npos)
            suggest = joinUrl(m_root, suggest);
        const std::string form = download(suggest, address);
        if (!Failed)
            readParams(form);
    }
    if (m_client.aborted()) {
        HasSubcategories = false;
        Submittable = false;
    }
}
