#include "ranking/ui/frame_rank.h"

#include "app/data.h"
#include "platform/prompt.h"
#include "platform/registry.h"
#include "ranking/rank_source.h"
#include "platform/text.h"
#include "ranking/rank_run.h"
#include "ranking/rank_store.h"
#include "ranking/ui/form_popul.h"
#include "ranking/ui/form_popul_st.h"
#include "ranking/ui/form_wizard_rank.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kIdRole = Qt::UserRole;
constexpr int kUrlRole = Qt::UserRole + 1;
constexpr int kSourceRole = Qt::UserRole + 2;
const QString kSourcesSetting = QStringLiteral("RankSources");

const char* const kWarning =
    QT_TRANSLATE_NOOP("TFrameRank", "If you select all engines it could take 5-15 minutes or more to\n\r"
                                    "process this data depending on your internet connection speed.\n\r"
                                    "We recommend selecting 2-3 engines at a time.\n\r"
                                    "Are you sure you want to select ALL engines?");

QListWidgetItem* checkItem(QListWidget* list, const QString& text, int id, bool checked)
{
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    item->setData(kIdRole, id);
    return item;
}

QPushButton* button(const QString& text, const char* name)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// Enter in the keyword edit works as "Add", the Delete key in the list as "Delete".
class KeyFilter : public QObject {
public:
    KeyFilter(QObject* parent, std::vector<int> keys, std::function<void()> action)
        : QObject(parent), m_keys(std::move(keys)), m_action(std::move(action))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress &&
            std::find(m_keys.begin(), m_keys.end(), static_cast<QKeyEvent*>(event)->key()) != m_keys.end()) {
            m_action();
            return true;
        }
        return false;
    }

private:
    std::vector<int> m_keys;
    std::function<void()> m_action;
};

} // namespace

