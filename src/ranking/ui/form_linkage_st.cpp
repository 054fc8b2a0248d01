#include "ranking/ui/form_linkage_st.h"

#include "app/ui/result_list_export.h"
#include "app/command_line.h"
#include "app/data.h"
#include "app/ui/fm_spider.h"
#include "platform/file_dialogs.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "submission/ui/sub_icons.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QThreadPool>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <atomic>
#include <memory>

int TFormLinkageSt::startDelayMs = 100;

namespace {

constexpr int kUnderWayIcon = 7;
constexpr int kDoneIcon = 3;  // the green tick: the engine has answered
constexpr int kFailedPicture = 1; // the server-error picture: no answer to count

// The request blocks on a worker while the window keeps painting; the loop
// returns when the answer is in.
LinkageCheck::Fetched fetchKeepingWindowLive(const std::string& address, const LinkageCheck::Proxy& proxy,
                                             const std::shared_ptr<Http::Abort>& abort)
{
    struct State {
        std::atomic<bool> done{false};
        LinkageCheck::Fetched page;
    };
    auto state = std::make_shared<State>();
    QThreadPool::globalInstance()->start([state, address, proxy, abort] {
        state->page = LinkageCheck::Fetch(address, proxy, abort.get());
        state->done.store(true);
    });
    while (!state->done.load())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return state->page;
}

} // namespace

TFormLinkageSt::TFormLinkageSt(const std::vector<TLinkageEngine>& engines, const QString& site, QWidget* parent)
    : QDialog(parent), m_engines(engines), m_site(site)
{
    setObjectName(QStringLiteral("FormLinkageSt"));
    setWindowTitle(tr("Linkage result check"));
    setMinimumSize(300, 200);
    resize(640, 360);

    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("lvLinkage"));
    SetHeaderLabels(m_list, {tr("Search Engine"), tr("URL"), tr("Links"), tr("Status")},
                    {QStringLiteral("Search Engine"), QStringLiteral("URL"), QStringLiteral("Links"),
                     QStringLiteral("Status")});
    m_list->setRootIsDecorated(false);
    // Engine names say what they count, so they are long: the names, counts
    // and verdicts are shown whole and the address takes what is left.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Descending first, then toggling; rows that change later are not re-sorted.
        const bool same = m_list->header()->isSortIndicatorShown() && m_list->header()->sortIndicatorSection() == column;
        const Qt::SortOrder order = same && m_list->header()->sortIndicatorOrder() == Qt::DescendingOrder
                                        ? Qt::AscendingOrder
                                        : Qt::DescendingOrder;
        m_list->sortItems(column, order);
        m_list->header()->setSortIndicator(column, order);
        m_list->header()->setSortIndicatorShown(true);
    });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* item) {
        if (item)
            Shell::openUrl(item->text(1));
    });

    auto* explanation = new QLabel(
        tr("What Do Your Results Mean?\n"
           "* Get Help Fast! = Highly recommended to start trading links with webmasters\n"
           "* You're getting there... = Keep submitting daily to FFA link sites and trading links your on your way\n"
           "* Not bad... = A great start... keep adding links or start an affiliate program\n"
           "* Nice job... = You've done a masterful job at linking with other sites on the Net!"));
    explanation->setObjectName(QStringLiteral("pResMean"));
    explanation->setWordWrap(true);
    explanation->setFrameStyle(QFrame::StyledPanel);
    explanation->hide();
    m_explanation = explanation;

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
    layout->addWidget(m_explanation);
    layout->addLayout(buttons);
    connect(exportButton, &QPushButton::clicked, this, &TFormLinkageSt::exportToExcel);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    m_timer = new QTimer(this);
    m_timer->setInterval(startDelayMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_timer->stop();
        runCheck();
    });
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFormLinkageSt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_modal) {
        m_modal.emplace();
        if (TfmSpider* main = TfmSpider::instance())
            main->hide();
        if (!m_done)
            m_timer->start();
    }
}

void TFormLinkageSt::hideEvent(QHideEvent* event)
{
    m_modal.reset();
    if (TfmSpider* main = TfmSpider::instance())
        main->show();
    QDialog::hideEvent(event);
}

void TFormLinkageSt::done(int result)
{
    if (!m_done) {
        m_cancelled = true;
        m_timer->stop();
        m_abort->abort();
    }
    QDialog::done(result);
}

void TFormLinkageSt::runCheck()
{
    LinkageCheck::Proxy proxy;
    if (Data && Data->System && Data->System->RecordCount() > 0) {
        TSystemTable& system = *Data->System;
        proxy = {system.FieldByName("Proxy")->AsString(), system.FieldByName("ProxyPort")->AsString(),
                 system.FieldByName("ProxyUser")->AsString(), system.FieldByName("ProxyPassw")->AsString()};
    }
    const std::string site = fromQ(m_site);
    const QColor blue(Qt::blue);
    for (const TLinkageEngine& engine : m_engines) {
        if (m_cancelled)
            break;
        auto* item = new QTreeWidgetItem(m_list);
        const std::string address = LinkageCheck::QueryUrl(engine.url, site);
        item->setText(0, toQ(engine.name));
        item->setText(1, toQ(address));
        item->setForeground(1, blue);
        item->setText(2, QStringLiteral("0"));
        item->setText(3, QCoreApplication::translate(LinkageCheck::kContext, LinkageCheck::kGettingResults));
        SetExportText(item, 3, QString::fromUtf8(LinkageCheck::kGettingResults));
        item->setIcon(0, subIcon(kUnderWayIcon));
        QCoreApplication::processEvents();
        const LinkageCheck::Fetched fetched = fetchKeepingWindowLive(address, proxy, m_abort);
        if (m_cancelled)
            break;
        const std::string& page = fetched.page;
        if (CommandLine::hasSwitch(QStringLiteral("DEBUG"))) {
            QDir().mkpath(Paths::debugDir());
            QFile dump(Paths::debugDir() + QStringLiteral("1.htm"));
            if (dump.open(QIODevice::WriteOnly | QIODevice::Truncate))
                dump.write(page.data(), static_cast<qint64>(page.size()));
        }
        if (!fetched.ok) {
            // A failure is shown as one: no count, no verdict, no tick.
            item->setText(2, QString());
            item->setText(3, QCoreApplication::translate(LinkageCheck::kContext, LinkageCheck::kNoAnswer));
            SetExportText(item, 3, QString::fromUtf8(LinkageCheck::kNoAnswer));
            item->setIcon(0, statusPicture(kFailedPicture));
            item->setToolTip(3, toQ(fetched.error));
            QCoreApplication::processEvents();
            continue;
        }
        const long long count = LinkageCheck::Count(page, engine.bef, engine.aft, engine.ini);
        item->setText(2, QString::number(count));
        item->setText(3, QCoreApplication::translate(LinkageCheck::kContext, LinkageCheck::Verdict(count)));
        SetExportText(item, 3, QString::fromUtf8(LinkageCheck::Verdict(count)));
        item->setIcon(0, subIcon(kDoneIcon));
        QCoreApplication::processEvents();
    }
    m_done = true;
    if (m_cancelled)
        return;
    m_explanation->show();
    resize(width(), height() + m_explanation->sizeHint().height());
}

std::string TFormLinkageSt::exportText() const
{
    return ResultListText(*m_list);
}

void TFormLinkageSt::exportToExcel()
{
    SaveResultList(this, exportText());
}
