#include "generation/ui/form_report_warning.h"

#include "app/modal_flag.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

std::function<LargeReportAnswer(const LargeReportQuestion&)> TFormReportWarning::testHook;

TFormReportWarning::TFormReportWarning(const LargeReportQuestion& q, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormReportWarning"));
    setWindowTitle(tr("Warning"));
    auto* icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto* text = new QLabel(QCoreApplication::translate(kLargeReportContext, LargeReportText(q.aboutHtml).c_str()));
    text->setObjectName(QStringLiteral("labelText"));
    text->setWordWrap(true);
    text->setMinimumWidth(420);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto add = [&](const std::string& caption, LargeReportAnswer answer) {
        auto* b = new QPushButton(QCoreApplication::translate(kLargeReportContext, caption.c_str()));
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, answer] {
            m_answer = answer;
            accept();
        });
        return b;
    };
    add(q.continueText, LargeReportAnswer::Continue)->setDefault(true);
    if (!q.skipText.empty())
        add(q.skipText, LargeReportAnswer::Skip);
    add(q.cancelText, LargeReportAnswer::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

LargeReportAnswer TFormReportWarning::ask(const LargeReportQuestion& question, QWidget* parent)
{
    if (testHook)
        return testHook(question);
    ModalFlag::Guard modal;
    TFormReportWarning dialog(question, parent);
    dialog.exec();
    return dialog.answer();
}
