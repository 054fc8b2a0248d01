#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Dates and times as the tables keep them: days since 1899-12-30, the fraction
// being the time of day. Tests pin the current time with setNow().
class Clock {
public:
    static double now();
    static double today() { return static_cast<double>(static_cast<long long>(now())); }
    static void setNow(double dayCount);
    static void resetNow();

    static double fromDateTime(const QDateTime& dateTime);
    static QDateTime toDateTime(double dayCount);

    // Text in the user's short format; a time of exactly midnight shows the date only.
    static QString toText(double dayCount);
    static QString dateToText(double dayCount);
    static QString timeToText(double dayCount);
    // Reads text in the user's short date-time or date format (ISO also accepted).
    static std::optional<double> fromText(const QString& text);
};
