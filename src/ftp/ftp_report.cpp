#include "ftp/ftp_report.h"

void TFtpReport::addLine(const QString& line)
{
    m_lines.prepend(line);
    emit lineAdded(line);
}

void TFtpReport::Status(const QString& text)
{
    m_status = text;
    emit statusChanged(text);
    addLine(tr("STATUS - %1").arg(text));
}

QString TFtpReport::Shortened(const QString& text)
{
    return text.size() > 50 ? QStringLiteral("...") + text.right(51) : text;
}

void TFtpReport::Information(const QString& text)
{
    m_information = Shortened(text);
    emit informationChanged(m_information);
    addLine(tr("INFO - %1").arg(text));
}

void TFtpReport::Error(const QString& text)
{
    addLine(tr("ERROR - %1").arg(text));
}

void TFtpReport::Progress(int maximum, int position)
{
    m_maximum = maximum;
    m_position = position;
    emit progressChanged(maximum, position);
}
