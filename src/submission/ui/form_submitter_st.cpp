#include "submission/ui/form_submitter_st.h"

#include "app/ui/result_list_export.h"
#include "app/data.h"
#include "app/ui/fm_spider.h"
#include "app/ui/form_prepere_category.h"
#include "platform/file_dialogs.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "record_store/tables.h"
#include "submission/submission_statistics.h"
#include "submission/ui/submitter_st_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

const int kFullWidths[] = {220, 120, 100, 140};
const int kSummaryWidths[] = {300, 100, 70};

QPushButton* makeButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

TFormSubmitterSt::TFormSubmitterSt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSubmitterSt"));
    setWindowTitle(tr("Submission statistics"));
    resize(840, 460);

    m_full = new QCheckBox(tr("Full statistics"), this);
    m_full->setObjectName(QStringLiteral("checkFullStatistics"));
    m_full->setChecked(true);

    m_model = new SubmitterStModel(this);
    m_model->setSources(&m_urls, &m_homeByEngine);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("listStatistics"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setMouseTracking(true);
    m_list->setWordWrap(false);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setDefaultSectionSize(20);
    m_list->horizontalHeader()->setStretchLastSection(true);

    m_changes = new QPlainTextEdit(this);
    m_changes->setObjectName(QStringLiteral("listChanges"));
    m_changes->setReadOnly(true);
    m_changes->setMaximumHeight(110);
    m_changes->hide();

    auto* close = makeButton(tr("Close"), "buttonClose", this);
    auto* help = makeButton(tr("Help"), "buttonHelp", this);
    auto* exportButton = makeButton(tr("Export to Excel"), "buttonExport", this);
    auto* report = makeButton(tr("Generate report"), "buttonReport", this);
    auto* resubmitButton = makeButton(tr("Resubmit"), "buttonResubmit", this);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setSizeGripEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportButton);
    buttons->addWidget(report);
    buttons->addWidget(resubmitButton);
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_full);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_changes);
    layout->addLayout(buttons);
    layout->addWidget(m_statusBar);

    setTabOrder(m_full, m_list);
    setTabOrder(m_list, exportButton);
    setTabOrder(exportButton, report);
    setTabOrder(report, resubmitButton);
    setTabOrder(resubmitButton, help);
    setTabOrder(help, close);

    connect(m_full, &QCheckBox::toggled, this, [this] { fillList(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &TFormSubmitterSt::showHelp);
    connect(exportButton, &QPushButton::clicked, this, &TFormSubmitterSt::exportToExcel);
    connect(report, &QPushButton::clicked, this, &TFormSubmitterSt::generateReport);
    connect(resubmitButton, &QPushButton::clicked, this, &TFormSubmitterSt::resubmit);
    connect(m_list, &QTableView::entered, this, &TFormSubmitterSt::hoverCell);
    connect(m_list, &QTableView::clicked, this, &TFormSubmitterSt::openLink);
}

TFormSubmitterSt::~TFormSubmitterSt()
{
    // The run hid the main window; the statistics are the last window of it.
    if (TfmSpider* main = TfmSpider::instance())
        main->show();
}

void TFormSubmitterSt::SetResults(const std::vector<std::string>& urls, const std::vector<std::string>& linkIds,
                                  const std::vector<std::string>& engineIds)
{
    m_urls = urls;
    m_linkIds = linkIds;
    m_linkIds.resize(m_urls.size());
    m_engineIds = engineIds;
    m_resubmitRequested = false;
    m_engineFilter = TSubmissionStatistics::EngineFilter(m_engineIds);
}

void TFormSubmitterSt::SetChanges(const std::vector<std::pair<std::string, std::string>>& urlAndKind)
{
    QStringList lines;
    for (const auto& [url, kind] : urlAndKind) {
        const QString word = kind == "new" ? tr("Sent as new") : kind == "removed" ? tr("Sent as removed") : tr("Sent as changed");
        lines << word + QStringLiteral(": ") + toQ(url);
    }
    m_changes->setPlainText(lines.join(QLatin1Char('\n')));
    m_changes->setVisible(!lines.isEmpty());
}

void TFormSubmitterSt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_modal)
        m_modal.emplace();
    if (m_opened)
        return;
    m_opened = true;
    TFormPrepereCategory wait(tr("Preparing statistics"), false, this);
    wait.show();
    QCoreApplication::processEvents();
    m_reportRequested = false;
    fillHomeUrls();
    fillList();
}

