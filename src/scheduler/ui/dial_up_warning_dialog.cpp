#include "scheduler/ui/dial_up_warning_dialog.h"

#include "app/modal_flag.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
std::optional<DialUpWarningChoice> g_testAnswer;
int g_testAsked = 0;
}

DialUpWarningDialog::DialUpWarningDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgDialUpWarning"));
    setWindowTitle(tr("Warning"));

    auto* icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);
    auto* text = new QLabel(tr(kDialUpWarningText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    text->setObjectName(QStringLiteral("lblWarning"));

    auto* box = new QDialogButtonBox(this);
    auto addButton = [&](const QString& caption, const char* name, DialUpWarningChoice choice) {
        auto* b = box->addButton(caption, QDialogButtonBox::ActionRole);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, [this, choice] {
            m_choice = choice;
            accept();
        });
        return b;
    };
    addButton(tr("Dialer"), "btnDialer", DialUpWarningChoice::Dialer)->setDefault(true);
    addButton(tr("Continue"), "btnContinue", DialUpWarningChoice::Continue);
    addButton(tr("Exit"), "btnExit", DialUpWarningChoice::Exit);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(box);
}

DialUpWarningChoice DialUpWarningDialog::ask()
{
    if (g_testAnswer) {
        ++g_testAsked;
        return *g_testAnswer;
    }
    ModalFlag::Guard modal;
    DialUpWarningDialog dialog(QApplication::activeWindow());
    dialog.exec();
    return dialog.choice();
}

void DialUpWarningDialog::setTestAnswer(std::optional<DialUpWarningChoice> answer)
{
    g_testAnswer = answer;
    g_testAsked = 0;
}

int DialUpWarningDialog::testAsked()
{
    return g_testAsked;
}