TFrameRank::TFrameRank(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameRank"));
    m_site = new QLineEdit;
    m_site->setObjectName(QStringLiteral("edRankSite"));
    m_site->setPlaceholderText(QStringLiteral("www.example.com"));
    m_range = new QComboBox;
    m_range->setObjectName(QStringLiteral("comboRange"));
    m_range->addItems({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("100"),
                       QStringLiteral("200")});
    m_range->setCurrentIndex(-1);
    m_maxRecords = new QSpinBox;
    m_maxRecords->setObjectName(QStringLiteral("spinMaxRec"));
    m_maxRecords->setRange(1, 1000);
    m_maxRecords->hide(); // kept with the page's state; takes no part in the run

    auto* top = new QFormLayout;
    top->addRow(tr("Site &URL:"), m_site);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(m_range);
    rangeRow->addWidget(new QLabel(tr("results")));
    rangeRow->addStretch(1);
    top->addRow(tr("Check if I'm listed within the top"), rangeRow);

    // Engines.
    m_engines = new QListWidget;
    m_engines->setObjectName(QStringLiteral("lvEngines"));
    auto* engineAll = button(tr("Check All"), "btEngCheckAll");
    auto* engineNone = button(tr("Uncheck All"), "btEngUncheckAll");
    auto* engineBox = new QGroupBox(tr("Search engines"));
    auto* engineLayout = new QVBoxLayout(engineBox);
    engineLayout->addWidget(m_engines, 1);
    auto* engineButtons = new QHBoxLayout;
    engineButtons->addWidget(engineAll);
    engineButtons->addWidget(engineNone);
    engineButtons->addStretch(1);
    engineLayout->addLayout(engineButtons);

    // Sources: where positions come from.
    m_sources = new QListWidget;
    m_sources->setObjectName(QStringLiteral("lvSources"));
    m_sources->setMaximumHeight(m_sources->fontMetrics().height() * 7);
    auto* sourceBox = new QGroupBox(tr("Sources"));
    auto* sourceLayout = new QVBoxLayout(sourceBox);
    sourceLayout->addWidget(m_sources);
    engineLayout->insertWidget(0, sourceBox);
    refreshSources();
    connect(m_sources, &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
        if (m_filling)
            return;
        QStringList chosen;
        for (int i = 0; i < m_sources->count(); ++i)
            if (m_sources->item(i)->checkState() == Qt::Checked)
                chosen << m_sources->item(i)->data(kSourceRole).toString();
        Registry::setValue(kSourcesSetting, chosen.join(QLatin1Char(',')));
        // The engine list serves the scan only.
        m_engines->setEnabled(chosen.contains(QLatin1String(RankSources::kScan)));
    });

    // Keywords.
    m_keywords = new QListWidget;
    m_keywords->setObjectName(QStringLiteral("lvKeywords"));
    m_keywords->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_keywordEdit = new QLineEdit;
    m_keywordEdit->setObjectName(QStringLiteral("edKeyword"));
    m_add = button(tr("Add"), "btAddKeyword");
    m_delete = button(tr("Delete"), "btDeleteKeyword");
    auto* fromProject = button(tr("Add Keywords from project settings"), "btAddFromProject");
    auto* keywordAll = button(tr("Check All"), "btKwCheckAll");
    auto* keywordNone = button(tr("Uncheck All"), "btKwUncheckAll");
    auto* keywordBox = new QGroupBox(tr("Keywords"));
    auto* keywordLayout = new QVBoxLayout(keywordBox);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(m_keywordEdit, 1);
    addRow->addWidget(m_add);
    keywordLayout->addLayout(addRow);
    keywordLayout->addWidget(m_keywords, 1);
    auto* keywordButtons = new QGridLayout;
    keywordButtons->addWidget(keywordAll, 0, 0);
    keywordButtons->addWidget(keywordNone, 0, 1);
    keywordButtons->addWidget(m_delete, 0, 2);
    keywordButtons->addWidget(fromProject, 1, 0, 1, 3);
    keywordLayout->addLayout(keywordButtons);

    auto* lists = new QHBoxLayout;
    lists->addWidget(engineBox, 1);
    lists->addWidget(keywordBox, 1);

    auto* run = button(tr("Check my Ranking"), "btRankSearch");
    auto* wizard = button(tr("Wizard"), "btWizard");
    auto* help = button(tr("Help"), "btHelp");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(wizard);
    bottom->addWidget(help);
    bottom->addWidget(run);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addWidget(m_maxRecords);
    layout->addLayout(bottom);

    connect(m_keywordEdit, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    m_keywordEdit->installEventFilter(
        new KeyFilter(m_keywordEdit, {Qt::Key_Return, Qt::Key_Enter}, [this] { addKeyword(); }));
    m_keywords->installEventFilter(new KeyFilter(m_keywords, {Qt::Key_Delete}, [this] { deleteSelectedKeywords(); }));
    connect(m_keywords, &QListWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(m_add, &QPushButton::clicked, this, &TFrameRank::addKeyword);
    connect(m_delete, &QPushButton::clicked, this, &TFrameRank::deleteSelectedKeywords);
    connect(fromProject, &QPushButton::clicked, this, [this] {
        if (projectKeywords) {
            addProjectKeywordsTo(m_keywords, projectKeywords());
            // The page stores new keywords at once.
            for (int i = 0; Data && Data->Keyword && i < m_keywords->count(); ++i) {
                QListWidgetItem* item = m_keywords->item(i);
                if (item->data(kIdRole).toInt() < 0)
                    item->setData(kIdRole, RankStore::AppendKeyword(*Data->Keyword, fromQ(item->text()),
                                                                    item->checkState() == Qt::Checked));
            }
        }
    });
    connect(keywordAll, &QPushButton::clicked, this, [this] { setAllChecks(m_keywords, true); });
    connect(keywordNone, &QPushButton::clicked, this, [this] { setAllChecks(m_keywords, false); });
    connect(engineAll, &QPushButton::clicked, this, [this] { setAllChecks(m_engines, true); });
    connect(engineNone, &QPushButton::clicked, this, [this] { setAllChecks(m_engines, false); });
    connect(m_engines, &QListWidget::itemChanged, this, &TFrameRank::engineChanged);
    connect(run, &QPushButton::clicked, this, &TFrameRank::btRankSearchClick);
    connect(wizard, &QPushButton::clicked, this, [this] {
        if (CheckResources(5, true))
            runWizard();
    });
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("Ranking_using.html")); });
    updateButtons();
}

// ---- list rules ------------------------------------------------------------------

bool TFrameRank::addKeywordTo(QListWidget* list, const QString& text, int id, bool checked)
{
    QStringList listed;
    for (int i = 0; i < list->count(); ++i)
        listed << list->item(i)->text();
    if (RankStore::IsDuplicateKeyword(listed, text)) {
        Prompt::message(tr("Duplicated keyword."), Prompt::Kind::Warning, Prompt::Ok);
        return false;
    }
    checkItem(list, text, id, checked);
    return true;
}

