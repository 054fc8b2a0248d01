#include "app/ui/form_support.h"

#include "app/data.h"
#include "app/project.h"
#include "app/service_settings.h"
#include "app/support_message.h"
#include "platform/prompt.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "record_store/tables.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

std::function<void(TFormSupport&)> g_supportFormHook;

namespace {

QString decodedSystemField(const char* field)
{
    if (!Data || !Data->System || Data->System->RecordCount() == 0 || Data->System->MetaRecord().IndexOf(field) < 0)
        return {};
    return toQ(DecodeField(Data->System->FieldByName(field)->AsString()));
}

} // namespace

TFormSupport::TFormSupport(const QString& message, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSupport"));
    setWindowTitle(tr("Support form"));
    setModal(true);
    m_recipient = MakerSetting(QStringLiteral("SupportEMail"));
    m_script = MakerSetting(QStringLiteral("SupportScript"));

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edName"));
    m_email = new QLineEdit(this);
    m_email->setObjectName(QStringLiteral("edEmail"));
    m_subject = new QLineEdit(DecodedAppName() + QStringLiteral(" Tech Support."), this);
    m_subject->setObjectName(QStringLiteral("edSubject"));
    m_readHelp = new QComboBox(this);
    m_readHelp->setObjectName(QStringLiteral("cbReadHelp"));
    m_readHelp->addItems({tr("No"), tr("Yes")});
    m_message = new QPlainTextEdit(message, this);
    m_message->setObjectName(QStringLiteral("memMessage"));
    m_message->setMinimumHeight(140);

    auto* form = new QFormLayout;
    form->addRow(tr("Your name"), m_name);
    form->addRow(tr("Your e-mail"), m_email);
    form->addRow(tr("Subject"), m_subject);
    form->addRow(tr("Read Help File? "), m_readHelp);
    form->addRow(tr("Message"), m_message);

    // The user sees where the message goes before sending anything.
    m_destination = new QLabel(this);
    m_destination->setObjectName(QStringLiteral("lblDestination"));
    m_destination->setTextFormat(Qt::PlainText);
    m_destination->setText(tr("Submit sends this form to %1").arg(m_script));
    m_destination->setWordWrap(true);

    m_submit = new QPushButton(tr("Submit"), this);
    m_submit->setObjectName(QStringLiteral("btnSubmit"));
    auto* online = new QPushButton(tr("Online Support form"), this);
    online->setObjectName(QStringLiteral("btnOnline"));
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    connect(online, &QPushButton::clicked, this, &TFormSupport::openOnlineForm);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_submit);
    buttons->addWidget(online);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_destination);
    layout->addLayout(buttons);
    resize(520, 420);
}

TFormSupport::~TFormSupport() = default;

bool TFormSupport::submit()
{
    if (!IsSupportEmailAddress(m_email->text())) {
        Prompt::message(tr("Incorrect email address"), Prompt::Kind::Warning, Prompt::Ok);
        m_email->setFocus();
        return false;
    }
    if (m_name->text().trimmed().isEmpty()) {
        Prompt::message(tr("Please, enter your name"), Prompt::Kind::Warning, Prompt::Ok);
        m_name->setFocus();
        return false;
    }
    SupportMessage message;
    message.recipient = m_recipient;
    message.subject = m_subject->text();
    message.realName = m_name->text();
    message.email = m_email->text();
    message.readHelp = m_readHelp->currentIndex() == 1;
    // Lines end in CR LF, as a web form sends a text area.
    message.text = m_message->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const std::string body = message.formBody();
    const QString address = m_script;
    const ProxySettings proxy = SystemProxy();

    // Posted on a worker; the form stays live and cannot send twice meanwhile.
    m_submit->setEnabled(false);
    SupportPostResult result;
    QThread* worker = QThread::create([&] { result = PostSupportMessage(address, body, proxy); });
    QEventLoop loop;
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    delete worker;
    m_submit->setEnabled(true);

    if (!result.sent) {
        Prompt::message(result.failure + QStringLiteral("\r\n") +
                            tr("The form keeps your message; you can try again later."),
                        Prompt::Kind::Error, Prompt::Ok);
        return false;
    }
    Prompt::message(tr("Your message has been sent to support,") + QLatin1Char('\r') +
                        tr("Please allow 24 hours for a reply"),
                    Prompt::Kind::Information, Prompt::Ok);
    accept();
    return true;
}

void TFormSupport::openOnlineForm()
{
    Shell::openUrl(decodedSystemField("DSUPURL"));
}

void TFormSupport::showEvent(QShowEvent* event)
{
    if (!m_modal)
        m_modal.emplace();
    QDialog::showEvent(event);
}

void TFormSupport::hideEvent(QHideEvent* event)
{
    m_modal.reset();
    QDialog::hideEvent(event);
}

void ReportToSupport(const QString& text)
{
    TFormSupport form(text, QApplication::activeWindow());
    if (g_supportFormHook) {
        g_supportFormHook(form);
        return;
    }
    form.exec();
}
