#include "submission/indexnow_key.h"

#include "record_store/my_field.h"
#include "record_store/my_simple_table.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace IndexNowKey {

std::string Generate()
{
    if (sodium_init() < 0)
        throw std::runtime_error("no cryptographic random source");
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return std::string(hex, sizeof bytes * 2);
}

bool IsValid(std::string_view key)
{
    if (key.size() < 8 || key.size() > 128)
        return false;
    for (const char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

std::string Ensure(TMySimpleTable& project)
{
    const int row = project.RecNo();
    if (row < 0 || row >= project.RecordCount() || project.MetaRecord().IndexOf(kField) < 0)
        return {};
    TMyField* field = project.FieldByName(kField);
    std::string key = field->AsString();
    if (IsValid(key))
        return key;
    key = Generate();
    project.Edit();
    field->SetAsString(key);
    project.Post();
    return key;
}

std::string FileName(std::string_view key)
{
    return std::string(key) + ".txt";
}

std::string FileUrl(std::string_view siteUrl, std::string_view key)
{
    std::string_view rest = siteUrl;
    // The engines look for the key where the site itself answers: an http-only
    // site serves it over http. Anything but an explicit "http" is https.
    std::string scheme = "https";
    if (const auto end = rest.find("://"); end != std::string_view::npos) {
        std::string given(rest.substr(0, end));
        std::transform(given.begin(), given.end(), given.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (given == "http")
            scheme = given;
        rest.remove_prefix(end + 3);
    }
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos)
        rest.remove_prefix(at + 1);
    return scheme + "://" + std::string(rest) + "/" + FileName(key);
}

bool FileHolds(std::string_view content, std::string_view key)
{
    const auto begin = content.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (begin == std::string_view::npos)
        return false;
    const auto end = content.find_last_not_of(" \t\r\n");
    return content.substr(begin, end - begin + 1) == key;
}

} // namespace IndexNowKey

#include "platform/http.h"

#include <QCoreApplication>
#include <QString>

namespace IndexNowKey {

std::string CheckFile(const std::string& fileUrl, std::string_view key, const std::string& proxyHost, int proxyPort,
                      const std::string& proxyUser, const std::string& proxyPassword)
{
    Http::Request request;
    request.url = fileUrl;
    request.maxRedirects = 5;
    request.timeoutMs = 10000;
    request.kind = Http::Kind::Answer;
    request.connectTimeoutMs = 10000;
    request.proxyHost = proxyHost;
    request.proxyPort = proxyPort;
    request.proxyUser = proxyUser;
    request.proxyPassword = proxyPassword;
    Http http;
    const Http::Response response = http.perform(request);
    const QString url = QString::fromStdString(fileUrl);
    if (!response.completed())
        return QCoreApplication::translate("IndexNowKey", "%1 could not be read (%2).")
            .arg(url, QString::fromStdString(response.error))
            .toStdString();
    if (response.status != 200)
        return QCoreApplication::translate("IndexNowKey", "%1 answered %2 instead of the key file.")
            .arg(url, QString::number(response.status))
            .toStdString();
    if (!FileHolds(response.body, key))
        return QCoreApplication::translate("IndexNowKey", "%1 does not hold the project's key.").arg(url).toStdString();
    return {};
}

} // namespace IndexNowKey
