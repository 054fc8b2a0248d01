#include "submission/ui/form_submiters.h"

#include "app/data.h"
#include "app/ui/fm_spider.h"
#include "app/ui/form_prepere_category.h"
#include "platform/prompt.h"
#include "platform/text.h"
#include "submission/ui/submiter_pr.h"
#include "submission/ui/submiters_grid_model.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

std::optional<TSubmissionRun::Timing> TFormSubmiters::timingOverride;

namespace {

const int kColumnWidths[] = {22, 288, 105, 92, 84, 76, 27};

QLabel* makeValue(const char* name, QWidget* parent)
{
    auto* value = new QLabel(QStringLiteral("0"), parent);
    value->setObjectName(QString::fromLatin1(name));
    value->setFrameShape(QFrame::Panel);
    value->setFrameShadow(QFrame::Sunken);
    value->setMinimumWidth(70);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return value;
}

} // namespace

TFormSubmiters::TFormSubmiters(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSubmiters"));
    setWindowTitle(tr("Submitting"));
    resize(720, 440);

    m_model = new SubmitersGridModel(&m_rows, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("gridEngines"));
    m_grid->setModel(m_model);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setMouseTracking(true);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    for (int c = 0; c < TSubmiterPr::ColumnCount; ++c)
        m_grid->horizontalHeader()->resizeSection(c, kColumnWidths[c]);
    m_grid->horizontalHeader()->setSectionResizeMode(TSubmiterPr::EngineColumn, QHeaderView::Stretch);

    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("gauge"));
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);

    m_total = makeValue("panelTotal", this);
    m_queue = makeValue("panelQueue", this);
    m_submitted = makeValue("panelSubmitted", this);
    m_failed = makeValue("panelFailed", this);
    auto* panels = new QHBoxLayout;
    const std::pair<QString, QLabel*> captions[] = {
        {tr("Total"), m_total}, {tr("Queue"), m_queue}, {tr("Submitted"), m_submitted}, {tr("Failed"), m_failed}};
    for (const auto& [caption, value] : captions) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(value);
        panels->addWidget(label);
        panels->addWidget(value);
        panels->addSpacing(12);
    }
    panels->addStretch(1);

    m_cancelAll = new QPushButton(tr("Cancel All"), this);
    m_cancelAll->setObjectName(QStringLiteral("buttonCancelAll"));
    m_done = new QPushButton(tr("Done"), this);
    m_done->setObjectName(QStringLiteral("buttonDone"));
    m_done->setEnabled(false);
    auto* help = new QPushButton(tr("Help"), this);
    help->setObjectName(QStringLiteral("buttonHelp"));
    for (QPushButton* button : {m_cancelAll, m_done, help})
        button->setAutoDefault(false);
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

    setTabOrder(m_grid, m_cancelAll);
    setTabOrder(m_cancelAll, m_done);
    setTabOrder(m_done, help);

    connect(m_cancelAll, &QPushButton::clicked, this, &TFormSubmiters::cancelAll);
    connect(m_done, &QPushButton::clicked, this, &TFormSubmiters::finish);
    connect(help, &QPushButton::clicked, this, &TFormSubmiters::showHelp);
    connect(m_grid, &QTableView::clicked, this, &TFormSubmiters::gridClicked);
    connect(m_grid, &QTableView::entered, this, &TFormSubmiters::gridHovered);
}

TFormSubmiters::~TFormSubmiters()
{
    freeRows();
}

void TFormSubmiters::SetLists(const std::vector<std::string>& urls, const std::vector<std::string>& linkIds,
                              const std::vector<std::string>& engineIds)
{
    m_urls = urls;
    m_linkIds = linkIds;
    m_engineIds = engineIds;
}

int TFormSubmiters::FilterEngines()
{
    if (!Data || !Data->Lnk_Stat)
        return static_cast<int>(m_engineIds.size());
    const std::vector<std::string> kept = TSubmissionRun::FilterEngines(m_engineIds, *Data->Lnk_Stat);
    // Keep the weights parallel to the engines that remain.
    std::vector<std::string> weights;
    size_t k = 0;
    for (size_t i = 0; i < m_engineIds.size() && k < kept.size(); ++i)
        if (m_engineIds[i] == kept[k]) {
            weights.push_back(i < m_engineWeights.size() ? m_engineWeights[i] : std::string());
            ++k;
        }
    m_engineIds = kept;
    m_engineWeights = weights;
    return static_cast<int>(m_engineIds.size());
}

