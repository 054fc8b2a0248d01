#include "analysis/page_fetch.h"

#include "app/data.h"
#include "platform/text.h"

#include <QEventLoop>
#include <QPointer>
#include <thread>

TPageFetch::TPageFetch(QObject* parent) : QObject(parent), m_abort(std::make_shared<Http::Abort>()) {}

TPageFetch::~TPageFetch()
{
    m_abort->abort();
}

TPageFetch::Result TPageFetch::fetch(const std::string& url, const Http::Headers& headers)
{
    Http::Request request;
    request.url = url;
    request.headers = headers;
    request.maxRedirects = 5;
    request.connectTimeoutMs = 30000;
    if (Data && Data->System && Data->System->RecordCount() > 0) {
        TSystemTable& system = *Data->System;
        request.proxyHost = system.FieldByName("Proxy")->AsString();
        request.proxyPort = toQ(system.FieldByName("ProxyPort")->AsString()).trimmed().toInt();
        request.proxyUser = system.FieldByName("ProxyUser")->AsString();
        request.proxyPassword = system.FieldByName("ProxyPassw")->AsString();
    }
    m_abort->reset();
    m_running = true;
    auto shared = std::make_shared<Result>();
    auto abortToken = m_abort;
    QEventLoop loop;
    QPointer<QEventLoop> guard(&loop);
    std::thread worker([request, shared, abortToken, &loop] {
        Http http;
        const Http::Response response = http.perform(request, abortToken.get());
        shared->ok = response.completed();
        shared->aborted = response.aborted || abortToken->isAborted();
        shared->status = response.status;
        shared->body = response.body;
        shared->error = response.error;
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    m_running = false;
    return *shared;
}

void TPageFetch::abort()
{
    m_abort->abort();
}
