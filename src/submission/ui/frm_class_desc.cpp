#include "submission/ui/frm_class_desc.h"

#include "app/data.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmClassDesc::TfrmClassDesc(const QString& text, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmClassDesc"));
    setWindowTitle(tr("Warning"));
    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("labelDesc"));
    m_text->setWordWrap(true);
    auto* ok = new QPushButton(tr("OK, don't submit to FFA engines now "), this);
    ok->setObjectName(QStringLiteral("buttonOk"));
    ok->setDefault(true);
    auto* help = new QPushButton(tr("I don't understand, help! "), this);
    help->setObjectName(QStringLiteral("buttonHelp"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("Submit.html")); });
    resize(440, 220);
}

QString TfrmClassDesc::text() const
{
    return m_text->text();
}

void TfrmClassDesc::showEvent(QShowEvent* event)
{
    if (!m_modal)
        m_modal.emplace();
    QDialog::showEvent(event);
}

void TfrmClassDesc::hideEvent(QHideEvent* event)
{
    m_modal.reset();
    QDialog::hideEvent(event);
}
