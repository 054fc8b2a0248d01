#include "platform/clock.h"

#include <QLocale>
#include <atomic>
#include <cmath>

namespace {
std::atomic<bool> g_pinned{false};
std::atomic<double> g_pinnedValue{0.0};
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

// The user's short formats, with four-digit years so that text read back
// lands in the same century.
QString shortDateFormat()
{
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

QString shortTimeFormat()
{
    return QLocale().timeFormat(QLocale::ShortFormat);
}

QString longTimeFormat()
{
    // Seconds matter for logs and statistics; keep them whatever the short form says.
    QString f = shortTimeFormat();
    if (!f.contains(QLatin1Char('s'))) {
        const qsizetype m = f.lastIndexOf(QLatin1String("mm"));
        if (m >= 0)
            f.insert(m + 2, QLatin1String(":ss"));
    }
    return f;
}
}

double Clock::now()
{
    if (g_pinned.load())
        return g_pinnedValue.load();
    return fromDateTime(QDateTime::currentDateTime());
}

void Clock::setNow(double dayCount)
{
    g_pinnedValue.store(dayCount);
    g_pinned.store(true);
}

void Clock::resetNow()
{
    g_pinned.store(false);
}

double Clock::fromDateTime(const QDateTime& dateTime)
{
    const double days = static_cast<double>(kEpoch.daysTo(dateTime.date()));
    const double fraction = dateTime.time().msecsSinceStartOfDay() / kMsPerDay;
    // Before the epoch the fraction still counts forwards from midnight of that day.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime Clock::toDateTime(double dayCount)
{
    const double whole = std::trunc(dayCount);
    const double fraction = std::fabs(dayCount - whole);
    long long ms = std::llround(fraction * kMsPerDay);
    if (ms >= static_cast<long long>(kMsPerDay))
        ms = static_cast<long long>(kMsPerDay) - 1;
    return QDateTime(kEpoch.addDays(static_cast<qint64>(whole)),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

QString Clock::toText(double dayCount)
{
    const QDateTime dt = toDateTime(dayCount);
    if (dt.time().msecsSinceStartOfDay() == 0)
        return QLocale().toString(dt.date(), shortDateFormat());
    return QLocale().toString(dt, shortDateFormat() + QLatin1Char(' ') + longTimeFormat());
}

QString Clock::dateToText(double dayCount)
{
    return QLocale().toString(toDateTime(dayCount).date(), shortDateFormat());
}

QString Clock::timeToText(double dayCount)
{
    return QLocale().toString(toDateTime(dayCount).time(), longTimeFormat());
}

std::optional<double> Clock::fromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QLocale locale;
    QDateTime dt = locale.toDateTime(trimmed, shortDateFormat() + QLatin1Char(' ') + longTimeFormat());
    if (!dt.isValid())
        dt = locale.toDateTime(trimmed, shortDateFormat() + QLatin1Char(' ') + shortTimeFormat());
    if (!dt.isValid()) {
        const QDate d = locale.toDate(trimmed, shortDateFormat());
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid())
        dt = QDateTime::fromString(trimmed, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(trimmed, Qt::ISODate);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid())
        return std::nullopt;
    return fromDateTime(dt);
}
