#include "scheduler/ui/frm_shed_dialer.h"

#include "scheduler/shed_dialer.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

TfrmShedDialer::TfrmShedDialer(TShedDialer& dialer, QWidget* parent) : QDialog(parent), m_dialer(dialer)
{
    setObjectName(QStringLiteral("frmShedDialer"));
    setWindowTitle(tr("Dial-Up"));
    auto* layout = new QVBoxLayout(this);
    auto* entry = new QLabel(tr("Connection: %1").arg(m_dialer.Entry()), this);
    entry->setObjectName(QStringLiteral("lbEntry"));
    layout->addWidget(entry);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbStatus"));
    m_status->setMinimumWidth(280);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_stop = new QPushButton(tr("Stop dialing"), this);
    m_stop->setObjectName(QStringLiteral("btStopDialing"));
    m_stop->setDefault(true);
    buttons->addWidget(m_stop);
    layout->addLayout(buttons);
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setSizeGripEnabled(false);
    layout->addWidget(m_statusBar);

    connect(&m_dialer, &TShedDialer::changed, this, &TfrmShedDialer::refresh);
    connect(m_stop, &QPushButton::clicked, this, [this] {
        m_dialer.Stop();
        close();
    });
    refresh();
}

void TfrmShedDialer::refresh()
{
    // The dialer keeps its texts in English; known ones are shown translated.
    const auto shown = [](const QString& text) {
        return QCoreApplication::translate("TShedDialer", text.toUtf8().constData());
    };
    m_status->setText(shown(m_dialer.Status()));
    m_status->setToolTip(shown(m_dialer.Status()));
    m_statusBar->showMessage(shown(m_dialer.StatusBar()));
}

bool TfrmShedDialer::ConnectBeforeRun(TShedDialer& dialer, QWidget* parent)
{
    if (dialer.UseActiveConnection())
        return true;
    TfrmShedDialer window(dialer, parent);
    // Closing the window by its frame stops dialing as the button does.
    connect(&window, &QDialog::rejected, &dialer, [&dialer] { dialer.Stop(); });
    window.show();
    if (shownHook)
        QTimer::singleShot(0, &window, [&window] { shownHook(&window); });
    const bool connected = dialer.Connect();
    window.hide();
    return connected;
}
