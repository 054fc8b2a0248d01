#include "generation/ui/frame_report.h"

#include "app/data.h"
#include "app/project.h"
#include "app/ui/frm_system.h"
#include "generation/charts/qt_chart_renderer.h"
#include "generation/report_generator.h"
#include "generation/report_mail.h"
#include "generation/ui/form_generation_progress.h"
#include "generation/ui/form_report_sender.h"
#include "generation/ui/form_report_warning.h"
#include "generation/ui/generation_error_text.h"
#include "platform/clock.h"
#include "platform/file_dialogs.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/shell.h"
#include "platform/smtp.h"
#include "platform/text.h"
#include "spider/site_audit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <filesystem>

int TFrameReport::pauseStepMs = 100;

namespace {

const QString kHelp = QStringLiteral("Report.html");

QLineEdit* edit(const char* name)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// The project's rep_sett row, made current; false when it has none.
bool locateRepSett()
{
    if (!Data || !Data->Rep_Sett || !Data->Project || !Data->Project->Current())
        return false;
    TMySimpleTable& r = *Data->Rep_Sett;
    if (reportFieldIndex(r, "PROJ_ID") < 0)
        return false;
    return r.Locate("PROJ_ID", Data->Project->FieldByName("PROJ_ID")->AsString());
}


} // namespace

TFrameReport::TFrameReport(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameReport"));
    m_description = new QLabel;
    m_description->setObjectName(QStringLiteral("labelDescription"));
    m_description->setWordWrap(true);
    m_description->setMinimumHeight(36);
    m_description->setStyleSheet(QStringLiteral("color: #1f3a5f;"));
    m_reports = new QListWidget;
    m_reports->setObjectName(QStringLiteral("lbRep"));
    for (int k = 0; k < kReportKindCount; ++k) {
        const char* entry = reportKindInfo(static_cast<ReportKind>(k)).entry;
        m_reports->addItem(QCoreApplication::translate(kReportKindContext, entry));
    }
    m_reports->setMaximumHeight(110);
    m_html = new QCheckBox(tr("HTML"));
    m_html->setObjectName(QStringLiteral("cbHTML"));
    m_text = new QCheckBox(tr("Plain Text"));
    m_text->setObjectName(QStringLiteral("cbPlainText"));
    m_email = new QCheckBox(tr("E-Mail"));
    m_email->setObjectName(QStringLiteral("cbEMail"));
    m_html->setChecked(true);
    m_folder = edit("EditFile");
    auto* browseFolder = new QPushButton(tr("Browse..."));
    m_companyName = edit("EditCompName");
    m_companyUrl = edit("CompanyURL");
    m_logo = edit("LogoFileName");
    auto* browseLogo = new QPushButton(tr("Browse..."));
    m_clientName = edit("EditClientName");
    m_address = edit("EditAddress");
    m_city = edit("EditCity");
    m_state = edit("EditState");
    m_zip = edit("EditZip");
    m_phone = edit("EditPhone");
    m_clientUrl = edit("EditHomeURL");
    m_recipients = new QPlainTextEdit;
    m_recipients->setObjectName(QStringLiteral("Memo2"));
    m_recipients->setPlaceholderText(tr("One address per line"));
    m_recipients->setMaximumHeight(80);
    m_scheduler = new QCheckBox(tr("Send scheduler report email"));
    m_scheduler->setObjectName(QStringLiteral("cbRepScheduler"));
    m_generate = new QPushButton(tr("Generate report"));
    m_generate->setObjectName(QStringLiteral("btGenerate"));

    auto* choice = new QGroupBox(tr("Available Reports"));
    auto* choiceLayout = new QVBoxLayout(choice);
    choiceLayout->addWidget(m_reports);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(m_html);
    kinds->addWidget(m_text);
    kinds->addWidget(m_email);
    kinds->addStretch(1);
    choiceLayout->addLayout(kinds);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(tr("Save reports to:")));
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browseFolder);
    choiceLayout->addLayout(folderRow);

    auto* personal = new QGroupBox(tr("Personal info"));
    auto* personalForm = new QFormLayout(personal);
    personalForm->addRow(tr("Company name:"), m_companyName);
    personalForm->addRow(tr("Home site URL:"), m_companyUrl);
    auto* logoRow = new QHBoxLayout;
    logoRow->addWidget(m_logo, 1);
    logoRow->addWidget(browseLogo);
    personalForm->addRow(tr("Logo (GIF or JPEG):"), logoRow);

    auto* client = new QGroupBox(tr("Clients info"));
    auto* clientForm = new QFormLayout(client);
    clientForm->addRow(tr("Company name:"), m_clientName);
    clientForm->addRow(tr("Address:"), m_address);
    clientForm->addRow(tr("City:"), m_city);
    clientForm->addRow(tr("State:"), m_state);
    clientForm->addRow(tr("Zip:"), m_zip);
    clientForm->addRow(tr("Phone:"), m_phone);
    clientForm->addRow(tr("Home site URL:"), m_clientUrl);

    auto* mail = new QGroupBox(tr("Send E-Mail reports to"));
    auto* mailLayout = new QVBoxLayout(mail);
    mailLayout->addWidget(m_recipients);
    mailLayout->addWidget(m_scheduler);

    auto* left = new QVBoxLayout;
    left->addWidget(choice);
    left->addWidget(personal);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(client);
    right->addWidget(mail);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_description);
    layout->addLayout(columns, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_generate);
    layout->addLayout(bottom);

    connect(m_reports, &QListWidget::currentRowChanged, this, [this](int row) {
        const char* description = row >= 0 ? reportKindInfo(static_cast<ReportKind>(row)).description : nullptr;
        m_description->setText(description ? QCoreApplication::translate(kReportKindContext, description) : QString());
    });
    connect(browseFolder, &QPushButton::clicked, this, [this] {
        const QString folder = FileDialogs::folder(this, tr("Select Folder"), m_folder->text());
        if (!folder.isEmpty())
            m_folder->setText(folder);
    });
    connect(browseLogo, &QPushButton::clicked, this, [this] {
        const QString file =
            FileDialogs::openFile(this, tr("Logo"), m_logo->text(), tr("Pictures (*.gif *.jpg *.jpeg)"));
        if (!file.isEmpty())
            m_logo->setText(file);
    });
    connect(m_generate, &QPushButton::clicked, this, [this] { generateReport(); });
    saveProject = [] { SaveProject(); };
    setDefaultFolder();
}

