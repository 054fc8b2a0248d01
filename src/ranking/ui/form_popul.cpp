#include "ranking/ui/form_popul.h"

#include "app/data.h"
#include "app/ui/fm_spider.h"
#include "platform/prompt.h"
#include "submission/ui/sub_icons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

std::optional<TRankRun::Timing> TFormPopul::timingOverride;

namespace {

const int kColumnWidths[] = {22, 260, 91, 84, 86, 76, 20};

QLabel* makeValue(const char* name)
{
    auto* value = new QLabel(QStringLiteral("0"));
    value->setObjectName(QString::fromLatin1(name));
    value->setFrameShape(QFrame::Panel);
    value->setFrameShadow(QFrame::Sunken);
    value->setMinimumWidth(70);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return value;
}

} // namespace

TFormPopul::TFormPopul(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPopul"));
    setWindowTitle(tr("Popularity"));
    resize(680, 400);

    m_grid = new QTableWidget(0, TPopPr::kColumns, this);
    m_grid->setObjectName(QStringLiteral("EngineGrid"));
    m_grid->setHorizontalHeaderLabels(
        {QString(), tr("Engines"), tr("In Progress"), tr("Queue"), tr("Found"), tr("Not found"), QString()});
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setMouseTracking(true);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    for (int c = 0; c < TPopPr::kColumns; ++c)
        m_grid->horizontalHeader()->resizeSection(c, kColumnWidths[c]);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    m_gauge = new QProgressBar;
    m_gauge->setObjectName(QStringLiteral("gauge"));
    m_gauge->setRange(0, 100);
    m_total = makeValue("panelTotal");
    m_queue = makeValue("panelQueue");
    m_found = makeValue("panelFound");
    m_notFound = makeValue("panelNotFound");
    auto* panels = new QHBoxLayout;
    const std::pair<const char*, QLabel*> captions[] = {{QT_TR_NOOP("Total"), m_total},
                                                        {QT_TR_NOOP("Queue"), m_queue},
                                                        {QT_TR_NOOP("Found"), m_found},
                                                        {QT_TR_NOOP("Not found"), m_notFound}};
    for (const auto& [caption, value] : captions) {
        auto* label = new QLabel(tr(caption));
        label->setBuddy(value);
        panels->addWidget(label);
        panels->addWidget(value);
        panels->addSpacing(12);
    }
    panels->addStretch(1);

    m_cancelAll = new QPushButton(tr("Cancel All"));
    m_cancelAll->setObjectName(QStringLiteral("buttonCancelAll"));
    m_done = new QPushButton(tr("Done"));
    m_done->setObjectName(QStringLiteral("buttonDone"));
    m_done->setEnabled(false);
    auto* help = new QPushButton(tr("Help"));
    for (QPushButton* b : {m_cancelAll, m_done, help})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancelAll);
    buttons->addWidget(m_done);
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_gauge);
    layout->addLayout(panels);
    layout->addLayout(buttons);

    connect(m_cancelAll, &QPushButton::clicked, this, &TFormPopul::cancelAll);
    connect(m_done, &QPushButton::clicked, this, &TFormPopul::finish);
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("Popularity.html")); });
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == TPopPr::kColumns - 1)
            cancelEngine(row);
    });
    connect(m_grid, &QTableWidget::cellEntered, this, [this](int row, int column) {
        const bool cancellable = m_run && column == TPopPr::kColumns - 1 && row < m_run->RowCount() &&
                                 m_run->Row(row).CancelPicture() == 1;
        if (cancellable)
            m_grid->viewport()->setCursor(Qt::PointingHandCursor);
        else
            m_grid->viewport()->unsetCursor();
    });
}

TFormPopul::~TFormPopul()
{
    if (m_run) {
        m_run->OnRowChanged = nullptr;
        m_run->OnResult = nullptr;
        m_run->OnCompleted = nullptr;
    }
}

void TFormPopul::SetLists(const std::vector<TRankRun::Engine>& engines, const std::vector<TRankRun::Keyword>& keywords,
                          int depth, const std::string& site)
{
    m_engines = engines;
    m_keywords = keywords;
    m_depth = depth;
    m_site = site;
}

QString TFormPopul::panelText(const QString& panel) const
{
    if (panel == QLatin1String("Total"))
        return m_total->text();
    if (panel == QLatin1String("Queue"))
        return m_queue->text();
    if (panel == QLatin1String("Found"))
        return m_found->text();
    if (panel == QLatin1String("Not found"))
        return m_notFound->text();
    return {};
}

int TFormPopul::gauge() const
{
    return m_gauge->value();
}

