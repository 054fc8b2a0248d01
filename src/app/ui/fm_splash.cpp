#include "app/ui/fm_splash.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

TfmSplash::TfmSplash(const QString& appName, const QString& homeDir, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("fmSplash"));
    QGuiApplication::setApplicationDisplayName(appName);
    setWindowTitle(appName);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("imgSplash"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setContentsMargins(6, 2, 6, 2);
    m_status->setStyleSheet(QStringLiteral("background: #1b2a41; color: #e8eef7;"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_picture);
    layout->addWidget(m_status);

    const QString path = QDir(homeDir).filePath(QStringLiteral("splash.bmp"));
    if (!QFileInfo::exists(path))
        return;
    QPixmap picture;
    if (!picture.load(path, "BMP"))
        return;
    m_hasPicture = true;
    m_picture->setPixmap(picture);
    const int statusHeight = m_status->sizeHint().height();
    m_status->setFixedHeight(statusHeight);
    setFixedSize(picture.width(), picture.height() + statusHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // Painted at once: start-up keeps the main thread busy loading tables.
    repaint();
}

void TfmSplash::setStatus(const QString& text)
{
    m_status->setText(text);
    if (isVisible())
        m_status->repaint();
}

QString TfmSplash::status() const
{
    return m_status->text();
}

void TfmSplash::finish()
{
    setStatus(tr("Done."));
    hide();
}

void TfmSplash::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        emit escapePressed();
        return;
    }
    QWidget::keyPressEvent(event);
}
