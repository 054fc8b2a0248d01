#include "generation/ui/form_report_sender.h"

#include "app/modal_flag.h"
#include "generation/report_generator.h"
#include "platform/prompt.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormReportSender::TFormReportSender(const QString& caption, const QString& address, const QString& name,
                                     QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormReportSender"));
    setWindowTitle(caption);
    m_address = new QLineEdit(address);
    m_address->setObjectName(QStringLiteral("edFromAddress"));
    m_name = new QLineEdit(name);
    m_name->setObjectName(QStringLiteral("edFromName"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Ok"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Enter the \"From\": address for the e-mail report")));
    layout->addWidget(m_address);
    layout->addWidget(new QLabel(tr("Enter the \"From\": name for the e-mail report")));
    layout->addWidget(m_name);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!IsSenderAddress(fromQ(m_address->text()))) {
            Prompt::message(tr("Incorrect email address"), Prompt::Kind::Warning, Prompt::Ok);
            return;
        }
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString TFormReportSender::address() const
{
    return m_address->text();
}

QString TFormReportSender::name() const
{
    return m_name->text();
}

void TFormReportSender::resolve(const QString& appName, QString& address, QString& name, QWidget* parent)
{
    address = Registry::value(QStringLiteral("FromAddress"));
    name = Registry::value(QStringLiteral("FromName"));
    if (address.isEmpty() || name.isEmpty()) {
        ModalFlag::Guard modal;
        TFormReportSender dialog(appName, QString::fromLatin1(kDefaultAddress), appName + QStringLiteral(" Report"),
                                 parent);
        if (dialog.exec() == QDialog::Accepted) {
            address = dialog.address();
            name = dialog.name();
        }
    }
    Registry::setValue(QStringLiteral("FromAddress"), address);
    Registry::setValue(QStringLiteral("FromName"), name);
}
