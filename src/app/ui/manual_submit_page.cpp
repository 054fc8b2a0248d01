#include "app/ui/manual_submit_page.h"

#include "app/data.h"
#include "app/ui/web_view_host.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "record_store/my_table.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

ManualSubmitPage::ManualSubmitPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("manualSubmitPage"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* home = new QPushButton(tr("Go to Main Page"));
    home->setObjectName(QStringLiteral("goToMainPage"));
    m_back = new QPushButton(tr("Back"));
    m_back->setObjectName(QStringLiteral("back"));
    m_forward = new QPushButton(tr("Forward"));
    m_forward->setObjectName(QStringLiteral("forward"));
    auto* help = new QPushButton(tr("Help"));
    row->addWidget(home);
    row->addWidget(m_back);
    row->addWidget(m_forward);
    row->addStretch(1);
    row->addWidget(help);
    layout->addLayout(row);
    m_browser = new WebViewHost;
    layout->addWidget(m_browser, 1);

    connect(home, &QPushButton::clicked, this, &ManualSubmitPage::goToMainPage);
    connect(m_back, &QPushButton::clicked, m_browser, &WebViewHost::back);
    connect(m_forward, &QPushButton::clicked, m_browser, &WebViewHost::forward);
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("Submit.html")); });
    connect(m_browser, &WebViewHost::historyChanged, this, &ManualSubmitPage::updateHistoryButtons);
    connect(m_browser, &WebViewHost::loadFinished, this, [this](bool ok) {
        if (!ok && !m_triedFallback) {
            m_triedFallback = true;
            m_browser->load(QUrl(fallbackAddress()));
        }
    });
    updateHistoryButtons();
}

QString ManualSubmitPage::shippedPage()
{
    return Paths::home() + QStringLiteral("manual/index.html");
}

QString ManualSubmitPage::fallbackAddress()
{
    // The page shipped in the home works offline; the maker's page only when it is gone.
    if (QFileInfo(shippedPage()).isFile())
        return QUrl::fromLocalFile(shippedPage()).toString();
    return QStringLiteral("https://zephlon.org/manual/");
}

QUrl ManualSubmitPage::resolve(const QString& address)
{
    if (address.isEmpty())
        return {};
    // A relative address names a file of the program home, and only there.
    if (!address.contains(QStringLiteral("://"))) {
        const QString home = QDir(Paths::home()).canonicalPath();
        const QString file = QFileInfo(Paths::home() + address).canonicalFilePath();
        if (file.isEmpty() || home.isEmpty() || !file.startsWith(home + u'/'))
            return {};
        return QUrl::fromLocalFile(file);
    }
    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    return url;
}

QString ManualSubmitPage::manualAddress()
{
    if (!Data || !Data->System || Data->System->RecordCount() == 0)
        return {};
    Data->System->First();
    QString address = toQ(Data->System->FieldByName("URLManual")->AsString());
    address.replace(QStringLiteral("Quandix"), QStringLiteral("Pelorin"));
    return address.trimmed();
}

void ManualSubmitPage::goToMainPage()
{
    m_triedFallback = false;
    QString address;
    try {
        address = manualAddress();
    } catch (const std::exception&) {
        address.clear();  // a system table without URLManual
    }
    const QUrl url = resolve(address);
    if (url.isEmpty()) {
        m_triedFallback = true;
        m_browser->load(QUrl(fallbackAddress()));
        return;
    }
    m_browser->load(url);
}

void ManualSubmitPage::updateHistoryButtons()
{
    m_back->setEnabled(m_browser->canGoBack());
    m_forward->setEnabled(m_browser->canGoForward());
}
