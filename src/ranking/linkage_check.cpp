#include "ranking/linkage_check.h"

#include "app/encoded_ini.h"
#include "platform/core/regex.h"
#include "platform/http.h"
#include "platform/text.h"
#include "ranking/popular_thread.h"

#include <cctype>

std::string LinkageCheck::QueryUrl(const std::string& url, const std::string& site)
{
    return Regex::replaceText(url, "[domain]", site);
}

std::string LinkageCheck::CountText(const std::string& page, const std::string& bef, const std::string& aft,
                                    const std::string& ini)
{
    std::string text = page;
    // An empty marker is never found.
    auto skipPast = [&text](const std::string& marker) {
        if (marker.empty())
            return false;
        const size_t at = text.find(marker);
        if (at == std::string::npos)
            return false;
        text.erase(0, at + marker.size());
        return true;
    };
    skipPast(ini);
    std::string leadIn, marker = bef;
    if (const size_t split = bef.find("/%20"); split != std::string::npos) {
        leadIn = bef.substr(0, split);
        marker = bef.substr(split + 4);
    }
    skipPast(leadIn);
    if (!skipPast(marker))
        return {};
    const size_t end = aft.empty() ? std::string::npos : text.find(aft);
    if (end == std::string::npos)
        return {};
    std::string count = text.substr(0, end);
    size_t b = 0, e = count.size();
    while (b < e && static_cast<unsigned char>(count[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(count[e - 1]) <= ' ')
        --e;
    return count.substr(b, e - b);
}

long long LinkageCheck::Count(const std::string& page, const std::string& bef, const std::string& aft,
                              const std::string& ini)
{
    std::string text = CountText(page, bef, aft, ini);
    if (text.empty())
        text.assign(1, '0');
    std::string digits;
    for (char c : text)
        if (c != '.' && c != ',')
            digits += c;
    size_t i = !digits.empty() && (digits[0] == '-' || digits[0] == '+') ? 1 : 0;
    if (i == digits.size() || digits.size() > 18)
        return 0;
    for (size_t k = i; k < digits.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(digits[k])))
            return 0;
    return std::stoll(digits);
}

const char* LinkageCheck::Verdict(long long count)
{
    if (count < 10)
        return QT_TRANSLATE_NOOP("LinkageCheck", "Get Help Fast! ");
    if (count < 25)
        return QT_TRANSLATE_NOOP("LinkageCheck", "You're getting there... ");
    if (count < 100)
        return QT_TRANSLATE_NOOP("LinkageCheck", "Not bad... ");
    if (count < 500)
        return QT_TRANSLATE_NOOP("LinkageCheck", "Nice job... ");
    if (count < 1000)
        return QT_TRANSLATE_NOOP("LinkageCheck", "Wow!");
    return QT_TRANSLATE_NOOP("LinkageCheck", "You Rule!");
}

LinkageCheck::Fetched LinkageCheck::Fetch(const std::string& address, const Proxy& proxy, Http::Abort* abort)
{
    Http::Request request;
    request.url = address;
    // Engines refuse an old browser over HTTP/1.0; the program names itself.
    request.version = Http::Version::Http11;
    request.headers = {{"Connection", "close"}, {"User-Agent", TPopularThread::UserAgent()}, {"Accept", kAccept}};
    request.cookies = true;
    request.maxRedirects = 10;
    request.timeoutMs = 60000;
    request.proxyHost = proxy.host;
    int port = 0;
    try {
        port = std::stoi(proxy.port);
    } catch (...) {
        port = 0;
    }
    request.proxyPort = port;
    request.proxyUser = proxy.user;
    request.proxyPassword = proxy.password;
    Http http;
    Http::Response response = http.perform(request, abort);
    Fetched out;
    if (!response.completed())
        out.error = response.aborted ? std::string("cancelled") : response.error;
    else if (response.status < 200 || response.status > 299)
        out.error = "HTTP " + std::to_string(response.status);
    else {
        out.ok = true;
        out.page = std::move(response.body);
    }
    return out;
}

bool LinkageCheck::LoadEngines(const std::string& encodedFile, std::vector<TLinkageEngine>& engines)
{
    engines.clear();
    Ini ini;
    if (!ReadEncodedIni(toQ(encodedFile), ini))
        return false;
    for (const Ini::Section& s : ini.sections())
        engines.push_back({s.name, s.value("url"), s.value("bef"), s.value("aft"), s.value("ini")});
    return true;
}
