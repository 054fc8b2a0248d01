#include "app/ui/form_tips.h"

#include "app/ui/fm_splash.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/shell.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

std::function<void(TFormTips&)> TFormTips::execHook;

TFormTips::TFormTips(bool newsFlag, QWidget* parent) : QDialog(parent), m_newsFlag(newsFlag)
{
    setObjectName(QStringLiteral("FormTips"));
    setWindowTitle(tr("Tips & News"));
    setModal(true);

    auto* heading = new QLabel(tr("Did you know..."), this);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    auto* logo = new QLabel(this);
    logo->setPixmap(QIcon(QStringLiteral(":/icons/MN_24")).pixmap(40, 40));
    m_tipNumber = new QLabel(this);
    m_tipNumber->setObjectName(QStringLiteral("lblTipNumber"));
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(logo);
    headingRow->addWidget(heading, 1);
    headingRow->addWidget(m_tipNumber);

    m_tip = new QLabel(this);
    m_tip->setObjectName(QStringLiteral("lblTip"));
    m_tip->setWordWrap(true);
    m_tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tip->setMinimumHeight(90);
    m_tip->setFrameShape(QFrame::StyledPanel);
    m_tip->setMargin(10);
    m_tip->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* prior = new QPushButton(tr("Prior Tip"), this);
    prior->setObjectName(QStringLiteral("btnPrior"));
    auto* next = new QPushButton(tr("Next Tip"), this);
    next->setObjectName(QStringLiteral("btnNext"));
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setDefault(true);
    connect(prior, &QPushButton::clicked, this, &TFormTips::priorTip);
    connect(next, &QPushButton::clicked, this, &TFormTips::nextTip);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* tipButtons = new QHBoxLayout;
    tipButtons->addWidget(prior);
    tipButtons->addWidget(next);
    tipButtons->addStretch(1);
    tipButtons->addWidget(close);

    m_newsPart = new QGroupBox(tr("News"), this);
    m_newsPart->setObjectName(QStringLiteral("gbNews"));
    m_newsText = new QTextBrowser(m_newsPart);
    m_newsText->setObjectName(QStringLiteral("memNews"));
    // News are text from outside: shown as plain text, never followed as links.
    m_newsText->setOpenLinks(false);
    m_newsText->setOpenExternalLinks(false);
    m_newsText->setFixedHeight(96);
    m_newsButton = new QPushButton(tr("More news"), m_newsPart);
    m_newsButton->setObjectName(QStringLiteral("btnNews"));
    m_newsButton->setEnabled(false);
    connect(m_newsButton, &QPushButton::clicked, this, &TFormTips::openNews);
    auto* newsLayout = new QVBoxLayout(m_newsPart);
    newsLayout->addWidget(m_newsText);
    auto* newsRow = new QHBoxLayout;
    newsRow->addStretch(1);
    newsRow->addWidget(m_newsButton);
    newsLayout->addLayout(newsRow);

    m_runTips = new QCheckBox(tr("Run Tips on program start"), this);
    m_runTips->setObjectName(QStringLiteral("cbRunTips"));
    m_runNews = new QCheckBox(tr("Run News on program start"), this);
    m_runNews->setObjectName(QStringLiteral("cbRunNews"));
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(m_runTips);
    boxes->addWidget(m_runNews);
    boxes->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(headingRow);
    layout->addWidget(m_tip, 1);
    layout->addLayout(tipButtons);
    layout->addWidget(m_newsPart);
    layout->addLayout(boxes);
    setMinimumWidth(520);

    m_tips.load(Paths::home() + QStringLiteral("tips.db"));
    m_runTips->setChecked(Registry::value(QStringLiteral("RunTips")) == QLatin1String("1"));
    m_runNews->setChecked(Registry::value(QStringLiteral("RunNews")) == QLatin1String("1"));
    // The layout shrinks by the news part's height once it is hidden.
    m_newsPart->setVisible(m_runNews->isChecked());
    m_newsText->setPlainText(m_newsFlag ? tr("Getting news...") : QString());
    adjustSize();
    connect(&m_news, &NewsClient::finished, this, [this] {
        const NewsClient::News& news = m_news.result();
        if (!news.fetched) {
            m_newsText->setPlainText(news.failure);
            return;
        }
        QString text = news.text;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        m_newsText->setPlainText(text);
        if (!news.caption.isEmpty())
            m_newsButton->setText(news.caption);
        m_newsUrl = news.url;
        m_newsButton->setEnabled(Shell::isOpenableUrl(m_newsUrl));
    });
}

TFormTips::~TFormTips() = default;

void TFormTips::fetchNews(TfmSplash* splash)
{
    if (splash) {
        splash->setStatus(tr("Getting news... (Press ESC to bypass getting the News)"));
        connect(splash, &TfmSplash::escapePressed, &m_news, &NewsClient::abort);
    }
    QEventLoop loop;
    connect(&m_news, &NewsClient::finished, &loop, &QEventLoop::quit);
    // Should the worker hang beyond its own limit, start-up still goes on.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, &m_news, &NewsClient::abort);
    m_news.start(NewsClient::settingsFromProgram());
    guard.start(NewsClient::timeoutMs + 1000);
    if (m_news.running())
        loop.exec();
    if (splash)
        disconnect(splash, &TfmSplash::escapePressed, &m_news, &NewsClient::abort);
}

void TFormTips::run(TfmSplash* splash)
{
    if (m_tips.isEmpty()) {
        // Nothing to show: the window closes at once, and nobody would read the news.
        done(QDialog::Rejected);
        return;
    }
    if (m_newsFlag)
        fetchNews(splash);
    m_tips.showRandom();
    showTip();
    if (execHook) {
        show();
        execHook(*this);
        if (isVisible())
            done(QDialog::Accepted);
        return;
    }
    exec();
}

QString TFormTips::tipText() const
{
    return m_tip->text();
}

QString TFormTips::newsText() const
{
    return m_newsText->toPlainText();
}

QString TFormTips::newsButtonCaption() const
{
    return m_newsButton->text();
}

bool TFormTips::newsPartShown() const
{
    return !m_newsPart->isHidden();
}

void TFormTips::showTip()
{
    m_tip->setText(m_tips.current());
    m_tipNumber->setText(m_tips.isEmpty() ? QString()
                                          : QStringLiteral("%1 / %2").arg(m_tips.index() + 1).arg(m_tips.count()));
}

void TFormTips::nextTip()
{
    m_tips.next();
    showTip();
}

void TFormTips::priorTip()
{
    m_tips.prior();
    showTip();
}

void TFormTips::openNews()
{
    Shell::openUrl(m_newsUrl);
}

void TFormTips::keyPressEvent(QKeyEvent* event)
{
    // Esc first stops the news in progress; once none is, it closes the window.
    if (event->key() == Qt::Key_Escape && m_news.running()) {
        m_news.abort();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormTips::showEvent(QShowEvent* event)
{
    if (!m_modal)
        m_modal.emplace();
    QDialog::showEvent(event);
}

void TFormTips::hideEvent(QHideEvent* event)
{
    m_modal.reset();
    QDialog::hideEvent(event);
}

void TFormTips::done(int result)
{
    writeStartUpFlags();
    QDialog::done(result);
}

void TFormTips::writeStartUpFlags()
{
    Registry::setValue(QStringLiteral("RunTips"), m_runTips->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    Registry::setValue(QStringLiteral("RunNews"), m_runNews->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}