void TFrameReport::setDefaultFolder()
{
    m_folder->setText(Paths::home() + QStringLiteral("YourReports"));
}

void TFrameReport::selectReport(int index)
{
    m_reports->setCurrentRow(index);
}

ReportSettings TFrameReport::settings() const
{
    ReportSettings s;
    s.companyName = fromQ(m_companyName->text());
    s.companyUrl = fromQ(m_companyUrl->text());
    s.logoFile = fromQ(m_logo->text());
    s.clientName = fromQ(m_clientName->text());
    s.address = fromQ(m_address->text());
    s.city = fromQ(m_city->text());
    s.state = fromQ(m_state->text());
    s.zip = fromQ(m_zip->text());
    s.phone = fromQ(m_phone->text());
    s.clientUrl = fromQ(m_clientUrl->text());
    return s;
}

void TFrameReport::ShowProject()
{
    const std::pair<const char*, QLineEdit*> fields[] = {
        {"UserName", m_companyName}, {"UserURL", m_companyUrl}, {"UserLogo", m_logo},   {"CliName", m_clientName},
        {"CliAddress", m_address},   {"CliCity", m_city},       {"CliState", m_state},  {"CliZip", m_zip},
        {"CliPhone", m_phone},       {"CliURL", m_clientUrl}};
    const bool found = locateRepSett();
    for (const auto& [field, widget] : fields) {
        const bool has = found && reportFieldIndex(*Data->Rep_Sett, field) >= 0;
        widget->setText(has ? toQ(Data->Rep_Sett->FieldByName(field)->AsString()) : QString());
    }
    QString emails;
    if (found && reportFieldIndex(*Data->Rep_Sett, "EMAILS") >= 0)
        emails = toQ(Data->Rep_Sett->FieldByName("EMAILS")->AsString());
    m_recipients->setPlainText(emails);
    bool scheduler = false;
    if (Data && Data->Project && Data->Project->Current() && reportFieldIndex(*Data->Project, "SENDEMAILSCHEDULER") >= 0)
        scheduler = Data->Project->FieldByName("SENDEMAILSCHEDULER")->AsBoolean();
    m_scheduler->setChecked(scheduler);
}

