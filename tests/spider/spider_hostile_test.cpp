// A crawl of a site whose server misbehaves on some pages: each such page ends
// at its bound with an error line naming it, its cut body yields no links,
// and the crawl goes on to the pages that answer properly.
#include "peers/hostile_http_peer.h"
#include "spider/spider_thread.h"
#include "support/http_limits.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Act = HostileHttpPeer::Act;

TEST(SpiderHostileTest, EndlessAndTricklingPagesEndAtTheirBoundsAndTheCrawlGoesOn)
{
    // From the tested messages, 64 * 1024 is the 65536-byte page bound and 300 gives the 0.3 s
    // window.
    ScopedHttpLimits bounds(64 * 1024, 300, 1500);
    HostileHttpPeer peer;
    peer.on("/", Act::Page,
            "<a href=\"endless.html\">1</a><a href=\"trickle.html\">2</a><a href=\"status.html\">3</a>"
            "<a href=\"huge.html\">4</a><a href=\"overlong.html\">5</a><a href=\"fine.html\">6</a>");
    // Each hostile page links a page of its own that must never be listed.
    peer.on("/endless.html", Act::EndlessBody, "<a href=\"from-endless.html\">x</a>");
    peer.on("/trickle.html", Act::TrickleBody, "<a href=\"from-trickle.html\">x</a>");
    peer.on("/status.html", Act::TrickleStatus, "<a href=\"from-status.html\">x</a>");
    peer.on("/huge.html", Act::HugeDeclared);
    // The overlong answer's declared part holds the link to declared.html, so that part is read as
    // the page.
    peer.on("/overlong.html", Act::Overlong, "<a href=\"declared.html\">x</a>");
    peer.on("/declared.html", Act::Page, "end");
    peer.on("/fine.html", Act::Page, "end");
    peer.start();

    TSpiderThread::Settings s;
    s.StartUrl = peer.url("/");
    s.Extensions = {"htm", "html"};
    QStringList urls, errors;
    TSpiderThread::Handlers h;
    h.error = [&](const QString& text) { errors << text; };
    TSpiderThread thread(s, h);
    QEventLoop loop;
    QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    const auto started = std::chrono::steady_clock::now();
    thread.start();
    loop.exec();
    ASSERT_TRUE(thread.isFinished());
    QCoreApplication::processEvents();
    for (const std::string& url : thread.Found())
        urls << QString::fromStdString(url);
    // Every bounded page has to end well before the 20 s wait timer, so the whole crawl must take
    // under 10 s.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);

    auto q = [&](const char* path) { return QString::fromStdString(peer.url(path)); };
    EXPECT_TRUE(urls.contains(q("/fine.html")));
    EXPECT_TRUE(urls.contains(q("/declared.html"))) << "the declared part of an overlong answer is the page";
    for (const char* never : {"/from-endless.html", "/from-trickle.html", "/from-status.html"})
        EXPECT_FALSE(urls.contains(q(never))) << never;
    EXPECT_EQ(thread.ReturnValue(), TSpiderThread::Errors);
    const QString limit = QStringLiteral("Page larger than the 65536 bytes limit");
    const QString slow = QStringLiteral("Time-out: less than 64 bytes in 0.3 s");
    const std::pair<const char*, QString> expected[] = {
        {"/endless.html", limit}, {"/huge.html", limit}, {"/trickle.html", slow}, {"/status.html", slow}};
    // Each bounded page gives two error lines next to each other: the skip line naming the page,
    // then its reason.
    for (const auto& [path, why] : expected) {
        const int at = errors.indexOf(QStringLiteral("Can't get %1 ! Will be skipped!").arg(q(path)));
        ASSERT_GE(at, 0) << path << "\n" << errors.join(u'\n').toStdString();
        EXPECT_EQ(errors.value(at + 1), why) << path;
    }
    // Four bounded pages with two lines each make eight, so the overlong and fine pages add no
    // error lines.
    EXPECT_EQ(errors.size(), 8) << errors.join(u'\n').toStdString();
    // The peer sent less than 64 MiB of body, so the endless and huge bodies were cut off rather
    // than drained.
    EXPECT_LT(peer.bodyBytesSent(), 64ll << 20);
}

} // namespace
