#include "submission/ui/form_submitter_st.h"

#include "app/data.h"
#include "app/ui/fm_spider.h"
#include "app/ui/form_prepere_category.h"
#include "platform/file_dialogs.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "record_store/tables.h"
#include "submission/ui/submitter_st_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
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

int statusCode(std::string_view status)
{
    if (status == "Registered")
        return 0;
    if (status == "Failed Registration")
        return 1;
    if (status == "Server Error")
        return 2;
    if (status == "Skipped")
        return 3;
    return -1;
}

QPushButton* makeButton(const char* text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

TFormSubmitterSt::TFormSubmitterSt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSubmitterSt"));
    setWindowTitle(QStringLiteral("Submission statistics"));
    resize(840, 460);

    m_full = new QCheckBox(QStringLiteral("Full statistics"), this);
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

    auto* close = makeButton("Close", "buttonClose", this);
    auto* help = makeButton("Help", "buttonHelp", this);
    auto* exportButton = makeButton("Export to Excel", "buttonExport", this);
    auto* report = makeButton("Generate report", "buttonReport", this);
    auto* resubmitButton = makeButton("Resubmit", "buttonResubmit", this);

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
    m_engineFilter.clear();
    for (const std::string& id : m_engineIds) {
        if (!m_engineFilter.empty())
            m_engineFilter += ", ";
        m_engineFilter += '\'' + id + '\'';
    }
}

void TFormSubmitterSt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_modal)
        m_modal.emplace();
    if (m_opened)
        return;
    m_opened = true;
    TFormPrepereCategory wait(QStringLiteral("Preparing statistics"));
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
    // One pass over the engine table instead of a search per engine; the
    // first row of an id wins, as a search from the top would find it.
    std::unordered_map<std::string, std::string> homeOf;
    if (Data && Data->Engine) {
        TEngineTable& engines = *Data->Engine;
        const int idField = engines.MetaRecord().IndexOf("ENGINE_ID");
        const int homeField = engines.MetaRecord().IndexOf("HOMEURL");
        if (idField >= 0 && homeField >= 0)
            for (int i = 0; i < engines.RecordCount(); ++i) {
                TMyRecord* row = engines.Records(i);
                homeOf.try_emplace(row->Fields(idField)->AsString(), row->Fields(homeField)->AsString());
            }
    }
    m_homeUrls.clear();
    m_homeByEngine.clear();
    for (const std::string& id : m_engineIds) {
        auto found = homeOf.find(id);
        m_homeUrls.push_back(found == homeOf.end() ? std::string() : found->second);
        if (!m_homeUrls.back().empty())
            m_homeByEngine.emplace(id, m_homeUrls.back());
    }
}

void TFormSubmitterSt::fillList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_list->setVisible(false);
    const bool full = m_full->isChecked();

    // Group the run's rows by link id in one pass, keeping table order, so
    // the list costs one scan of lnk_stat however many URLs the run had.
    std::unordered_map<std::string, std::vector<int>> rowsOfLink;
    TLnk_StatTable* stat = Data ? Data->Lnk_Stat : nullptr;
    int fEngine = -1, fLink = -1, fStatus = -1, fDate = -1, fLast = -1, fCount = -1;
    if (stat) {
        const TMetaRecord& meta = stat->MetaRecord();
        fEngine = meta.IndexOf("ENGINE_ID");
        fLink = meta.IndexOf("LINK_ID");
        fStatus = meta.IndexOf("STATUS");
        fDate = meta.IndexOf("EVDATE");
        fLast = meta.IndexOf("LastSub");
        fCount = meta.IndexOf("RealCount");
        if (fEngine < 0 || fLink < 0 || fStatus < 0 || fDate < 0 || fLast < 0 || fCount < 0)
            stat = nullptr;
    }
    if (stat) {
        // The engine test is a plain substring test on the filter text; it is
        // asked once per distinct engine id.
        std::unordered_map<std::string, bool> inFilter;
        for (int i = 0; i < stat->RecordCount(); ++i) {
            TMyRecord* row = stat->Records(i);
            if (row->Fields(fLast)->View() != "true")
                continue;
            const std::string engine = row->Fields(fEngine)->AsString();
            auto known = inFilter.find(engine);
            if (known == inFilter.end())
                known = inFilter.emplace(engine, m_engineFilter.find(engine) != std::string::npos).first;
            if (known->second)
                rowsOfLink[row->Fields(fLink)->AsString()].push_back(i);
        }
    }

    std::vector<SubmitterStModel::Line> lines;
    for (size_t u = 0; u < m_urls.size(); ++u) {
        auto rows = rowsOfLink.find(m_linkIds[u]);
        if (rows == rowsOfLink.end())
            continue;
        if (full) {
            for (int i : rows->second) {
                TMyRecord* row = stat->Records(i);
                SubmitterStModel::Line line;
                line.url = static_cast<int>(u);
                line.engine = row->Fields(fEngine)->AsString();
                line.statusText = row->Fields(fStatus)->AsString();
                line.status = statusCode(line.statusText);
                line.date = row->Fields(fDate)->AsFloat();
                lines.push_back(std::move(line));
            }
            continue;
        }
        std::array<long long, 4> sums{};
        for (int i : rows->second) {
            TMyRecord* row = stat->Records(i);
            const int code = statusCode(row->Fields(fStatus)->View());
            if (code >= 0)
                sums[static_cast<size_t>(code)] += row->Fields(fCount)->AsInteger();
        }
        static const struct {
            int code;
            const char* text;
        } kOrder[] = {{3, "Skipped"}, {2, "Server Error"}, {0, "Registered"}, {1, "Failed Registration"}};
        for (const auto& entry : kOrder) {
            if (sums[static_cast<size_t>(entry.code)] <= 0)
                continue;
            SubmitterStModel::Line line;
            line.url = static_cast<int>(u);
            line.status = entry.code;
            line.statusText = entry.text;
            line.count = sums[static_cast<size_t>(entry.code)];
            lines.push_back(std::move(line));
        }
    }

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
    const QString path = FileDialogs::saveFile(this, QStringLiteral("Export to Excel"), {},
                                               QStringLiteral("Excel (*.csv)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    const std::string text = exportText();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
        Prompt::message(QStringLiteral("Can't write file ") + path, Prompt::Kind::Error);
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
