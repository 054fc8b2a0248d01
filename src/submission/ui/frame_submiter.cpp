#include "submission/ui/frame_submiter.h"

#include "app/assignment.h"
#include "app/data.h"
#include "app/project.h"
#include "app/ui/fm_spider.h"
#include "app/ui/form_prepere_category.h"
#include "app/ui/frame_project_setting.h"
#include "app/url_list.h"
#include "ftp/key_file_upload.h"
#include "ftp/pumped_call.h"
#include "platform/clock.h"
#include "platform/file_dialogs.h"
#include "platform/prompt.h"
#include "platform/pump.h"
#include "platform/text.h"
#include "record_store/meta_record.h"
#include "record_store/project_table.h"
#include "record_store/row_field.h"
#include "record_store/tables.h"
#include "spider/site_changes.h"
#include "submission/indexnow_key.h"
#include "submission/ui/form_choose_category.h"
#include "submission/ui/form_junk_warning.h"
#include "submission/ui/form_submiters.h"
#include "submission/ui/form_submitter_st.h"
#include "submission/ui/form_wizard_submitter.h"
#include "submission/ui/frm_class_desc.h"
#include "submission/ui/submit_url_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <set>

namespace {

constexpr int kIdRole = Qt::UserRole;
const QString kHelpTopic = QStringLiteral("Submit_using.html");

bool hasField(const TMySimpleTable& table, const char* name)
{
    for (int i = 0; i < table.FieldCount(); ++i)
        if (SameFieldName(table.FieldName(i), name))
            return true;
    return false;
}

std::string recordField(TMyRecord* row, const TMySimpleTable& table, const char* name)
{
    if (!hasField(table, name))
        return {};
    TMyField* f = row->FieldByName(name);
    return f ? f->AsString() : std::string();
}

std::string projectField(const char* name)
{
    TProjectTable& project = *Data->Project;
    if (project.RecordCount() == 0 || !hasField(project, name))
        return {};
    TMyField* f = project.FieldByName(name);
    return f ? f->AsString() : std::string();
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void helpMessage(const QString& text)
{
    MessageWithHelp(text, Prompt::Kind::Warning, Prompt::Yes | Prompt::No, kHelpTopic);
}

QPushButton* makeButton(const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

QString TFrameSubmiter::interfaceLanguage = QStringLiteral("ENGLISH");
std::function<bool()> TFrameSubmiter::schedulerSubmitting;
int TFrameSubmiter::followUpDelayMs = 500;
std::function<std::string(const std::string&, const std::string&)>& TFrameSubmiter::keyFileUrl =
    TSubmissionPlan::keyFileUrl;

bool TFrameSubmiter::usesIndexNowKey(const std::string& engineId)
{
    return TSubmissionPlan::UsesIndexNowKey(*Data->Engine, engineId);
}

TFrameSubmiter::TFrameSubmiter(UrlList* urls, TfmSpider* window, QWidget* parent)
    : QWidget(parent), m_urls(urls), m_window(window)
{
    setObjectName(QStringLiteral("FrameSubmiter"));

    m_urlCaption = new QLabel(this);
    m_urlCaption->setObjectName(QStringLiteral("labelUrls"));
    m_urlModel = new SubmitUrlModel(urls, this);
    m_urlView = new QTreeView(this);
    m_urlView->setObjectName(QStringLiteral("listUrls"));
    m_urlView->setRootIsDecorated(false);
    m_urlView->setUniformRowHeights(true);
    m_urlView->setModel(m_urlModel);
    m_urlView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_urlView->header()->setStretchLastSection(false);
    auto* checkAllUrls = makeButton(tr("Check All"), "buttonCheckAllUrls", this);
    auto* uncheckAllUrls = makeButton(tr("Uncheck All"), "buttonUncheckAllUrls", this);

    auto* classCaption = new QLabel(tr("Type of Site/Engine"), this);
    m_classes = new QListWidget(this);
    m_classes->setObjectName(QStringLiteral("listClasses"));
    auto* checkAllClasses = makeButton(tr("Check All"), "buttonCheckAllClasses", this);
    auto* uncheckAllClasses = makeButton(tr("Uncheck All"), "buttonUncheckAllClasses", this);
    auto* markFailed = makeButton(tr("Mark failed"), "buttonMarkFailed", this);

    auto* engineCaption = new QLabel(tr("Available engines"), this);
    m_engines = new QListWidget(this);
    m_engines->setObjectName(QStringLiteral("listEngines"));
    m_engines->setUniformItemSizes(true);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("labelEnginesSelected"));
    m_keyBox = new QWidget(this);
    m_keyBox->setObjectName(QStringLiteral("indexNowKeyBox"));
    m_keyLabel = new QLabel(m_keyBox);
    m_keyLabel->setObjectName(QStringLiteral("labelIndexNowKey"));
    m_keyLabel->setWordWrap(true);
    m_keyLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* saveKey = makeButton(tr("Save key file..."), "buttonSaveKeyFile", m_keyBox);
    auto* keyLayout = new QVBoxLayout(m_keyBox);
    keyLayout->setContentsMargins(0, 0, 0, 0);
    keyLayout->addWidget(m_keyLabel);
    auto* uploadKey = makeButton(tr("Upload key file"), "buttonUploadKeyFile", m_keyBox);
    auto* keyButtons = new QHBoxLayout;
    keyButtons->addWidget(saveKey);
    keyButtons->addWidget(uploadKey);
    keyButtons->addStretch();
    keyLayout->addLayout(keyButtons);
    m_keyBox->hide();
    connect(saveKey, &QPushButton::clicked, this, &TFrameSubmiter::saveKeyFile);
    connect(uploadKey, &QPushButton::clicked, this, &TFrameSubmiter::uploadKeyFile);
    auto* checkAllEngines = makeButton(tr("Check All"), "buttonCheckAllEngines", this);
    auto* uncheckAllEngines = makeButton(tr("Uncheck All"), "buttonUncheckAllEngines", this);

    auto* wizard = makeButton(tr("Wizard"), "buttonWizard", this);
    auto* submit = makeButton(tr("Submit"), "buttonSubmit", this);
    m_changedOnly = new QCheckBox(tr("Changed pages only"), this);
    m_changedOnly->setObjectName(QStringLiteral("checkChangedOnly"));
    m_changedOnly->setToolTip(tr("Submit only the pages new, changed or removed since the last submission, as the "
                                 "last complete crawl found them"));

    auto* urlButtons = new QHBoxLayout;
    urlButtons->addWidget(checkAllUrls);
    urlButtons->addWidget(uncheckAllUrls);
    urlButtons->addStretch();
    auto* urlColumn = new QVBoxLayout;
    urlColumn->addWidget(m_urlCaption);
    urlColumn->addWidget(m_urlView, 1);
    urlColumn->addLayout(urlButtons);

    auto* classButtons = new QHBoxLayout;
    classButtons->addWidget(checkAllClasses);
    classButtons->addWidget(uncheckAllClasses);
    classButtons->addWidget(markFailed);
    auto* classColumn = new QVBoxLayout;
    classColumn->addWidget(classCaption);
    classColumn->addWidget(m_classes, 1);
    classColumn->addLayout(classButtons);

    auto* engineButtons = new QHBoxLayout;
    engineButtons->addWidget(checkAllEngines);
    engineButtons->addWidget(uncheckAllEngines);
    auto* engineColumn = new QVBoxLayout;
    engineColumn->addWidget(engineCaption);
    engineColumn->addWidget(m_engines, 1);
    engineColumn->addWidget(m_count);
    engineColumn->addWidget(m_keyBox);
    engineColumn->addLayout(engineButtons);

    auto* lists = new QHBoxLayout;
    lists->addLayout(urlColumn, 3);
    lists->addLayout(classColumn, 2);
    lists->addLayout(engineColumn, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_changedOnly);
    bottom->addStretch();
    bottom->addWidget(wizard);
    bottom->addWidget(submit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);

    setTabOrder(m_urlView, checkAllUrls);
    setTabOrder(checkAllUrls, uncheckAllUrls);
    setTabOrder(uncheckAllUrls, m_classes);
    setTabOrder(m_classes, checkAllClasses);
    setTabOrder(checkAllClasses, uncheckAllClasses);
    setTabOrder(uncheckAllClasses, markFailed);
    setTabOrder(markFailed, m_engines);
    setTabOrder(m_engines, checkAllEngines);
    setTabOrder(checkAllEngines, uncheckAllEngines);
    setTabOrder(uncheckAllEngines, wizard);
    setTabOrder(wizard, m_changedOnly);
    setTabOrder(m_changedOnly, submit);

    connect(m_urls, &UrlList::reset, this, &TFrameSubmiter::updateUrlCaption);
    connect(m_urls, &UrlList::appended, this, &TFrameSubmiter::updateUrlCaption);
    connect(m_urls, &UrlList::changed, this, &TFrameSubmiter::updateUrlCaption);
    connect(checkAllUrls, &QPushButton::clicked, this, [this] { setAllUrlsChecked(true); });
    connect(uncheckAllUrls, &QPushButton::clicked, this, [this] { setAllUrlsChecked(false); });
    connect(m_classes, &QListWidget::itemChanged, this, &TFrameSubmiter::classChanged);
    connect(checkAllClasses, &QPushButton::clicked, this, [this] { setAllChecked(m_classes, true); });
    connect(uncheckAllClasses, &QPushButton::clicked, this, [this] { setAllChecked(m_classes, false); });
    connect(markFailed, &QPushButton::clicked, this, &TFrameSubmiter::MarkFailed);
    connect(m_engines, &QListWidget::itemChanged, this, [this] {
        if (!m_filling)
            recount();
    });
    connect(checkAllEngines, &QPushButton::clicked, this, [this] { setAllChecked(m_engines, true); });
    connect(uncheckAllEngines, &QPushButton::clicked, this, [this] { setAllChecked(m_engines, false); });
    connect(wizard, &QPushButton::clicked, this, &TFrameSubmiter::runWizard);
    connect(submit, &QPushButton::clicked, this, [this] { ButtonSubmitClick(false); });

    updateUrlCaption();
    recount();
}

void TFrameSubmiter::updateIndexNowBox()
{
    bool wanted = false;
    for (int i = 0; i < m_engines->count() && !wanted; ++i)
        wanted = m_engines->item(i)->checkState() == Qt::Checked && usesIndexNowKey(fromQ(m_engines->item(i)->text()));
    std::string key;
    if (wanted && Data->Project && Data->Project->RecordCount() > 0)
        key = IndexNowKey::Ensure(*Data->Project);
    if (key.empty()) {
        m_keyBox->hide();
        return;
    }
    m_keyLabel->setText(tr("IndexNow engines check that the site is yours: put a file named %1 holding "
                           "only\n%2\nin the root folder of your site.")
                            .arg(toQ(IndexNowKey::FileName(key)), toQ(key)));
    m_keyBox->show();
}

void TFrameSubmiter::saveKeyFile()
{
    if (!Data->Project || Data->Project->RecordCount() == 0)
        return;
    const std::string key = IndexNowKey::Ensure(*Data->Project);
    if (key.empty())
        return;
    const QString path =
        FileDialogs::saveFile(this, tr("Save key file"), toQ(IndexNowKey::FileName(key)), tr("Text files (*.txt)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(key.data(), static_cast<qint64>(key.size())) != static_cast<qint64>(key.size())) {
        Prompt::message(tr("The key file could not be written to %1.").arg(path), Prompt::Kind::Error, Prompt::Ok);
    }
}

void TFrameSubmiter::uploadKeyFile()
{
    if (!Data->Project || Data->Project->RecordCount() == 0)
        return;
    const std::string key = IndexNowKey::Ensure(*Data->Project);
    if (key.empty())
        return;
    std::string folder;
    const Ftp::Settings settings = KeyFileUpload::ProjectSettings(*Data->Project, &folder);
    Ftp::Result uploaded;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunPumped([&] { uploaded = KeyFileUpload::Upload(settings, folder, IndexNowKey::FileName(key), key); });
    QApplication::restoreOverrideCursor();
    if (!uploaded.ok()) {
        Prompt::message(tr("The key file could not be uploaded: %1\nCheck the FTP settings of the project.")
                            .arg(toQ(uploaded.message)),
                        Prompt::Kind::Error, Prompt::Ok);
        return;
    }
    const std::string site = trimmed(projectField("URL"));
    if (site.empty())
        return;
    const std::string fileUrl = keyFileUrl(site, key);
    TSystemTable& system = *Data->System;
    auto systemField = [&](const char* name) {
        return system.RecordCount() > 0 && hasField(system, name) ? system.Records(0)->FieldByName(name)->AsString()
                                                                  : std::string();
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string problem =
        IndexNowKey::CheckFile(fileUrl, key, systemField("PROXY"), std::atoi(systemField("PROXYPORT").c_str()),
                               systemField("PROXYUSER"), systemField("PROXYPASSW"));
    QApplication::restoreOverrideCursor();
    if (problem.empty())
        Prompt::message(tr("The key file is in place: %1").arg(toQ(fileUrl)), Prompt::Kind::Information, Prompt::Ok);
    else
        Prompt::message(tr("The key file was uploaded, but the site does not serve it yet:\n%1").arg(toQ(problem)),
                        Prompt::Kind::Warning, Prompt::Ok);
}

bool TFrameSubmiter::confirmKeyFile(const TSubmissionPlan& plan)
{
    const std::string key = IndexNowKey::Ensure(*Data->Project);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string problem = plan.KeyFileProblem(projectField("URL"), key, Data->System.get());
    QApplication::restoreOverrideCursor();
    if (problem.empty())
        return true;
    const QString text = tr("%1\n\nIndexNow engines refuse every URL of a site without its key file "
                            "(their answer is 403). Save the key file with \"Save key file...\", put it in "
                            "the root folder of your site and submit again.\n\nSubmit anyway?")
                             .arg(toQ(problem));
    return Prompt::message(text, Prompt::Kind::Warning, Prompt::Yes | Prompt::No) == Prompt::Yes;
}

void TFrameSubmiter::refreshLastSubmit()
{
    if (!Data->Links)
        return;
    TMySimpleTable& links = *Data->Links;
    const TMetaRecord& meta = links.MetaRecord();
    if (meta.IndexOf("LINK_ID") < 0 || meta.IndexOf("LASTURLSUBMIT") < 0)
        return;
    QHash<int, double> shown;
    for (int i = 0; i < links.RecordCount(); ++i)
        shown.insert(FieldOfRow(links, i, "LINK_ID")->AsInteger(), FieldOfRow(links, i, "LASTURLSUBMIT")->AsFloat());
    for (int i = 0; i < m_urls->size(); ++i) {
        const auto it = shown.constFind(m_urls->at(i).linkId);
        if (it != shown.constEnd())
            m_urls->setLastSubmit(i, *it);
    }
}

void TFrameSubmiter::updateUrlCaption()
{
    m_urlCaption->setText(tr("URLs (Selected %1 URL(s) )").arg(m_urls->checkedCount()));
}

void TFrameSubmiter::setAllUrlsChecked(bool checked)
{
    for (int i = 0; i < m_urls->size(); ++i)
        m_urls->setChecked(i, checked);
}

void TFrameSubmiter::setAllChecked(QListWidget* list, bool checked)
{
    const bool classes = list == m_classes;
    m_filling = true;
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    if (classes)
        RebuildEngines();
    recount();
}

void TFrameSubmiter::ShowProject()
{
    // Another project brings its own engine checks even with the same classes.
    m_engineListBuilt = false;
    FillClasses();
}

void TFrameSubmiter::fillClassList(QListWidget* list)
{
    std::set<std::string> assigned;
    TCAssignTable& cassign = *Data->CAssign;
    for (int i = 0; i < cassign.RecordCount(); ++i)
        assigned.insert(cassign.Records(i)->FieldByName("CLASS_ID")->AsString());
    const QString language = interfaceLanguage.toUpper();

    const QSignalBlocker blocker(list);
    list->clear();
    TClassTable& classes = *Data->Class;
    for (int i = 0; i < classes.RecordCount(); ++i) {
        TMyRecord* row = classes.Records(i);
        const std::string id = row->FieldByName("CLASS_ID")->AsString();
        if (id == "SPAIN" && language != QLatin1String("SPANISH"))
            continue;
        if (id == "GERMAN" && language != QLatin1String("GERMAN"))
            continue;
        auto* item = new QListWidgetItem(toQ(row->FieldByName("NAME")->AsString()), list);
        item->setData(kIdRole, toQ(id));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(assigned.count(id) ? Qt::Checked : Qt::Unchecked);
    }
}

QString TFrameSubmiter::checkedClassesText(const QListWidget* list)
{
    QString text;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            text += list->item(i)->data(kIdRole).toString() + QLatin1Char(';');
    return text;
}

void TFrameSubmiter::fillEngineList(QListWidget* list, const QString& classesText, std::vector<std::string>& weights)
{
    const std::string classes = fromQ(classesText);
    std::set<std::string> assigned;
    TEAssignTable& eassign = *Data->EAssign;
    for (int i = 0; i < eassign.RecordCount(); ++i)
        assigned.insert(eassign.Records(i)->Fields(0)->AsString());

    const QSignalBlocker blocker(list);
    list->clear();
    weights.clear();
    TEngineTable& engines = *Data->Engine;
    for (int i = 0; i < engines.RecordCount(); ++i) {
        TMyRecord* row = engines.Records(i);
        // A plain substring test, as the class set has always been matched.
        const std::string classId = row->FieldByName("CLASS_ID")->AsString() + ";";
        if (classes.find(classId) == std::string::npos)
            continue;
        const std::string id = row->FieldByName("ENGINE_ID")->AsString();
        auto* item = new QListWidgetItem(toQ(id), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(assigned.count(id) ? Qt::Checked : Qt::Unchecked);
        weights.push_back(row->FieldByName("REALCOUNT")->AsString());
    }
}

std::string TFrameSubmiter::classDescription(const QListWidgetItem* item)
{
    const std::string id = fromQ(item->data(kIdRole).toString());
    TClassTable& classes = *Data->Class;
    for (int i = 0; i < classes.RecordCount(); ++i) {
        TMyRecord* row = classes.Records(i);
        if (row->FieldByName("CLASS_ID")->AsString() == id)
            return recordField(row, classes, "LongDesc");
    }
    return {};
}

bool TFrameSubmiter::refuseClassWithDescription(QListWidgetItem* item, int checkedUrls, QWidget* parent)
{
    if (item->checkState() != Qt::Checked || checkedUrls <= 1)
        return false;
    const std::string desc = classDescription(item);
    if (desc.empty())
        return false;
    TfrmClassDesc dialog(toQ(desc), parent);
    dialog.exec();
    const QSignalBlocker blocker(item->listWidget());
    item->setCheckState(Qt::Unchecked);
    return true;
}

void TFrameSubmiter::FillClasses()
{
    fillClassList(m_classes);
    RebuildEngines(!m_engineListBuilt);
}

QString TFrameSubmiter::checkedClassesText() const
{
    return checkedClassesText(m_classes);
}

void TFrameSubmiter::RebuildEngines(bool force)
{
    const QString wanted = checkedClassesText();
    if (!force && m_engineListBuilt && wanted == m_builtFor)
        return;
    m_builtFor = wanted;
    m_engineListBuilt = true;
    fillEngineList(m_engines, wanted, m_weights);
    recount();
}

int TFrameSubmiter::selectedEngineCount() const
{
    int sum = 0;
    for (int i = 0; i < m_engines->count(); ++i) {
        if (m_engines->item(i)->checkState() != Qt::Checked)
            continue;
        bool ok = false;
        const int weight = toQ(m_weights[static_cast<std::size_t>(i)]).trimmed().toInt(&ok);
        sum += ok ? weight : 1;
    }
    return sum;
}

void TFrameSubmiter::recount()
{
    m_count->setText(tr("Engines Selected : %1").arg(selectedEngineCount()));
    updateIndexNowBox();
}

void TFrameSubmiter::classChanged(QListWidgetItem* item)
{
    if (m_filling || !item)
        return;
    refuseClassWithDescription(item, m_urls->checkedCount(), window());
    RebuildEngines();
}

void TFrameSubmiter::MarkFailed()
{
    TEAssignTable& eassign = *Data->EAssign;
    eassign.EmptyTable();
    std::set<std::string> added;
    TLnk_StatTable& stat = *Data->Lnk_Stat;
    for (int i = 0; i < stat.RecordCount(); ++i) {
        TMyRecord* row = stat.Records(i);
        if (!row->FieldByName("LastSub")->AsBoolean() || row->FieldByName("Status")->AsString() == "Registered")
            continue;
        const std::string engine = row->FieldByName("Engine_id")->AsString();
        if (!added.insert(engine).second)
            continue;
        eassign.Append();
        eassign.FieldByName("ENGINE_ID")->SetAsString(engine);
        eassign.Post();
    }
    m_filling = true;
    for (int i = 0; i < m_classes->count(); ++i)
        m_classes->item(i)->setCheckState(Qt::Checked);
    m_filling = false;
    RebuildEngines(true);
}

void TFrameSubmiter::SaveSelection()
{
    // With a main window the URL checks go into links' Selected along with the
    // rest of the project, this page's class and engine part first.
    if (m_window) {
        m_window->setUrlSourceIsSubmission(true);
        m_window->StoreProject();
        return;
    }
    StoreSelection();
    TLinksTable& links = *Data->Links;
    QHash<int, bool> checks;
    for (int i = 0; i < m_urls->size(); ++i)
        checks.insert(m_urls->at(i).linkId, m_urls->at(i).checked);
    for (int i = 0; i < links.RecordCount(); ++i) {
        TMyRecord* row = links.Records(i);
        const auto it = checks.constFind(row->FieldByName("Link_ID")->AsInteger());
        if (it != checks.constEnd())
            row->FieldByName("Selected")->SetAsBoolean(*it);
    }
}

void TFrameSubmiter::StoreSelection()
{
    for (int i = 0; i < m_classes->count(); ++i)
        SetAssigned(*Data->CAssign, "CLASS_ID", fromQ(m_classes->item(i)->data(kIdRole).toString()),
                    m_classes->item(i)->checkState() == Qt::Checked);
    TEAssignTable& eassign = *Data->EAssign;
    eassign.EmptyTable();
    for (int i = 0; i < m_engines->count(); ++i) {
        if (m_engines->item(i)->checkState() != Qt::Checked)
            continue;
        eassign.Append();
        eassign.FieldByName("ENGINE_ID")->SetAsString(fromQ(m_engines->item(i)->text()));
        eassign.Post();
    }
}

bool TFrameSubmiter::chooseDefaultCategory()
{
    if (Prompt::message(tr("You did not select a Category, please select one now."), Prompt::Kind::Warning,
                        Prompt::Ok | Prompt::Cancel) != Prompt::Ok)
        return false;
    TFrameProjectSetting* settings = m_window ? m_window->projectSettings() : nullptr;
    const int current = settings ? settings->categoryId() : std::atoi(projectField("DEF_CAT_ID").c_str());
    std::unique_ptr<TFormChooseCategory> chooser;
    {
        TFormPrepereCategory wait(tr("Preparing categories"), false, window());
        wait.show();
        Pump::processEvents();
        chooser = std::make_unique<TFormChooseCategory>(current, window());
    }
    chooser->exec();
    const int chosen = chooser->categoryId();
    if (chosen <= 0)
        return false;
    if (settings)
        settings->setCategoryId(chosen);
    TProjectTable& project = *Data->Project;
    project.Edit();
    project.FieldByName("DEF_CAT_ID")->SetAsInteger(chosen);
    project.Post();
    return true;
}

bool TFrameSubmiter::prepareDirectory(const std::string& engineId)
{
    const bool dmoz = engineId == "dmoz";
    auto chosen = [dmoz] {
        return dmoz ? !trimmed(projectField("DMOZ_PARAM")).empty() || !trimmed(projectField("DMOZ_ADD_URL")).empty()
                    : !trimmed(projectField("YAHOO_PARAM")).empty();
    };
    const QString question =
        dmoz ? tr("You have to select DMOZ category in order to submit to DMOZ\n\rSelect Yes to select "
                  "category or No to delete DMOZ\n\rfrom the list of selected engines")
             : tr("You have to select Yahoo! category in order to submit to Yahoo!\n\rSelect Yes to "
                  "select category or No to delete Yahoo!\n\rfrom the list of selected engines");
    while (!chosen()) {
        if (Prompt::message(question, Prompt::Kind::Confirmation, Prompt::Yes | Prompt::No) != Prompt::Yes)
            return false;
        TFrameProjectSetting* settings = m_window ? m_window->projectSettings() : nullptr;
        std::unique_ptr<TFormChooseCategory> chooser;
        {
            TFormPrepereCategory wait(tr("Preparing categories"), false, window());
            wait.show();
            Pump::processEvents();
            chooser = std::make_unique<TFormChooseCategory>(settings ? settings->categoryId() : 0, window());
        }
        chooser->selectYahooTab();
        if (dmoz)
            chooser->tabs()->setCurrentWidget(chooser->tabs()->findChild<QWidget*>(QStringLiteral("tabDmoz")));
        chooser->exec();
    }
    TEngineTable& engines = *Data->Engine;
    if (engines.RecordCount() > 0 && engines.Locate("ENGINE_ID", engineId)) {
        engines.Edit();
        engines.FieldByName("PARAMS")->SetAsString(projectField(dmoz ? "DMOZ_PARAM" : "YAHOO_PARAM"));
        if (dmoz)
            engines.FieldByName("ADDURL")->SetAsString(projectField("DMOZ_ADD_URL"));
        engines.Post();
    }
    return true;
}

void TFrameSubmiter::ButtonSubmitClick(bool resubmit)
{
    for (;;) {
        m_reportRequested = false;
        m_junkAddressRequested = false;
        if (schedulerSubmitting && schedulerSubmitting()) {
            Prompt::message(tr("You cannot submit now because scheduler is submitting."), Prompt::Kind::Warning,
                            Prompt::Ok);
            return;
        }
        if (IsDefaultProjectCurrent()) {
            Prompt::message(tr("You cannot submit the Default project. It is necessary that you save it first."),
                            Prompt::Kind::Warning, Prompt::Ok);
            return;
        }
        SaveProject();
        if (std::atoi(projectField("DEF_CAT_ID").c_str()) <= 0 && !chooseDefaultCategory())
            return;
        if (trimmed(projectField("JunkEmail")).empty()) {
            TFormJunkWarning warning(window());
            warning.exec();
            if (warning.choice() == TFormJunkWarning::EnterAddress) {
                m_junkAddressRequested = true;
                QTimer::singleShot(followUpDelayMs, this, &TFrameSubmiter::junkAddressWanted);
                return;
            }
        }

        SaveSelection();
        if (m_urls->isEmpty()) {
            helpMessage(tr("Add URLs."));
            return;
        }
        std::vector<std::string> checkedEngines;
        for (int i = 0; i < m_engines->count(); ++i) {
            if (m_engines->item(i)->checkState() != Qt::Checked)
                continue;
            const std::string id = fromQ(m_engines->item(i)->text());
            if ((id == "dmoz" || id == "yahoo") && !prepareDirectory(id))
                continue;
            checkedEngines.push_back(id);
        }
        if (checkedEngines.empty()) {
            helpMessage(tr("Select engines."));
            return;
        }
        TSubmissionPlan::Choice choice;
        choice.engineIds = checkedEngines;
        choice.resubmit = resubmit ? TSubmissionPlan::Resubmit::Failed : TSubmissionPlan::Resubmit::None;
        // Only what changed since the last submission (a re-submission of
        // failures takes the failures, changed or not).
        const bool changedOnly = m_changedOnly->isChecked() && !resubmit;
        SubmittedChanges changes;
        if (changedOnly) {
            const std::string dir = Data && Data->Project ? Data->Project->ProjectTablesDir() : std::string();
            if (!changes.load(dir) || !changes.crawled()) {
                helpMessage(tr("The project has no complete crawl yet: run the Spider first."));
                return;
            }
            choice.onlyUrls = changes.urls();
        }
        const TSubmissionPlan plan = TSubmissionPlan::Make(TSubmissionPlan::OpenProject(), choice);
        switch (plan.outcome) {
        case TSubmissionPlan::Outcome::Ready: break;
        case TSubmissionPlan::Outcome::NothingChanged:
            Prompt::message(tr("Nothing changed on the site since the last submission."), Prompt::Kind::Information,
                            Prompt::Ok);
            return;
        case TSubmissionPlan::Outcome::NoUrls: helpMessage(tr("Add URLs.")); return;
        case TSubmissionPlan::Outcome::NothingToResubmit:
            helpMessage(tr("There are not any URLs to re-submiting."));
            return;
        default: helpMessage(tr("Select engines.")); return;
        }
        if (!plan.droppedIndexNow.empty()) {
            QStringList dropped;
            for (const std::string& id : plan.droppedIndexNow)
                dropped << toQ(id);
            Prompt::message(tr("IndexNow engines share every URL they receive, so this run submits to %1 only "
                               "and leaves out %2.")
                                .arg(toQ(plan.keptIndexNow), dropped.join(QStringLiteral(", "))),
                            Prompt::Kind::Information, Prompt::Ok);
        }
        if (plan.usesIndexNow && !confirmKeyFile(plan))
            return;
        const std::vector<std::string>& urls = plan.urls;
        const std::vector<std::string>& linkIds = plan.linkIds;

        auto run = std::make_unique<TFormSubmiters>(window());
        run->SetLists(plan.urls, plan.linkIds, plan.engineIds);
        run->SetEngineWeights(plan.weights);
        run->SetResubmit(resubmit);
        run->exec();
        const std::vector<std::string> ranEngines = run->EngineIds();
        run.reset();
        refreshLastSubmit();
        std::vector<std::pair<std::string, std::string>> sentAs;
        if (changedOnly) {
            for (const std::string& url : urls)
                sentAs.emplace_back(url, SiteChanges::kindName(changes.kindOf(url)));
            // The pages every engine accepted count as submitted.
            if (Data && Data->Lnk_Stat && !changes.moveBase(*Data->Lnk_Stat, ranEngines))
                Prompt::message(tr("The submitted pages could not be written."), Prompt::Kind::Error, Prompt::Ok);
        }

        TFormSubmitterSt statistics(window());
        statistics.SetResults(urls, linkIds, ranEngines);
        statistics.SetChanges(sentAs);
        statistics.exec();
        if (statistics.ResubmitRequested()) {
            resubmit = true;
            continue;
        }
        if (statistics.ReportRequested()) {
            m_reportRequested = true;
            QTimer::singleShot(followUpDelayMs, this, &TFrameSubmiter::reportPageRequested);
        }
        return;
    }
}

void TFrameSubmiter::runWizard()
{
    TFormWizardSubmitter wizard(this, window());
    wizard.exec();
    if (wizard.spiderWizardRequested()) {
        emit spiderWizardWanted();
        return;
    }
    if (wizard.finished() && wizard.startSubmitting())
        ButtonSubmitClick(false);
}