void TFrameReport::StoreProject()
{
    if (Data && Data->Project && Data->Project->Current() &&
        reportFieldIndex(*Data->Project, "SENDEMAILSCHEDULER") >= 0) {
        Data->Project->Edit();
        Data->Project->FieldByName("SENDEMAILSCHEDULER")->SetAsBoolean(m_scheduler->isChecked());
        Data->Project->Post();
    }
    if (!locateRepSett())
        return;
    TMySimpleTable& r = *Data->Rep_Sett;
    const std::pair<const char*, QLineEdit*> fields[] = {
        {"UserName", m_companyName}, {"UserURL", m_companyUrl}, {"UserLogo", m_logo},   {"CliName", m_clientName},
        {"CliAddress", m_address},   {"CliCity", m_city},       {"CliState", m_state},  {"CliZip", m_zip},
        {"CliPhone", m_phone},       {"CliURL", m_clientUrl}};
    r.Edit();
    for (const auto& [field, widget] : fields)
        if (reportFieldIndex(r, field) >= 0)
            r.FieldByName(field)->SetAsString(fromQ(widget->text()));
    if (reportFieldIndex(r, "EMAILS") >= 0)
        r.FieldByName("EMAILS")->SetAsString(fromQ(m_recipients->toPlainText()));
    r.Post();
}