void TFrameRank::addProjectKeywordsTo(QListWidget* list, const QStringList& lines)
{
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        bool listed = false;
        for (int i = 0; i < list->count() && !listed; ++i)
            listed = list->item(i)->text() == line;
        if (!listed)
            checkItem(list, line, -1, false);
    }
}

void TFrameRank::setAllChecks(QListWidget* list, bool checked)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool TFrameRank::engineWarning(QListWidget* list)
{
    int checked = 0;
    for (int i = 0; i < list->count(); ++i)
        checked += list->item(i)->checkState() == Qt::Checked ? 1 : 0;
    if (checked <= 3)
        return false;
    if (Prompt::message(QCoreApplication::translate("TFrameRank", kWarning), Prompt::Kind::Warning,
                        Prompt::Yes | Prompt::No) != Prompt::Yes) {
        int kept = 0;
        const QSignalBlocker block(list);
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked && ++kept > 3)
                list->item(i)->setCheckState(Qt::Unchecked);
        list->viewport()->update();
    }
    return true;
}

void TFrameRank::engineChanged(QListWidgetItem* item)
{
    if (m_filling || m_warningAsked || item->checkState() != Qt::Checked)
        return;
    int checked = 0;
    for (int i = 0; i < m_engines->count(); ++i)
        checked += m_engines->item(i)->checkState() == Qt::Checked ? 1 : 0;
    if (checked > 3) {
        m_warningAsked = true;
        engineWarning(m_engines);
    }
}

void TFrameRank::refreshSources()
{
    const bool filling = m_filling;
    m_filling = true;
    const QStringList chosen =
        Registry::value(kSourcesSetting, QLatin1String(RankSources::kScan)).split(QLatin1Char(','), Qt::SkipEmptyParts);
    m_sources->clear();
    // The scan first: it is what the engine list below is for.
    std::vector<RankSources::Info> infos = RankSources::All();
    std::stable_partition(infos.begin(), infos.end(), [](const RankSources::Info& i) { return i.id == RankSources::kScan; });
    for (const RankSources::Info& info : infos) {
        const QString id = toQ(info.id);
        std::string why;
        QString caption = id == QLatin1String(RankSources::kScan) ? tr("Result pages of the search engines")
                                                                  : toQ(info.name);
        if (id != QLatin1String(RankSources::kScan)) {
            const std::unique_ptr<RankSource> source = RankSources::Create(info.id);
            why = source ? source->Unavailable() : std::string("unknown source");
        }
        auto* item = new QListWidgetItem(m_sources);
        item->setData(kSourceRole, id);
        if (why.empty()) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(chosen.contains(id) ? Qt::Checked : Qt::Unchecked);
        } else {
            // No dead end: it cannot be checked, and says what it needs.
            item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEnabled);
            item->setCheckState(Qt::Unchecked);
            caption = tr("%1 (not set up)").arg(caption);
            item->setToolTip(toQ(why));
        }
        item->setText(caption);
    }
    if (m_engines)
        m_engines->setEnabled(chosen.contains(QLatin1String(RankSources::kScan)));
    m_filling = filling;
}

void TFrameRank::pageOpened(bool warnNow)
{
    refreshSources();
    if (m_range->currentIndex() < 0)
        m_range->setCurrentIndex(3);
    m_warningAsked = false;
    if (warnNow) {
        int checked = 0;
        for (int i = 0; i < m_engines->count(); ++i)
            checked += m_engines->item(i)->checkState() == Qt::Checked ? 1 : 0;
        if (checked > 3) {
            m_warningAsked = true;
            engineWarning(m_engines);
        }
    }
}

void TFrameRank::updateButtons()
{
    m_add->setEnabled(!m_keywordEdit->text().trimmed().isEmpty());
    m_delete->setEnabled(!m_keywords->selectedItems().isEmpty());
}

void TFrameRank::addKeyword()
{
    const QString text = m_keywordEdit->text();
    if (text.trimmed().isEmpty())
        return;
    QStringList listed;
    for (int i = 0; i < m_keywords->count(); ++i)
        listed << m_keywords->item(i)->text();
    if (RankStore::IsDuplicateKeyword(listed, text)) {
        Prompt::message(tr("Duplicated keyword."), Prompt::Kind::Warning, Prompt::Ok);
        return;
    }
    // The page stores a new keyword at once, as typed.
    int id = -1;
    if (Data && Data->Keyword)
        id = RankStore::AppendKeyword(*Data->Keyword, fromQ(text), true);
    checkItem(m_keywords, text, id, true);
    m_keywordEdit->clear();
}

