#include "submission/ui/form_junk_warning.h"

#include "platform/shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const char* const TFormJunkWarning::kFreeMailUrl = "https://proton.me/mail";

TFormJunkWarning::TFormJunkWarning(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormJunkWarning"));
    setWindowTitle(tr("Warning"));
    auto* text =
        new QLabel(tr(" Warning! You have not defined a \"junk email\" address and could receive hundreds of email "
                      "confirmations and solicitations from the thousands of sites you are about to submit to. We "
                      "strongly recommend using an alternate email account when submitting."),
                   this);
    text->setObjectName(QStringLiteral("labelWarning"));
    text->setWordWrap(true);
    auto* freeMail = new QPushButton(tr("Get a Free Junk Email Account"), this);
    freeMail->setObjectName(QStringLiteral("buttonFreeMail"));
    auto* asIs = new QPushButton(tr("Submit As Is"), this);
    asIs->setObjectName(QStringLiteral("buttonSubmitAsIs"));
    auto* enter = new QPushButton(tr("Enter a Junk Email Address Now "), this);
    enter->setObjectName(QStringLiteral("buttonEnterAddress"));
    enter->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(freeMail);
    buttons->addStretch();
    buttons->addWidget(asIs);
    buttons->addWidget(enter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text, 1);
    layout->addLayout(buttons);
    connect(freeMail, &QPushButton::clicked, this, [] { Shell::openUrl(QString::fromLatin1(kFreeMailUrl)); });
    connect(asIs, &QPushButton::clicked, this, [this] {
        m_choice = SubmitAsIs;
        accept();
    });
    connect(enter, &QPushButton::clicked, this, [this] {
        m_choice = EnterAddress;
        accept();
    });
    resize(520, 200);
}

void TFormJunkWarning::showEvent(QShowEvent* event)
{
    if (!m_modal)
        m_modal.emplace();
    QDialog::showEvent(event);
}

void TFormJunkWarning::hideEvent(QHideEvent* event)
{
    m_modal.reset();
    QDialog::hideEvent(event);
}