void TFormSubmitterSt::hideEvent(QHideEvent* event)
{
    m_modal.reset();
    QDialog::hideEvent(event);
}

void TFormSubmitterSt::fillHomeUrls()
{
    m_homeUrls = TSubmissionStatistics::HomeUrls(m_engineIds, Data ? Data->Engine.get() : nullptr);
    m_homeByEngine.clear();
    for (size_t i = 0; i < m_engineIds.size(); ++i)
        if (!m_homeUrls[i].empty())
            m_homeByEngine.emplace(m_engineIds[i], m_homeUrls[i]);
}

void TFormSubmitterSt::fillList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_list->setVisible(false);
    const bool full = m_full->isChecked();
    std::vector<SubmitterStModel::Line> lines =
        TSubmissionStatistics::Lines(full ? SubmitterStModel::View::Full : SubmitterStModel::View::Summary, m_urls,
                                     m_linkIds, m_engineFilter, Data ? Data->Lnk_Stat : nullptr);

    m_model->setLines(full ? SubmitterStModel::View::Full : SubmitterStModel::View::Summary, std::move(lines));
    QHeaderView* header = m_list->horizontalHeader();
    if (full)
        for (int c = 0; c < 4; ++c)
            header->resizeSection(c, kFullWidths[c]);
    else
        for (int c = 0; c < 3; ++c)
            header->resizeSection(c, kSummaryWidths[c]);
    // The status texts are wider than their column in most fonts.
    const int statusColumn = full ? 2 : 1;
    const int specWidth = header->sectionSize(statusColumn);
    m_list->resizeColumnToContents(statusColumn);
    header->resizeSection(statusColumn, std::max(specWidth, header->sectionSize(statusColumn)));
    m_list->setVisible(true);
    QApplication::restoreOverrideCursor();
}

bool TFormSubmitterSt::fullStatistics() const
{
    return m_full->isChecked();
}

void TFormSubmitterSt::setFullStatistics(bool full)
{
    m_full->setChecked(full);
}

int TFormSubmitterSt::lineCount() const
{
    return m_model->rowCount();
}

QStringList TFormSubmitterSt::lineCells(int row) const
{
    QStringList cells;
    for (int c = 0; c < m_model->columnCount(); ++c)
        cells << toQ(m_model->cell(row, c));
    return cells;
}

QString TFormSubmitterSt::linkAt(const QModelIndex& index) const
{
    return index.isValid() ? toQ(m_model->link(index.row(), index.column())) : QString();
}

void TFormSubmitterSt::hoverCell(const QModelIndex& index)
{
    const QString link = linkAt(index);
    if (link.isEmpty()) {
        m_statusBar->clearMessage();
        m_list->viewport()->unsetCursor();
        return;
    }
    m_statusBar->showMessage(link);
    m_list->viewport()->setCursor(Qt::PointingHandCursor);
}

void TFormSubmitterSt::openLink(const QModelIndex& index)
{
    const QString link = linkAt(index);
    if (!link.isEmpty())
        Shell::openUrl(link.trimmed());
}

std::string TFormSubmitterSt::exportText() const
{
    std::string text = fromQ(m_model->captions().join(u';'));
    text += "\r\n";
    const int columns = m_model->columnCount();
    for (int r = 0; r < m_model->rowCount(); ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                text += ';';
            text += m_model->cell(r, c);
        }
        text += "\r\n";
    }
    return text;
}

void TFormSubmitterSt::exportToExcel()
{
    SaveResultList(this, exportText());
}

void TFormSubmitterSt::resubmit()
{
    m_resubmitRequested = true;
    emit resubmitRequested();
    accept();
}

void TFormSubmitterSt::generateReport()
{
    m_reportRequested = true;
    emit reportRequested();
    accept();
}

void TFormSubmitterSt::showHelp()
{
    ShowHelp(QStringLiteral("Submition_statistic.html"));
}
