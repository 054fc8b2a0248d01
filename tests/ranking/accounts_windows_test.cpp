// The accounts page of System options and the Linkage page's inbound-link
// count, driven offscreen against loopback peers of the services.

// The peers' JSON answers are written as literals.
#undef QT_NO_CAST_FROM_ASCII

#include "app/accounts.h"
#include "app/data_home.h"
#include "app/ui/frm_system.h"
#include "app/ui/linkage_page.h"
#include "platform/http.h"
#include "platform/prompt.h"
#include "platform/registry.h"
#include "ranking/ui/accounts_page.h"
#include "ranking/ui/form_linkage_api.h"
#include "support/http_peer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <thread>

namespace {

void reply(httplib::Response& res, int status, const QJsonObject& body)
{
    res.status = status;
    res.set_content(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

class AccountsWindowsTest : public DataHome {
protected:
    void SetUp() override
    {
        qputenv("ZEPHLON_KEYRING", "off");
        DataHome::SetUp();
        Prompt::installTestHook();
    }
    void TearDown() override
    {
        Prompt::removeTestHook();
        DataHome::TearDown();
    }

    static QTreeWidgetItem* row(AccountsPage& page, const QString& title)
    {
        const auto found = page.list()->findItems(title, Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
};

TEST_F(AccountsWindowsTest, SystemOptionsListAccountsWithSignInAndRemove)
{
    TfrmSystem::addPage({"Accounts", [] { return new AccountsPage; }});
    {
        TfrmSystem dialog;
        EXPECT_EQ(dialog.pages()->tabText(dialog.pages()->count() - 1), "Accounts");
        dialog.pages()->setCurrentIndex(dialog.pages()->count() - 1);
        dialog.show();
        QDir().mkpath(QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots"));
        dialog.grab().save(QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots/system_options_accounts.png"));
    }
    TfrmSystem::clearPages();

    AccountsPage page;
    ASSERT_EQ(page.list()->topLevelItemCount(), 4);
    auto* signIn = page.findChild<QPushButton*>("btSignIn");
    auto* remove = page.findChild<QPushButton*>("btRemoveAccount");
    EXPECT_FALSE(signIn->isEnabled()) << "nothing chosen yet";

    page.list()->setCurrentItem(row(page, "Bing Webmaster Tools"));
    EXPECT_TRUE(signIn->isEnabled());
    EXPECT_FALSE(remove->isEnabled()) << "nothing to remove";
    Prompt::queueInput("key-9");
    signIn->click();
    ASSERT_FALSE(Prompt::shown().empty());
    EXPECT_TRUE(Prompt::shown().back().isInput);
    EXPECT_EQ(accountSecret("bing"), std::optional<QString>("key-9"));
    QTreeWidgetItem* bing = row(page, "Bing Webmaster Tools");
    EXPECT_EQ(bing->text(1), "set");
    EXPECT_EQ(bing->text(2), "private file");
    EXPECT_TRUE(remove->isEnabled());

    Prompt::queueAnswer(Prompt::Yes);
    remove->click();
    EXPECT_FALSE(accountSecret("bing").has_value());
    EXPECT_EQ(row(page, "Bing Webmaster Tools")->text(1), "not set");
    EXPECT_FALSE(remove->isEnabled());

    markAccountNeedsSignIn("gsc", true);
    page.refresh();
    EXPECT_EQ(row(page, "Google Search Console")->text(1), "sign in again");
}

TEST_F(AccountsWindowsTest, SearchConsoleSignInRunsTheBrowserFlow)
{
    HttpPeer auth;
    std::string challenge, verifier;
    auth.server().Get("/auth", [&](const httplib::Request& req, httplib::Response& res) {
        challenge = req.get_param_value("code_challenge");
        res.status = 302;
        res.set_header("Location", req.get_param_value("redirect_uri") + "?code=c1&state=" +
                                       QUrl::toPercentEncoding(QString::fromStdString(req.get_param_value("state"))).toStdString());
    });
    auth.server().Post("/token", [&](const httplib::Request& req, httplib::Response& res) {
        const QUrlQuery form(QString::fromStdString(req.body));
        verifier = form.queryItemValue("code_verifier", QUrl::FullyDecoded).toStdString();
        const std::string s256 = QCryptographicHash::hash(QByteArray::fromStdString(verifier), QCryptographicHash::Sha256)
                                     .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
                                     .toStdString();
        if (s256 == challenge && form.queryItemValue("client_id") == "client-7" &&
            form.queryItemValue("client_secret") == "s3")
            reply(res, 200, {{"access_token", "at"}, {"refresh_token", "rt-7"}, {"expires_in", 3599}});
        else
            reply(res, 400, {{"error", "invalid_grant"}});
    });
    auth.start();
    Registry::setValue("GscAuthEndpoint", QString::fromStdString(auth.url("/auth")));
    Registry::setValue("GscTokenEndpoint", QString::fromStdString(auth.url("/token")));
    std::thread browser;
    const auto systemBrowser = AccountsPage::openBrowser;
    AccountsPage::openBrowser = [&browser](const std::string& url) {
        browser = std::thread([url] {
            Http http;
            Http::Request request;
            request.url = url;
            request.maxRedirects = 2;
            http.perform(request);
        });
        return true;
    };
    AccountsPage::signInWaitMs = 20000;

    AccountsPage page;
    page.list()->setCurrentItem(row(page, "Google Search Console"));
    Prompt::queueInput("client-7");
    Prompt::queueInput("s3");
    page.signIn();
    if (browser.joinable())
        browser.join();
    AccountsPage::openBrowser = systemBrowser;
    EXPECT_EQ(accountSecret("gsc"), std::optional<QString>("rt-7")) << Prompt::shownTexts().join('\n').toStdString();
    EXPECT_EQ(accountSetting("gsc", "client-id"), "client-7");
    EXPECT_EQ(row(page, "Google Search Console")->text(1), "set");
    EXPECT_FALSE(verifier.empty());
}

TEST_F(AccountsWindowsTest, LinkagePageCountsInboundLinksFromTheWebmasterApi)
{
    HttpPeer bing;
    std::string key = "key-1";
    bing.server().Get("/json/GetLinkCounts", [&](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("apikey") != key)
            return reply(res, 401, {{"ErrorCode", 14}, {"Message", "NotAuthorized"}});
        reply(res, 200, {{"d", QJsonObject{{"Links", QJsonArray{QJsonObject{{"Count", 4}, {"Url", "https://shop.example/a"}},
                                                                QJsonObject{{"Count", 30}, {"Url", "https://shop.example/"}}}},
                                           {"TotalPages", 1}}}});
    });
    bing.start();
    Registry::setValue("BingApiBase", QString::fromStdString(bing.url("/json/")));
    ASSERT_TRUE(setAccountSecret("bing", "key-1"));

    LinkagePage page;
    page.setSource("bing-api");
    EXPECT_FALSE(page.engineList()->isEnabled()) << "the engines play no part in this count";
    page.setSource("scan");
    EXPECT_TRUE(page.engineList()->isEnabled());

    {
        TFormLinkageApi window("shop.example");
        window.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.checkDone(); }, 20000));
        ASSERT_EQ(window.list()->topLevelItemCount(), 3);
        EXPECT_EQ(window.list()->topLevelItem(0)->text(1), "https://shop.example/");
        QTreeWidgetItem* all = window.list()->topLevelItem(2);
        EXPECT_EQ(all->text(2), "34");
        EXPECT_EQ(all->text(3), "Not bad... (inbound links)");
    }
    key = "key-2";
    TFormLinkageApi refused("shop.example");
    refused.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return refused.checkDone(); }, 20000));
    EXPECT_EQ(refused.list()->topLevelItemCount(), 0) << "a refusal is no count";
    EXPECT_TRUE(refused.status()->text().contains("refused")) << refused.status()->text().toStdString();
}

} // namespace