const TSubmiterPr* TFormSubmiters::row(int index) const
{
    return index >= 0 && index < rowCount() ? m_rows[static_cast<size_t>(index)].get() : nullptr;
}

QString TFormSubmiters::panelText(const QString& panel) const
{
    if (panel == QLatin1String("Total"))
        return m_total->text();
    if (panel == QLatin1String("Queue"))
        return m_queue->text();
    if (panel == QLatin1String("Submitted"))
        return m_submitted->text();
    if (panel == QLatin1String("Failed"))
        return m_failed->text();
    return {};
}

int TFormSubmiters::gauge() const
{
    return m_gauge->value();
}

void TFormSubmiters::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_modal)
        m_modal.emplace();
    if (!m_opened) {
        m_opened = true;
        // Prepared once the window is on screen, so its wait window shows above it.
        QMetaObject::invokeMethod(this, &TFormSubmiters::open, Qt::QueuedConnection);
    }
}

void TFormSubmiters::hideEvent(QHideEvent* event)
{
    m_modal.reset();
    QDialog::hideEvent(event);
}

void TFormSubmiters::open()
{
    auto wait = std::make_unique<TFormPrepereCategory>(tr("Preparing engines"), true, this);
    wait->show();
    QCoreApplication::processEvents();

    const bool quick = IsQuickSubmit();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_cancelAll->setEnabled(!m_engineIds.empty());
    m_done->setEnabled(false);
    m_gauge->setValue(m_engineIds.empty() ? 100 : 0);

    TSubmissionRun::Tables tables;
    if (Data) {
        tables.engines = Data->Engine.get();
        tables.system = Data->System.get();
        tables.status = Data->Lnk_Stat;
        tables.links = Data->Links;
        tables.project = Data->Project.get();
    }
    m_run = std::make_unique<TSubmissionRun>(TSubmissionRun::Mode::Interactive, tables);
    m_run->SetLists(m_urls, m_linkIds, m_engineIds);
    m_run->SetEngineWeights(m_engineWeights);
    m_run->SetResubmit(m_resubmit);
    m_run->SetQuickMode(quick);
    if (timingOverride)
        m_run->SetTiming(*timingOverride);
    m_run->OnRowStarted = [this](int r) {
        if (r < rowCount()) {
            m_rows[static_cast<size_t>(r)]->Start();
            m_model->rowChanged(r);
        }
    };
    m_run->OnRowResult = [this](int r, int, const std::string&, const std::string&) { rowResult(r); };
    m_run->OnRowFinished = [this](int r) { rowFinished(r); };
    m_run->OnCompleted = [this] { completeRun(); };

    const int engineCount = static_cast<int>(m_engineIds.size());
    wait->setProgressRange(100);
    TSubmissionRun::ProjectValues values;
    if (Data && Data->Project && Data->Project->RecordCount() > 0)
        values = TSubmissionRun::ProjectValuesFrom(*Data->Project);
    m_run->Prepare(values, [&](int done) {
        wait->setProgress(engineCount > 0 ? done * 100 / engineCount : 100);
        QCoreApplication::processEvents();
    });

    for (int r = 0; r < m_run->RowCount(); ++r)
        m_rows.push_back(std::make_unique<TSubmiterPr>(r, m_run->Row(r).engineId, m_run->Submiter(r)));
    m_model->reset();

    if (m_run->RowCount() > 0)
        m_run->Start();
    // The run is the user's only window until the statistics close.
    if (TfmSpider* main = TfmSpider::instance())
        main->hide();

    // The same words as TSubmissionRun::Caption(), which the command line prints.
    setWindowTitle(tr("Submitting %1 URL(s) on %2 engine(s)").arg(m_run->Urls().size()).arg(m_run->EngineWeightSum()));
    const QString total = QString::number(m_run->GrandTotal());
    m_total->setText(total);
    m_queue->setText(total);
    m_submitted->setText(QStringLiteral("0"));
    m_failed->setText(QStringLiteral("0"));
    QApplication::restoreOverrideCursor();
}

