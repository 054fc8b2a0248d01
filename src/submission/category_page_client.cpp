#include "submission/category_page_client.h"

void CategoryPageClient::setProxy(const std::string& host, int port, const std::string& user,
                                  const std::string& password)
{
    m_proxyHost = host;
    m_proxyPort = port;
    m_proxyUser = user;
    m_proxyPassword = password;
}

Http::Response CategoryPageClient::get(const std::string& address, const std::string& referer)
{
    Http::Request request;
    request.url = address;
    if (!referer.empty())
        request.headers.emplace_back("Referer", referer);
    request.proxyHost = m_proxyHost;
    request.proxyPort = m_proxyPort;
    request.proxyUser = m_proxyUser;
    request.proxyPassword = m_proxyPassword;
    request.maxRedirects = 5;
    return m_http.perform(request, &m_abort);
}