QStringList TFrameReport::recipients() const
{
    QStringList out = m_recipients->toPlainText().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

bool TFrameReport::validate(bool& html, bool& text, bool& email, QString& target)
{
    // The folder checked is the folder written: blanks around the name go first.
    target = m_folder->text().trimmed();
    if (IsReportsFolder(fromQ(target), fromQ(Paths::reports()))) {
        Prompt::message(tr("The Reports folder is reserved for the program's needs.\n\rYou may not "
                           "generate reports into it.\n\rUse the YourReport folder."),
                        Prompt::Kind::Warning, Prompt::Ok, kHelp);
        return false;
    }
    if (m_reports->currentRow() < 0) {
        Prompt::message(tr("Choose Report."), Prompt::Kind::Warning, Prompt::Ok, kHelp);
        return false;
    }
    html = m_html->isChecked();
    text = m_text->isChecked();
    email = m_email->isChecked();
    if (!html && !text && !email) {
        Prompt::message(tr("Choose report type."), Prompt::Kind::Warning, Prompt::Ok, kHelp);
        return false;
    }
    if ((text || html) && !QDir(target).exists()) {
        if (Prompt::message(tr("Directory does not exist. Create it?"), Prompt::Kind::Warning,
                            Prompt::Yes | Prompt::No) != Prompt::Yes)
            return false;
        QDir().mkpath(target);
    }
    if (email) {
        const QStringList lines = recipients();
        if (lines.isEmpty()) {
            Prompt::message(tr("Fill out field 'Send E-Mail reports to'."), Prompt::Kind::Error, Prompt::Ok, kHelp);
            return false;
        }
        for (const QString& line : lines) {
            if (!CheckRecipients({fromQ(line)}, nullptr)) {
                Prompt::message(tr("Incorrect E-mail address: <%1>").arg(line), Prompt::Kind::Warning, Prompt::Ok);
                return false;
            }
        }
    }
    if (html && !m_logo->text().trimmed().isEmpty() && !QFileInfo(m_logo->text()).isFile()) {
        Prompt::message(tr("File : '%1' does not exist.").arg(m_logo->text()), Prompt::Kind::Error, Prompt::Ok);
        m_logo->setFocus();
        return false;
    }
    if (!target.endsWith(QLatin1Char('/')) && !target.endsWith(QDir::separator()))
        target += QLatin1Char('/');
    return true;
}

void TFrameReport::generateReport()
{
    bool html = false, text = false, email = false;
    QString target;
    if (!validate(html, text, email, target))
        return;
    const ReportKind kind = static_cast<ReportKind>(m_reports->currentRow());
    if (saveProject)
        saveProject();
    int lastSubRows = 0;
    if (Data && Data->Lnk_Stat) {
        TMySimpleTable& s = *Data->Lnk_Stat;
        const int last = reportFieldIndex(s, "LastSub");
        for (s.First(); last >= 0 && !s.Eof(); s.Next())
            lastSubRows += s.Fields(last)->AsBoolean() ? 1 : 0;
    }
    ReportOutputs outputs{html, text, email};
    if (!CheckLargeReport(kind, lastSubRows, outputs,
                          [this](const LargeReportQuestion& q) { return TFormReportWarning::ask(q, this); }))
        return;
    m_html->setChecked(outputs.html);
    m_text->setChecked(outputs.text);
    m_email->setChecked(outputs.email);
    if (!outputs.html && !outputs.text && !outputs.email)
        return;
    TFormGenerationProgress progress(tr("Generating Report(s)"), this);
    progress.runWork([&] { runStages(progress, kind, outputs.html, outputs.text, outputs.email, target); });
}

bool TFrameReport::pause(TFormGenerationProgress& progress)
{
    for (int k = 0; k < 11; ++k) {
        QEventLoop wait;
        QTimer::singleShot(pauseStepMs, &wait, &QEventLoop::quit);
        wait.exec();
        if (progress.cancelled())
            return false;
    }
    return true;
}

void TFrameReport::runStages(TFormGenerationProgress& progress, ReportKind kind, bool html, bool text, bool email,
                             const QString& target)
{
    if (!Data || !Data->Project)
        return;
    // The site audit of the last crawl; a project never crawled has none.
    SiteAudit audit;
    const std::string auditFile = Data->Project->ProjectTablesDir() + SiteAudit::kFileName;
    std::error_code ec;
    const bool crawled = !Data->Project->ProjectTablesDir().empty() && std::filesystem::exists(auditFile, ec);
    if (crawled && !audit.load(auditFile)) {
        Prompt::message(GenerationErrorText({QT_TRANSLATE_NOOP("GenerationError", "Cannot read the site audit %1."),
                                             auditFile}),
                        Prompt::Kind::Error, Prompt::Ok);
        return;
    }
    ReportTables tables{Data->Project.get(), Data->Keyword, Data->Links,        Data->Lnk_Stat,
                        Data->RankStat,      Data->Engine.get(), Data->Popul.get(), Data->Def_Cat.get()};
    tables.audit = crawled ? &audit : nullptr;
    // The report reads the tables but must leave the current project where it was.
    const int projectRow = Data->Project->RecNo();
    ReportGenerator g(tables, settings(), kind, fromQ(Paths::reports()), fromQ(target));
    if (projectRow >= 0)
        Data->Project->MoveTo(projectRow);
    g.setDateFormatter([](double d) { return fromQ(Clock::toText(d)); });
    g.setFallbackReportsDir(fromQ(Paths::installDataDir() + QStringLiteral("reports/")));
    g.setChartRenderer(RenderChartsWithQt);
    g.setBlockCallback([&progress, &g] {
        progress.advance(1);
        if (progress.cancelled())
            g.templateHost().script().requestCancel();
    });
    g.setCancelTest([&progress] { return progress.cancelled(); });
    connect(&progress, &TFormGenerationProgress::cancelRequested, &progress,
            [&g] { g.templateHost().script().requestCancel(); });
    auto fail = [&g] { Prompt::message(GenerationErrorText(g.failure()), Prompt::Kind::Error, Prompt::Ok); };
    const ReportKindInfo& info = reportKindInfo(kind);

    std::string report;
    if (text) {
        progress.setCaptionText(tr("Generating Text Report"));
        progress.setValue(0);
        progress.setMaximum(g.textBlockCount());
        // Written as it is expanded; kept in memory only for the e-mail.
        if (!g.writeText(email ? &report : nullptr))
            return progress.cancelled() ? void() : fail();
        if (progress.cancelled() || !pause(progress))
            return;
    }
    if (email) {
        if (!text) {
            progress.setCaptionText(tr("Generating Email Report"));
            progress.setValue(0);
            progress.setMaximum(g.textBlockCount());
            if (!g.expandText(report))
                return fail();
            if (progress.cancelled() || !pause(progress))
                return;
        }
        progress.setCaptionText(tr("Sending Email Report"));
        sendMail(progress, g, report);
        if (progress.cancelled())
            return;
    }
    if (html) {
        progress.setCaptionText(tr("Generating HTML Report"));
        if (!pause(progress))
            return;
        progress.setValue(0);
        progress.setMaximum(g.htmlBlockCount());
        if (!g.buildHtml()) {
            if (!progress.cancelled())
                fail();
            return;
        }
    }
    progress.setCaptionText(tr("Report(s) have generated"));
    if (text)
        Shell::openPath(target + QString::fromLatin1(info.textOutput));
    if (html)
        Shell::openPath(target + QStringLiteral("home.htm"));
}

bool TFrameReport::sendMail(TFormGenerationProgress& progress, ReportGenerator& g, const std::string& text)
{
    progress.setValue(0);
    progress.setMaximum(static_cast<int>(std::min<std::size_t>(text.size(), 0x7fffffff)));
    QString fromAddress, fromName;
    TFormReportSender::resolve(DecodedAppName().isEmpty() ? QStringLiteral("Zephlon") : DecodedAppName(), fromAddress,
                               fromName, this);
    auto systemField = [](const char* name) {
        if (!Data || !Data->System || !Data->System->Current() || reportFieldIndex(*Data->System, name) < 0)
            return std::string();
        return Data->System->FieldByName(name)->AsString();
    };
    Smtp::Server server;
    if (!ReportMailServer(systemField("SMTPSer"), fromQ(QString::fromStdString(systemField("SMTPPort")).trimmed()),
                          systemField("SMTPUSER"), systemField("SMTPPASS"), server)) {
        Prompt::message(tr("SMTP port not given. See System options."), Prompt::Kind::Error, Prompt::Ok, kHelp);
        return false;
    }
    std::vector<std::string> to;
    std::vector<std::string> lines;
    for (const QString& line : recipients())
        lines.push_back(fromQ(line.trimmed()));
    ParseRecipients(lines, &to, nullptr); // checked before the run
    const ReportSettings s = settings();
    const std::string logo = !s.logoFile.empty() && QFileInfo(toQ(s.logoFile)).isFile() ? s.logoFile : fromQ(Paths::reports()) + "logo.gif";
    const Smtp::Message message = BuildReportMail(text, reportKindInfo(g.kind()).subject, fromQ(fromAddress),
                                                  fromQ(fromName), to, logo);
    Smtp smtp;
    std::atomic<bool> done{false};
    std::atomic<std::size_t> sent{0};
    bool ok = false;
    QThread* worker = QThread::create([&] {
        ok = smtp.send(server, message, [&sent](std::size_t n, std::size_t) { sent = n; });
        done = true;
    });
    auto cancel = connect(&progress, &TFormGenerationProgress::cancelRequested, &progress, [&smtp] { smtp.abort(); });
    worker->start();
    while (!done.load()) {
        QEventLoop wait;
        QTimer::singleShot(20, &wait, &QEventLoop::quit);
        wait.exec();
        progress.setValue(static_cast<int>(std::min<std::size_t>(sent.load(), 0x7fffffff)));
    }
    worker->wait();
    delete worker;
    disconnect(cancel);
    if (!ok && !progress.cancelled()) {
        if (Prompt::message(tr("Problem sending email! Please enter your SMTP settings"), Prompt::Kind::Warning,
                            Prompt::Ok | Prompt::Cancel) == Prompt::Ok) {
            TfrmSystem options(this);
            options.exec();
        }
    }
    return ok;
}