void TFrameRank::deleteSelectedKeywords()
{
    const QList<QListWidgetItem*> selected = m_keywords->selectedItems();
    for (QListWidgetItem* item : selected) {
        const int id = item->data(kIdRole).toInt();
        if (id >= 0 && Data && Data->Keyword && Data->RankStat)
            RankStore::DeleteKeyword(*Data->Keyword, *Data->RankStat, id);
        delete item;
    }
    updateButtons();
}

// ---- project ---------------------------------------------------------------------

void TFrameRank::ShowProject()
{
    if (!Data || !Data->Project || Data->Project->RecordCount() == 0)
        return;
    m_filling = true;
    TProjectTable& project = *Data->Project;
    m_site->setText(toQ(project.FieldByName("PURL")->AsString()));
    m_maxRecords->setValue(std::max(1, project.FieldByName("PMAXREC")->AsInteger()));
    reloadKeywords();
    m_engines->clear();
    std::vector<int> assigned;
    if (Data->PAssign)
        assigned = RankStore::AssignedEngines(*Data->PAssign);
    if (TPopulTable* popul = Data->Popul.get()) {
        const int id = popul->MetaRecord().IndexOf("POP_ID"), name = popul->MetaRecord().IndexOf("Name"),
                  url = popul->MetaRecord().IndexOf("URL");
        for (int r = 0; id >= 0 && r < popul->RecordCount(); ++r) {
            TMyRecord* rec = popul->Records(r);
            int popId = 0;
            TMyField::ParseInteger(rec->Value(id), popId);
            const bool checked = std::find(assigned.begin(), assigned.end(), popId) != assigned.end();
            QListWidgetItem* item = checkItem(m_engines, toQ(rec->Value(name)), popId, checked);
            item->setData(kUrlRole, toQ(url < 0 ? std::string_view() : rec->Value(url)));
        }
    }
    m_filling = false;
    updateButtons();
}

void TFrameRank::reloadKeywords()
{
    m_keywords->clear();
    if (!Data || !Data->Keyword)
        return;
    TKeywordTable& table = *Data->Keyword;
    const int id = table.MetaRecord().IndexOf("KWRD_ID"), name = table.MetaRecord().IndexOf("Name"),
              selected = table.MetaRecord().IndexOf("Selected");
    for (int r = 0; id >= 0 && r < table.RecordCount(); ++r) {
        TMyRecord* rec = table.Records(r);
        int kid = 0;
        TMyField::ParseInteger(rec->Value(id), kid);
        checkItem(m_keywords, toQ(rec->Value(name)), kid, toQ(rec->Value(selected)).compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0);
    }
    updateButtons();
}

void TFrameRank::StoreProject()
{
    if (!Data || !Data->Project || Data->Project->RecordCount() == 0)
        return;
    TProjectTable& project = *Data->Project;
    const std::string site = fromQ(m_site->text());
    if (project.FieldByName("PURL")->AsString() != site)
        project.FieldByName("PURL")->SetAsString(site);
    project.FieldByName("PMAXREC")->SetAsInteger(m_maxRecords->value());
    if (Data->PAssign) {
        std::vector<int> checked;
        for (const Entry& e : engines())
            if (e.checked)
                checked.push_back(e.id);
        RankStore::StoreEngineChoice(*Data->PAssign, checked);
    }
    if (Data->Keyword) {
        for (int i = 0; i < m_keywords->count(); ++i) {
            QListWidgetItem* item = m_keywords->item(i);
            const bool checked = item->checkState() == Qt::Checked;
            const int id = item->data(kIdRole).toInt();
            if (id >= 0 && Data->Keyword->Locate("KWRD_ID", std::to_string(id)))
                RankStore::SetKeywordSelected(*Data->Keyword, id, checked);
            else
                item->setData(kIdRole, RankStore::AppendKeyword(*Data->Keyword, fromQ(item->text()), checked));
        }
    }
}

// ---- state -----------------------------------------------------------------------

QString TFrameRank::site() const
{
    return m_site->text();
}

void TFrameRank::setSite(const QString& site)
{
    m_site->setText(site);
}

int TFrameRank::depthIndex() const
{
    return m_range->currentIndex();
}

void TFrameRank::setDepthIndex(int index)
{
    m_range->setCurrentIndex(index);
}

