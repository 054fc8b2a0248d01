#include "scheduler/schedule_period.h"

#include <QCoreApplication>

#include <cfenv>
#include <cmath>
#include <cstdlib>

namespace SchedulePeriods {

const std::vector<SchedulePeriod>& all()
{
    static const std::vector<SchedulePeriod> periods = {
        // The names are stored in the task table in English; the windows show
        // them translated.
        {QT_TRANSLATE_NOOP("SchedulePeriods", "Once"), "", 0},
        {QT_TRANSLATE_NOOP("SchedulePeriods", "Daily"), QT_TRANSLATE_NOOP("SchedulePeriods", "1 Day"), 1},
        {QT_TRANSLATE_NOOP("SchedulePeriods", "Every 3 Days"), QT_TRANSLATE_NOOP("SchedulePeriods", "3 Days"), 3},
        {QT_TRANSLATE_NOOP("SchedulePeriods", "Weekly"), QT_TRANSLATE_NOOP("SchedulePeriods", "1 Week"), 7},
        {QT_TRANSLATE_NOOP("SchedulePeriods", "Every 2 Weeks"), QT_TRANSLATE_NOOP("SchedulePeriods", "2 Weeks"), 14},
        {QT_TRANSLATE_NOOP("SchedulePeriods", "Every 3 Weeks"), QT_TRANSLATE_NOOP("SchedulePeriods", "3 Weeks"), 21},
        {QT_TRANSLATE_NOOP("SchedulePeriods", "Monthly"), QT_TRANSLATE_NOOP("SchedulePeriods", "1 Month"), 30},
        {QT_TRANSLATE_NOOP("SchedulePeriods", "Every 2 Months"), QT_TRANSLATE_NOOP("SchedulePeriods", "2 Months"), 60},
        {QT_TRANSLATE_NOOP("SchedulePeriods", "Every 3 Months"), QT_TRANSLATE_NOOP("SchedulePeriods", "3 Months"), 90},
        {QT_TRANSLATE_NOOP("SchedulePeriods", "Every 6 Months"), QT_TRANSLATE_NOOP("SchedulePeriods", "6 Months"), 180},
        {QT_TRANSLATE_NOOP("SchedulePeriods", "Once Per Year"), QT_TRANSLATE_NOOP("SchedulePeriods", "1 Year"), 365},
    };
    return periods;
}

const std::vector<std::string>& bulkNames()
{
    static const std::vector<std::string> names = {
        QT_TRANSLATE_NOOP("SchedulePeriods", "Once"),     QT_TRANSLATE_NOOP("SchedulePeriods", "1 Week"),
        QT_TRANSLATE_NOOP("SchedulePeriods", "2 Weeks"),  QT_TRANSLATE_NOOP("SchedulePeriods", "3 Weeks"),
        QT_TRANSLATE_NOOP("SchedulePeriods", "1 Month"),  QT_TRANSLATE_NOOP("SchedulePeriods", "2 Months"),
        QT_TRANSLATE_NOOP("SchedulePeriods", "3 Months"), QT_TRANSLATE_NOOP("SchedulePeriods", "6 Months"),
        QT_TRANSLATE_NOOP("SchedulePeriods", "1 Year")};
    return names;
}

int indexOf(std::string_view name)
{
    const auto& periods = all();
    for (size_t i = 0; i < periods.size(); ++i)
        if (name == periods[i].name || (*periods[i].otherName && name == periods[i].otherName))
            return static_cast<int>(i);
    return -1;
}

int days(std::string_view name)
{
    const int index = indexOf(name);
    return index < 0 ? 0 : all()[static_cast<size_t>(index)].days;
}

bool runsOnce(std::string_view name)
{
    return days(name) <= 0;
}

} // namespace SchedulePeriods

namespace {

long long roundedMeanByte(std::string_view text)
{
    if (text.empty())
        return 0;
    long long sum = 0;
    for (const char c : text)
        sum += static_cast<unsigned char>(c);
    // nearbyint rounds in the current mode: to nearest, halves to even.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const auto mean = static_cast<long long>(std::nearbyint(static_cast<double>(sum) / static_cast<double>(text.size())));
    std::fesetround(saved);
    return mean;
}

} // namespace

long long TaskSignature(std::string_view projectId, std::string_view notes, std::string_view timeText, bool submited)
{
    const long long id = std::strtoll(std::string(projectId).c_str(), nullptr, 10);
    return id + roundedMeanByte(notes) + roundedMeanByte(timeText) + (submited ? 1 : 0);
}

double FirstDueTime(double time, std::string_view period, double now)
{
    const int days = SchedulePeriods::days(period);
    if (days > 0 && now >= time)
        return time + days;
    return time;
}

double NextDueTime(double lastTime, std::string_view period, double now)
{
    const int days = SchedulePeriods::days(period);
    if (days <= 0)
        return lastTime;
    // One step count instead of a loop: a task years late moves in one go.
    if (now > lastTime) {
        const double steps = std::ceil((now - lastTime) / days);
        lastTime += steps * days;
        // Guard the floating edge: the loop's rule is "while now > last".
        while (now > lastTime)
            lastTime += days;
    }
    return lastTime;
}
