#include "ranking/ui/form_wizard_rank.h"

#include "app/data.h"
#include "platform/prompt.h"
#include "platform/text.h"
#include "ranking/rank_store.h"
#include "ranking/ui/frame_rank.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kIdRole = Qt::UserRole;

QWidget* stepPage(const QString& heading, QLayout* body)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(heading);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    title->setWordWrap(true);
    layout->addWidget(title);
    layout->addLayout(body, 1);
    return page;
}

int checkedCount(QListWidget* list)
{
    int n = 0;
    for (int i = 0; i < list->count(); ++i)
        n += list->item(i)->checkState() == Qt::Checked ? 1 : 0;
    return n;
}

} // namespace

TFormWizardRank::TFormWizardRank(TFrameRank* page, QWidget* parent) : QDialog(parent), m_page(page)
{
    setObjectName(QStringLiteral("FormWizardRank"));
    resize(520, 400);

    m_site = new QLineEdit;
    m_site->setObjectName(QStringLiteral("edSite"));
    m_range = new QComboBox;
    m_range->setObjectName(QStringLiteral("comboRange"));
    m_range->addItems({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("100"),
                       QStringLiteral("200")});
    auto* first = new QFormLayout;
    first->addRow(tr("Site &URL:"), m_site);
    first->addRow(tr("Check if I'm listed within the top"), m_range);

    m_engines = new QListWidget;
    m_engines->setObjectName(QStringLiteral("lvEngines"));
    auto* second = new QVBoxLayout;
    second->addWidget(m_engines);
    auto* engineButtons = new QHBoxLayout;
    auto* all = new QPushButton(tr("Check All"));
    auto* none = new QPushButton(tr("Uncheck All"));
    engineButtons->addWidget(all);
    engineButtons->addWidget(none);
    engineButtons->addStretch(1);
    second->addLayout(engineButtons);

    m_keywords = new QListWidget;
    m_keywords->setObjectName(QStringLiteral("lvKeywords"));
    m_keywords->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_keywordEdit = new QLineEdit;
    m_keywordEdit->setObjectName(QStringLiteral("edKeyword"));
    auto* add = new QPushButton(tr("Add"));
    auto* remove = new QPushButton(tr("Delete"));
    auto* fromProject = new QPushButton(tr("Add Keywords from project settings"));
    auto* third = new QVBoxLayout;
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(m_keywordEdit, 1);
    addRow->addWidget(add);
    third->addLayout(addRow);
    third->addWidget(m_keywords, 1);
    auto* keywordButtons = new QHBoxLayout;
    keywordButtons->addWidget(remove);
    keywordButtons->addWidget(fromProject);
    keywordButtons->addStretch(1);
    third->addLayout(keywordButtons);

    m_start = new QCheckBox(tr("Start Rank"));
    m_start->setObjectName(QStringLiteral("cbStartRank"));
    auto* fourth = new QVBoxLayout;
    fourth->addWidget(new QLabel(tr("Press \"Finish\" to keep your choice.")));
    fourth->addWidget(m_start);
    fourth->addStretch(1);

    m_steps = new QStackedWidget;
    m_steps->addWidget(stepPage(tr("Which site, and how deep should the engines be searched?"), first));
    m_steps->addWidget(stepPage(tr("Check the search engines to ask."), second));
    m_steps->addWidget(stepPage(tr("Check the keywords to look up."), third));
    m_steps->addWidget(stepPage(tr("Ready."), fourth));

    m_back = new QPushButton(tr("Back"));
    m_back->setObjectName(QStringLiteral("buttonBack"));
    m_next = new QPushButton(tr("Next"));
    m_next->setObjectName(QStringLiteral("buttonNext"));
    auto* cancel = new QPushButton(tr("Cancel"));
    auto* help = new QPushButton(tr("Help"));
    for (QPushButton* b : {m_back, m_next, cancel, help, add, remove, fromProject, all, none})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_steps, 1);
    layout->addLayout(buttons);

    connect(m_next, &QPushButton::clicked, this, &TFormWizardRank::next);
    connect(m_back, &QPushButton::clicked, this, &TFormWizardRank::back);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("RankingWizard.html")); });
    connect(all, &QPushButton::clicked, this, [this] { TFrameRank::setAllChecks(m_engines, true); });
    connect(none, &QPushButton::clicked, this, [this] { TFrameRank::setAllChecks(m_engines, false); });
    connect(add, &QPushButton::clicked, this, &TFormWizardRank::addKeyword);
    connect(m_keywordEdit, &QLineEdit::returnPressed, this, &TFormWizardRank::addKeyword);
    connect(m_keywordEdit, &QLineEdit::textChanged, add, [this, add] { add->setEnabled(!m_keywordEdit->text().trimmed().isEmpty()); });
    add->setEnabled(false);
    connect(remove, &QPushButton::clicked, this, &TFormWizardRank::deleteSelectedKeywords);
    connect(m_keywords, &QListWidget::itemSelectionChanged, remove,
            [this, remove] { remove->setEnabled(!m_keywords->selectedItems().isEmpty()); });
    remove->setEnabled(false);
    connect(fromProject, &QPushButton::clicked, this, [this] {
        if (m_page->projectKeywords)
            TFrameRank::addProjectKeywordsTo(m_keywords, m_page->projectKeywords());
    });
    copyFromPage();
    updateStep();
}