int TFrameRank::depth() const
{
    return m_range->currentIndex() < 0 ? 1 : RankDepthFromChoice(m_range->currentText());
}

std::vector<TFrameRank::Entry> TFrameRank::engines() const
{
    std::vector<Entry> out;
    for (int i = 0; i < m_engines->count(); ++i) {
        const QListWidgetItem* item = m_engines->item(i);
        out.push_back({item->text(), item->data(kIdRole).toInt(), item->checkState() == Qt::Checked,
                       fromQ(item->data(kUrlRole).toString())});
    }
    return out;
}

std::vector<TFrameRank::Entry> TFrameRank::keywords() const
{
    std::vector<Entry> out;
    for (int i = 0; i < m_keywords->count(); ++i) {
        const QListWidgetItem* item = m_keywords->item(i);
        out.push_back({item->text(), item->data(kIdRole).toInt(), item->checkState() == Qt::Checked, {}});
    }
    return out;
}

void TFrameRank::setEngineChecks(const std::vector<bool>& checks)
{
    const QSignalBlocker block(m_engines);
    for (int i = 0; i < m_engines->count() && i < static_cast<int>(checks.size()); ++i)
        m_engines->item(i)->setCheckState(checks[static_cast<size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    m_engines->viewport()->update();
}

void TFrameRank::clearKeywordEdit()
{
    m_keywordEdit->clear();
}

// ---- the run -----------------------------------------------------------------------

void TFrameRank::btRankSearchClick()
{
    const QString topic = QStringLiteral("Ranking_using.html");
    if (m_site->text().trimmed().isEmpty()) {
        MessageWithHelp(tr("You must enter site URL before ranking."), Prompt::Kind::Warning, Prompt::Yes | Prompt::No,
                        topic);
        return;
    }
    if (Data && Data->RankStat) {
        const int last = Data->RankStat->MetaRecord().IndexOf("LastPop");
        for (int i = 0; last >= 0 && i < Data->RankStat->RecordCount(); ++i)
            Data->RankStat->Records(i)->SetValue(last, "false");
    }
    StoreProject();
    std::vector<Entry> checkedEngines, checkedKeywords;
    bool scan = false;
    std::vector<Entry> sourceEngines;
    for (int i = 0; i < m_sources->count(); ++i) {
        const QListWidgetItem* item = m_sources->item(i);
        if (item->checkState() != Qt::Checked || !(item->flags() & Qt::ItemIsEnabled))
            continue;
        const std::string id = fromQ(item->data(kSourceRole).toString());
        if (id == RankSources::kScan) {
            scan = true;
            continue;
        }
        const TRankRun::Engine e = TRankRun::SourceEngine(id);
        sourceEngines.push_back({toQ(e.name), e.popId, true, {}, id});
    }
    for (const Entry& e : engines())
        if (e.checked && scan)
            checkedEngines.push_back(e);
    // The scan needs its engines; the sources are engines of their own.
    if (!(scan && checkedEngines.empty()))
        checkedEngines.insert(checkedEngines.end(), sourceEngines.begin(), sourceEngines.end());
    for (const Entry& k : keywords())
        if (k.checked)
            checkedKeywords.push_back(k);
    QString warning;
    if (checkedEngines.empty())
        warning = tr("Select Popularities.");
    else if (checkedKeywords.empty())
        warning = tr("Select Keywords.");
    else if (m_site->text().trimmed().isEmpty())
        warning = tr("Type website.");
    if (!warning.isEmpty()) {
        MessageWithHelp(warning, Prompt::Kind::Warning, Prompt::Yes | Prompt::No, topic);
        return;
    }
    if (runWindows) {
        runWindows(checkedEngines, checkedKeywords, depth(), m_site->text());
        return;
    }
    {
        TFormPopul progress(window());
        std::vector<TRankRun::Engine> runEngines;
        for (const Entry& e : checkedEngines)
            runEngines.push_back({e.id, fromQ(e.name), e.url, e.source});
        std::vector<TRankRun::Keyword> runKeywords;
        for (const Entry& k : checkedKeywords)
            runKeywords.push_back({k.id, fromQ(k.name)});
        progress.SetLists(runEngines, runKeywords, depth(), fromQ(m_site->text()));
        progress.exec();
    }
    TFormPopulSt results(window());
    results.exec();
}

void TFrameRank::runWizard()
{
    TFormWizardRank wizard(this, window());
    wizard.exec();
    if (wizard.startWanted())
        btRankSearchClick();
}
