#include "spider/ui/form_wizard_spider.h"

#include "spider/spider_thread.h"

#include "app/data.h"
#include "platform/file_dialogs.h"
#include "spider/ui/frame_spider_submiter.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

QLineEdit* lineEdit(const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

TFormWizardSpider::TFormWizardSpider(TFrameSpiderSubmiter* frame, QWidget* parent) : QDialog(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("TFormWizardSpider"));
    setModal(true);
    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->addWidget(buildIntro());
    m_pages->addWidget(buildStartUrl());
    m_pages->addWidget(buildLocalFile());
    m_pages->addWidget(buildExtensions());
    m_pages->addWidget(buildProperties());
    m_pages->addWidget(buildStart());

    m_back = new QPushButton(tr("Back"));
    m_back->setObjectName(QStringLiteral("btBack"));
    m_next = new QPushButton(tr("Next"));
    m_next->setObjectName(QStringLiteral("btNext"));
    m_next->setDefault(true);
    m_close = new QPushButton(tr("Close"));
    m_close->setObjectName(QStringLiteral("btClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    connect(m_back, &QPushButton::clicked, this, &TFormWizardSpider::back);
    connect(m_next, &QPushButton::clicked, this, &TFormWizardSpider::next);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 380);
    goTo(IntroPage);
}

QWidget* TFormWizardSpider::buildIntro()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading(tr(
        "The spider utility is used to gather a list all of the Web pages on your web site. The process of gathering "
        "all your URLs and preparing them for submission is known as \"spidering\" your site. By running this utility, "
        "you can quickly gather a complete URL list to submit.")));
    m_remote = new QRadioButton(tr("From remote site"));
    m_remote->setObjectName(QStringLiteral("rbRemote"));
    m_local = new QRadioButton(tr("From local file "));
    m_local->setObjectName(QStringLiteral("rbLocal"));
    (m_frame->useLocal() ? m_local : m_remote)->setChecked(true);
    layout->addWidget(m_remote);
    layout->addWidget(m_local);
    layout->addStretch(1);
    return page;
}

QWidget* TFormWizardSpider::buildStartUrl()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading(tr("Fill in the site URL\r\nAs a rule it should be the site`s main page")));
    m_startUrl = lineEdit("edStartUrl", m_frame->startUrl());
    layout->addWidget(m_startUrl);
    layout->addStretch(1);
    return page;
}

QWidget* TFormWizardSpider::buildLocalFile()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading(tr("Fill in the path to the HTML page on the local disc and the basic URL in it")));
    auto* form = new QFormLayout;
    m_baseUrl = lineEdit("edBaseUrl", m_frame->baseUrl());
    m_fileName = lineEdit("edFileName", m_frame->fileName());
    auto* browse = new QPushButton(tr("Browse"));
    browse->setObjectName(QStringLiteral("btBrowse"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileName, 1);
    fileRow->addWidget(browse);
    form->addRow(tr("Base URL"), m_baseUrl);
    form->addRow(tr("File name"), fileRow);
    layout->addLayout(form);
    layout->addStretch(1);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString file =
            FileDialogs::openFile(this, tr("Open"), m_fileName->text(), tr("HTML files (*.htm *.html);;All files (*)"));
        if (!file.isEmpty())
            m_fileName->setText(QDir::toNativeSeparators(file));
    });
    return page;
}

QWidget* TFormWizardSpider::buildExtensions()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading(
        tr("Indicate the needed extension of the pages in URL(s) in order to conduct the spidering process. If no "
           "extension is provided, the spider will work with URL(s)  which do not have the path to the file")));
    m_extensions = new QListWidget;
    m_extensions->setObjectName(QStringLiteral("lwExtensions"));
    const QStringList checked = m_frame->checkedExtensions();
    for (const QString& name : m_frame->extensionNames()) {
        auto* item = new QListWidgetItem(name, m_extensions);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(checked.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
    layout->addWidget(m_extensions, 1);
    return page;
}

QWidget* TFormWizardSpider::buildProperties()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading(tr("Indicate the spidering process properties")));
    auto* form = new QFormLayout;
    m_maxLinks = new QSpinBox;
    m_maxLinks->setObjectName(QStringLiteral("seMaxLinks"));
    m_maxLinks->setRange(0, TSpiderThread::kMaxLimit);
    m_maxLinks->setValue(m_frame->maxLinksText().toInt());
    m_level = new QSpinBox;
    m_level->setObjectName(QStringLiteral("seLevel"));
    m_level->setRange(0, TSpiderThread::kMaxLimit);
    m_level->setValue(m_frame->levelText().toInt());
    form->addRow(tr("Maximum number of links"), m_maxLinks);
    form->addRow(tr("Maximum depth of site overview"), m_level);
    layout->addLayout(form);
    m_foreign = new QCheckBox(tr("Check to include foreign references for spidering"));
    m_foreign->setObjectName(QStringLiteral("cbForeign"));
    m_foreign->setChecked(m_frame->useForeign());
    layout->addWidget(m_foreign);
    layout->addStretch(1);
    return page;
}