void TFormWizardRank::copyFromPage()
{
    m_site->setText(m_page->site());
    m_range->setCurrentIndex(m_page->depthIndex());
    m_engines->clear();
    for (const TFrameRank::Entry& e : m_page->engines()) {
        auto* item = new QListWidgetItem(e.name, m_engines);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.checked ? Qt::Checked : Qt::Unchecked);
        item->setData(kIdRole, e.id);
    }
    m_keywords->clear();
    for (const TFrameRank::Entry& k : m_page->keywords()) {
        auto* item = new QListWidgetItem(k.name, m_keywords);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(k.checked ? Qt::Checked : Qt::Unchecked);
        item->setData(kIdRole, k.id);
    }
    m_keywordEdit->clear();
    m_start->setChecked(true);
}

void TFormWizardRank::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_modal)
        m_modal.emplace();
}

void TFormWizardRank::hideEvent(QHideEvent* event)
{
    m_modal.reset();
    QDialog::hideEvent(event);
}

int TFormWizardRank::step() const
{
    return m_steps->currentIndex() + 1;
}

void TFormWizardRank::updateStep()
{
    setWindowTitle(tr("Wizard: Ranking.  Step %1 of 4").arg(step()));
    m_back->setEnabled(step() > 1);
    m_next->setText(step() >= 3 ? tr("Finish") : tr("Next"));
}

void TFormWizardRank::next()
{
    switch (step()) {
    case 1:
        if (m_site->text().trimmed().isEmpty()) {
            MessageWithHelp(tr("Please indicate the site URL."), Prompt::Kind::Warning, Prompt::Yes | Prompt::No,
                            QStringLiteral("RankingWizard.html"));
            return;
        }
        m_steps->setCurrentIndex(1);
        // Entered from the first step: the engine question is asked again.
        TFrameRank::engineWarning(m_engines);
        break;
    case 2:
        if (checkedCount(m_engines) == 0) {
            Prompt::message(tr("Please check at least one popularity engine."), Prompt::Kind::Warning);
            return;
        }
        m_steps->setCurrentIndex(2);
        break;
    case 3:
        if (checkedCount(m_keywords) == 0) {
            Prompt::message(tr("Please check at least one keyword."), Prompt::Kind::Warning);
            return;
        }
        m_steps->setCurrentIndex(3);
        break;
    default:
        finish();
        return;
    }
    updateStep();
}

void TFormWizardRank::back()
{
    if (step() > 1)
        m_steps->setCurrentIndex(step() - 2);
    updateStep();
}

void TFormWizardRank::addKeyword()
{
    const QString text = m_keywordEdit->text();
    if (text.trimmed().isEmpty())
        return;
    if (TFrameRank::addKeywordTo(m_keywords, text, -1, true))
        m_keywordEdit->clear();
}

void TFormWizardRank::deleteSelectedKeywords()
{
    for (QListWidgetItem* item : m_keywords->selectedItems()) {
        const int id = item->data(kIdRole).toInt();
        if (id >= 0)
            m_deleted.push_back(id);
        delete item;
    }
}

void TFormWizardRank::finish()
{
    m_page->setSite(m_site->text());
    m_page->setDepthIndex(m_range->currentIndex());
    std::vector<bool> checks;
    for (int i = 0; i < m_engines->count(); ++i)
        checks.push_back(m_engines->item(i)->checkState() == Qt::Checked);
    m_page->setEngineChecks(checks);
    m_page->clearKeywordEdit();
    if (Data && Data->Keyword && Data->RankStat) {
        for (int id : m_deleted)
            RankStore::DeleteKeyword(*Data->Keyword, *Data->RankStat, id);
        for (int i = 0; i < m_keywords->count(); ++i) {
            QListWidgetItem* item = m_keywords->item(i);
            const bool checked = item->checkState() == Qt::Checked;
            const int id = item->data(kIdRole).toInt();
            if (id < 0)
                RankStore::AppendKeyword(*Data->Keyword, fromQ(item->text()), checked);
            else
                RankStore::SetKeywordSelected(*Data->Keyword, id, checked);
        }
    }
    m_page->reloadKeywords();
    m_startWanted = m_start->isChecked();
    accept();
}
