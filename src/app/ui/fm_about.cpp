#include "app/ui/fm_about.h"

#include "app/data.h"
#include "app/project.h"
#include "app/service_settings.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "record_store/tables.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString decodedSystemField(const char* field)
{
    if (!Data || !Data->System || Data->System->RecordCount() == 0 || Data->System->MetaRecord().IndexOf(field) < 0)
        return {};
    return toQ(DecodeField(Data->System->FieldByName(field)->AsString()));
}

} // namespace

TfmAbout::TfmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAbout"));
    const QString appName = DecodedAppName();
    setWindowTitle(tr("About %1").arg(appName));
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgLogo"));
    picture->setAlignment(Qt::AlignCenter);
    m_appName = new QLabel(appName, this);
    m_appName->setObjectName(QStringLiteral("lblAppName"));
    m_appName->setAlignment(Qt::AlignCenter);
    QFont nameFont = m_appName->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.6);
    nameFont.setBold(true);
    m_appName->setFont(nameFont);

    const QString logo = Paths::home() + QStringLiteral("logo.bmp");
    QPixmap custom;
    if (QFileInfo::exists(logo) && custom.load(logo, "BMP")) {
        picture->setPixmap(custom);
        m_logoReplaced = true;
        m_appName->hide();
    } else {
        picture->setPixmap(QIcon(QStringLiteral(":/icons/MN_24")).pixmap(72, 72));
    }

    m_rows = new QGridLayout;
    m_rows->setHorizontalSpacing(12);
    // A quarter for the captions, three quarters for the values.
    m_rows->setColumnStretch(0, 1);
    m_rows->setColumnStretch(1, 3);
    addRow(tr("Program"), QStringLiteral("DAppName"), appName, false);
    addRow(tr("E-mail"), QStringLiteral("DEmail"), decodedSystemField("DEmail"), true);
    addRow(tr("Web site"), QStringLiteral("DWWW"), decodedSystemField("DWWW"), true);
    addRow(tr("Order"), QStringLiteral("DORDURL"), decodedSystemField("DORDURL"), true);
    addRow(tr("Support"), QStringLiteral("DSUPURL"), decodedSystemField("DSUPURL"), true);
    addRow(tr("Updates"), QStringLiteral("DUPURL"), decodedSystemField("DUPURL"), true);
    addRow(tr("Dealer"), QStringLiteral("Dealer"), MakerSetting(QStringLiteral("AboutDealerPage")), true);
    addRow(QString(), QStringLiteral("DealerText"), InstallationSetting(QStringLiteral("AboutDealerText")), false);

    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(m_appName);
    layout->addSpacing(8);
    layout->addLayout(m_rows);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    resize(480, sizeHint().height());
}

TfmAbout::~TfmAbout() = default;

void TfmAbout::addRow(const QString& caption, const QString& key, const QString& value, bool link)
{
    const int row = m_rows->rowCount();
    auto* label = new QLabel(caption, this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("lbl") + key);
    text->setWordWrap(true);
    text->setProperty("plainValue", value);
    if (link && !value.isEmpty()) {
        text->setTextFormat(Qt::RichText);
        text->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(value.toHtmlEscaped()));
        text->setCursor(Qt::PointingHandCursor);
        // The label's own text is opened, never an address hidden in markup.
        connect(text, &QLabel::linkActivated, this, [value] { openLink(value); });
    } else {
        text->setTextFormat(Qt::PlainText);
        text->setText(value);
    }
    m_rows->addWidget(label, row, 0);
    m_rows->addWidget(text, row, 1);
}

QString TfmAbout::valueText(const QString& key) const
{
    const QLabel* label = findChild<QLabel*>(QStringLiteral("lbl") + key);
    return label ? label->property("plainValue").toString() : QString();
}

void TfmAbout::openLink(const QString& text)
{
    const QString target = text.trimmed();
    if (target.contains(QLatin1Char('@')) && !target.contains(QLatin1String("://")))
        Shell::openUrl(QStringLiteral("mailto:") + target);
    else
        Shell::openUrl(target);
}

void TfmAbout::showEvent(QShowEvent* event)
{
    if (!m_modal)
        m_modal.emplace();
    QDialog::showEvent(event);
}

void TfmAbout::hideEvent(QHideEvent* event)
{
    m_modal.reset();
    QDialog::hideEvent(event);
}