QWidget* TFormWizardSpider::buildStart()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        heading(tr("To start spidering immediately, tick the \r\nappropriate place and press the FINISH button.")));
    m_startSpider = new QCheckBox(tr("Start Spider"));
    m_startSpider->setObjectName(QStringLiteral("cbStartSpider"));
    m_startSpider->setChecked(true);
    layout->addWidget(m_startSpider);
    layout->addStretch(1);
    return page;
}

int TFormWizardSpider::currentPage() const
{
    return m_pages->currentIndex();
}

bool TFormWizardSpider::startSpiderChecked() const
{
    return m_startSpider->isChecked();
}

void TFormWizardSpider::goTo(int page)
{
    m_pages->setCurrentIndex(page);
    const int step = page == IntroPage ? 1 : (page == StartUrlPage || page == LocalFilePage) ? 2 : page;
    setWindowTitle(tr("Wizard: Spider.  Step %1 of 5").arg(step));
    m_back->setEnabled(page != IntroPage);
    m_next->setText(page == StartPage ? tr("Finish") : tr("Next"));
}

bool TFormWizardSpider::refuse(const QString& text)
{
    MessageWithHelp(text, Prompt::Kind::Warning, Prompt::Yes | Prompt::No, QStringLiteral("SpiderWizard.html"));
    return false;
}

void TFormWizardSpider::next()
{
    switch (currentPage()) {
    case IntroPage: goTo(m_remote->isChecked() ? StartUrlPage : LocalFilePage); break;
    case StartUrlPage:
        if (m_startUrl->text().isEmpty())
            refuse(tr("Start URL cannot be empty."));
        else
            goTo(ExtensionsPage);
        break;
    case LocalFilePage: {
        const QString failure = TFrameSpiderSubmiter::checkLocalCopy(m_fileName->text(), m_baseUrl->text(),
                                                                     tr("Basic URL cannot be empty."));
        if (!failure.isEmpty())
            refuse(failure);
        else
            goTo(ExtensionsPage);
        break;
    }
    case ExtensionsPage: goTo(PropertiesPage); break;
    case PropertiesPage:
        if (m_maxLinks->cleanText().isEmpty())
            refuse(tr("Maximum links values cannot be empty."));
        else if (m_level->cleanText().isEmpty())
            refuse(tr("Spider level value cannot be empty."));
        else
            goTo(StartPage);
        break;
    default: finish(); break;
    }
}

void TFormWizardSpider::back()
{
    switch (currentPage()) {
    case StartUrlPage:
    case LocalFilePage: goTo(IntroPage); break;
    case ExtensionsPage: goTo(m_remote->isChecked() ? StartUrlPage : LocalFilePage); break;
    case PropertiesPage: goTo(ExtensionsPage); break;
    case StartPage: goTo(PropertiesPage); break;
    default: break;
    }
}

void TFormWizardSpider::finish()
{
    m_frame->setUseLocal(!m_remote->isChecked());
    m_frame->setStartUrl(m_startUrl->text());
    m_frame->setBaseUrl(m_baseUrl->text());
    m_frame->setFileName(m_fileName->text());
    QStringList checked;
    for (int i = 0; i < m_extensions->count(); ++i) {
        if (m_extensions->item(i)->checkState() == Qt::Checked)
            checked << m_extensions->item(i)->text();
    }
    m_frame->setCheckedExtensions(checked);
    m_frame->setMaxLinks(m_maxLinks->value());
    m_frame->setLevel(m_level->value());
    m_frame->setUseForeign(m_foreign->isChecked());
    accept();
}