void TFormSubmiters::updateTotals()
{
    if (!m_run)
        return;
    m_failed->setText(QString::number(m_run->FailedSum()));
    m_submitted->setText(QString::number(m_run->SubmittedSum()));
    m_queue->setText(QString::number(m_run->QueueSum()));
    m_gauge->setValue(m_completed ? 100 : m_run->Gauge());
}

void TFormSubmiters::rowResult(int r)
{
    if (r < 0 || r >= rowCount())
        return;
    m_rows[static_cast<size_t>(r)]->UpdateCounters();
    m_model->rowChanged(r);
    updateTotals();
}

void TFormSubmiters::rowFinished(int r)
{
    if (r < 0 || r >= rowCount())
        return;
    m_rows[static_cast<size_t>(r)]->UpdateCounters();
    m_rows[static_cast<size_t>(r)]->Finish();
    m_model->rowChanged(r);
}

void TFormSubmiters::completeRun()
{
    if (m_completed)
        return;
    m_completed = true;
    m_done->setEnabled(true);
    m_cancelAll->setEnabled(false);
    updateTotals();
    m_gauge->setValue(100);
    m_grid->viewport()->update();
    if (isMinimized())
        showNormal();
    const Prompt::Button answer = Prompt::message(tr(" Submission Complete! Would you like to view a report now?"),
                                                  Prompt::Kind::Information, Prompt::Yes | Prompt::No);
    if (answer == Prompt::Yes) {
        m_reportWanted = true;
        finish();
    }
}

void TFormSubmiters::cancelAll()
{
    if (!m_run || !m_cancelAll->isEnabled())
        return;
    m_run->CancelAll();
    for (int r = 0; r < rowCount(); ++r) {
        m_rows[static_cast<size_t>(r)]->Finish();
        m_model->rowChanged(r);
    }
    // A run with engines still counted as pending ends here, as the last engine would end it.
    if (!m_completed)
        completeRun();
}

void TFormSubmiters::cancelEngine(int r)
{
    if (!m_run || r < 0 || r >= rowCount())
        return;
    TSubmiterPr& pr = *m_rows[static_cast<size_t>(r)];
    if (!pr.Cancellable() || (pr.Submiter() && pr.Submiter()->Stopped()))
        return;
    m_run->CancelEngine(r);
    if (r < rowCount()) {
        pr.Finish();
        m_model->rowChanged(r);
    }
}

void TFormSubmiters::gridClicked(const QModelIndex& index)
{
    if (index.isValid() && index.column() == TSubmiterPr::CancelColumn)
        cancelEngine(index.row());
}

void TFormSubmiters::gridHovered(const QModelIndex& index)
{
    const TSubmiterPr* pr = index.isValid() ? row(index.row()) : nullptr;
    if (pr && index.column() == TSubmiterPr::CancelColumn && pr->Cancellable())
        m_grid->viewport()->setCursor(Qt::PointingHandCursor);
    else
        m_grid->viewport()->unsetCursor();
}

void TFormSubmiters::showHelp()
{
    ShowHelp(QStringLiteral("Submiting.html"));
}

void TFormSubmiters::finish()
{
    if (!m_done->isEnabled())
        return;
    accept();
}

void TFormSubmiters::reject()
{
    // Escape and the close box while engines are running do nothing.
    if (m_cancelAll->isEnabled())
        return;
    QDialog::reject();
}

void TFormSubmiters::closeEvent(QCloseEvent* event)
{
    if (m_cancelAll->isEnabled()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFormSubmiters::freeRows()
{
    // The run goes first: its submitters must not report to freed rows.
    if (m_run) {
        m_run->OnRowStarted = nullptr;
        m_run->OnRowResult = nullptr;
        m_run->OnRowFinished = nullptr;
        m_run->OnCompleted = nullptr;
        m_run.reset();
    }
    m_rows.clear();
    m_model->reset();
}