void TFormPopul::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_modal)
        m_modal.emplace();
    if (!m_opened) {
        m_opened = true;
        QMetaObject::invokeMethod(this, &TFormPopul::open, Qt::QueuedConnection);
    }
}

void TFormPopul::hideEvent(QHideEvent* event)
{
    m_modal.reset();
    QDialog::hideEvent(event);
}

void TFormPopul::open()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TRankRun::Tables tables;
    if (Data) {
        tables.popul = Data->Popul.get();
        tables.rankStat = Data->RankStat;
        tables.project = Data->Project.get();
        tables.system = Data->System.get();
    }
    m_run = std::make_unique<TRankRun>(tables, timingOverride.value_or(TRankRun::Timing()));
    m_run->SetLists(m_engines, m_keywords, m_depth, m_site);
    const QString total = QString::number(static_cast<int>(m_engines.size() * m_keywords.size()));
    m_total->setText(total);
    m_queue->setText(total);
    m_found->setText(QStringLiteral("0"));
    m_notFound->setText(QStringLiteral("0"));
    setWindowTitle(tr("Popularity %1 Keywords(s) on %2 engine(s)")
                       .arg(static_cast<int>(m_keywords.size()))
                       .arg(static_cast<int>(m_engines.size())));
    m_cancelAll->setEnabled(true);
    m_done->setEnabled(false);
    m_gauge->setValue(0);
    m_run->Prepare();
    m_grid->setRowCount(m_run->RowCount());
    for (int r = 0; r < m_run->RowCount(); ++r) {
        paintRow(r);
        QCoreApplication::processEvents();
    }
    m_run->OnRowChanged = [this](int r) { paintRow(r); };
    m_run->OnResult = [this](int, const TRankRun::Keyword&, const std::string&, int, const std::string&) {
        updatePanels();
    };
    m_run->OnCompleted = [this] { completed(); };
    if (m_run->RowCount() > 0) {
        // The run is the user's only window until the results close.
        if (TfmSpider* main = TfmSpider::instance())
            main->hide();
        m_run->Start();
    } else {
        completed();
    }
    QApplication::restoreOverrideCursor();
}

void TFormPopul::paintRow(int r)
{
    if (!m_run || r < 0 || r >= m_run->RowCount())
        return;
    const TPopPr& row = m_run->Row(r);
    for (int c = 1; c < TPopPr::kColumns - 1; ++c) {
        auto* item = m_grid->item(r, c);
        if (!item) {
            item = new QTableWidgetItem;
            m_grid->setItem(r, c, item);
        }
        item->setText(row.Cell(c));
    }
    auto setPicture = [this, r](int column, int picture) {
        auto* item = m_grid->item(r, column);
        if (!item) {
            item = new QTableWidgetItem;
            m_grid->setItem(r, column, item);
        }
        item->setIcon(picture < 0 ? QIcon() : subIcon(picture));
        item->setToolTip(column == TPopPr::kColumns - 1 && picture == 1 ? tr("Cancel") : QString());
    };
    setPicture(0, row.StatePicture());
    setPicture(TPopPr::kColumns - 1, row.CancelPicture());
}

void TFormPopul::updatePanels()
{
    if (!m_run)
        return;
    m_notFound->setText(QString::number(m_run->NotFoundSum()));
    m_found->setText(QString::number(m_run->FoundSum()));
    m_queue->setText(QString::number(m_run->QueueSum()));
    m_gauge->setValue(m_run->Gauge());
}

void TFormPopul::completed()
{
    m_done->setEnabled(true);
    m_cancelAll->setEnabled(false);
    updatePanels();
    if (m_run && m_run->Cancelled())
        return;
    if (isMinimized())
        showNormal();
    m_completeShown = true;
    Prompt::message(tr("Ranking complete"), Prompt::Kind::Information, Prompt::Ok);
}

void TFormPopul::cancelAll()
{
    if (!m_run || !m_cancelAll->isEnabled())
        return;
    m_run->CancelAll();
    for (int r = 0; r < m_run->RowCount(); ++r)
        paintRow(r);
    m_gauge->setValue(100);
}

void TFormPopul::cancelEngine(int row)
{
    if (m_run)
        m_run->CancelEngine(row);
}

void TFormPopul::finish()
{
    if (!m_done->isEnabled())
        return;
    accept();
}

void TFormPopul::reject()
{
    // Closing is refused while engines are at work; "Cancel All" is the way out.
    if (m_cancelAll->isEnabled())
        return;
    QDialog::reject();
}

void TFormPopul::closeEvent(QCloseEvent* event)
{
    if (m_cancelAll->isEnabled()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
