#include "ranking/ui/form_linkage_api.h"

#include "app/ui/result_list_export.h"
#include "platform/text.h"
#include "ranking/bing_webmaster.h"
#include "ranking/linkage_check.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>

TFormLinkageApi::TFormLinkageApi(const QString& site, QWidget* parent) : QDialog(parent), m_site(site)
{
    setObjectName(QStringLiteral("FormLinkageApi"));
    setWindowTitle(tr("Inbound links"));
    setMinimumSize(300, 200);
    resize(640, 360);
    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("lvLinkage"));
    SetHeaderLabels(m_list, {tr("Search Engine"), tr("URL"), tr("Links"), tr("Status")},
                    {QStringLiteral("Search Engine"), QStringLiteral("URL"), QStringLiteral("Links"),
                     QStringLiteral("Status")});
    m_list->setRootIsDecorated(false);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_status = new QLabel(QCoreApplication::translate(LinkageCheck::kContext, LinkageCheck::kGettingResults));
    m_status->setObjectName(QStringLiteral("lbLinkageStatus"));
    m_status->setWordWrap(true);
    auto* exportButton = new QPushButton(tr("Export to Excel"));
    exportButton->setObjectName(QStringLiteral("bExcel"));
    auto* close = new QPushButton(tr("Close"));
    close->setObjectName(QStringLiteral("ButtonClose"));
    for (QPushButton* b : {exportButton, close})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportButton);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    connect(exportButton, &QPushButton::clicked, this, &TFormLinkageApi::exportToExcel);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormLinkageApi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_modal)
        m_modal.emplace();
    if (!m_started) {
        m_started = true;
        QTimer::singleShot(0, this, &TFormLinkageApi::runCheck);
    }
}

void TFormLinkageApi::hideEvent(QHideEvent* event)
{
    m_modal.reset();
    QDialog::hideEvent(event);
}

void TFormLinkageApi::done(int result)
{
    m_abort->abort();
    QDialog::done(result);
}

void TFormLinkageApi::runCheck()
{
    struct State {
        std::atomic<bool> done{false};
        BingWebmaster::Result result;
        std::vector<BingWebmaster::LinkCount> counts;
    };
    auto state = std::make_shared<State>();
    BingWebmaster api = BingWebmaster::FromAccount();
    const std::string site = fromQ(m_site);
    QThreadPool::globalInstance()->start([state, api, site, abort = m_abort]() mutable {
        state->result = api.LinkCounts(site, &state->counts, *abort);
        state->done.store(true);
    });
    while (!state->done.load())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    m_done = true;
    if (m_abort->isAborted())
        return;
    const QString engine = QStringLiteral("Bing Webmaster Tools");
    if (state->result.outcome != BingWebmaster::Outcome::Ok) {
        m_status->setText(QString::fromStdString(state->result.message));
        return;
    }
    std::stable_sort(state->counts.begin(), state->counts.end(),
                     [](const auto& a, const auto& b) { return a.count > b.count; });
    long long total = 0;
    for (const BingWebmaster::LinkCount& c : state->counts) {
        total += c.count;
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, engine);
        item->setText(1, toQ(c.url));
        item->setText(2, QString::number(c.count));
    }
    auto* all = new QTreeWidgetItem(m_list);
    all->setText(0, engine);
    all->setText(1, tr("(all pages of %1)").arg(toQ(BingWebmaster::SiteUrl(site))));
    all->setText(2, QString::number(total));
    const QString verdict = QString::fromLatin1(LinkageCheck::Verdict(total)).trimmed();
    all->setText(3, tr("%1 (inbound links)").arg(QCoreApplication::translate(LinkageCheck::kContext, LinkageCheck::Verdict(total)).trimmed()));
    SetExportText(all, 3, verdict + QStringLiteral(" (inbound links)"));
    m_status->setText(tr("%n page(s) of the site have inbound links.", nullptr, static_cast<int>(state->counts.size())));
}

void TFormLinkageApi::exportToExcel()
{
    SaveResultList(this, ResultListText(*m_list));
}
