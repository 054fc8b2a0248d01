#include "generation/report_chart.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

std::pair<int, int> ReportChart::positionRange() const
{
    bool any = false;
    int low = 0, high = 0;
    for (const Series& s : series)
        for (const std::optional<int>& p : s.positions) {
            if (!p)
                continue;
            low = any ? std::min(low, *p) : *p;
            high = any ? std::max(high, *p) : *p;
            any = true;
        }
    return {low, high};
}

int ReportChart::largestCount() const
{
    int high = 0;
    for (const Series& s : series)
        for (const std::optional<int>& v : s.positions)
            if (v)
                high = std::max(high, *v);
    return high;
}

int ReportChart::barHeight(int position) const
{
    return positionRange().second - position + 2;
}

int ReportChart::axisTop() const
{
    const auto [low, high] = positionRange();
    return high - low + 2;
}

std::string ReportChart::axisLabel(int height) const
{
    if (height <= 0)
        return {};
    const auto [low, high] = positionRange();
    // With nothing found the range is empty and the axis counts down from 3.
    const bool none = low == 0 && high == 0;
    return std::to_string(none ? 3 - height : high - height + 2);
}

std::vector<std::pair<int, std::string>> ReportChart::axisTicks(int most) const
{
    std::vector<std::pair<int, std::string>> ticks;
    const auto [low, high] = positionRange();
    if (low == 0 && high == 0) {
        for (int h = 1; h < axisTop() + 1; ++h)
            ticks.emplace_back(h, axisLabel(h));
        return ticks;
    }
    // The smallest round step that keeps the labels within `most`.
    const int span = high - low + 1;
    int step = 1;
    for (int scale = 1; span > step * std::max(most, 1); scale *= 10) {
        for (const int m : {1, 2, 5}) {
            step = m * scale;
            if (span <= step * std::max(most, 1))
                break;
        }
    }
    ticks.emplace_back(barHeight(low), std::to_string(low));
    for (int p = (low / step + 1) * step; p <= high; p += step) {
        // A round position right below the best one would overprint it.
        if (step > 1 && p - low < (step + 1) / 2)
            continue;
        ticks.emplace_back(barHeight(p), std::to_string(p));
    }
    // Lowest height first, as an axis takes them.
    std::sort(ticks.begin(), ticks.end());
    return ticks;
}

namespace {

// Field values never hold a line break: they are escaped as "\n" and "\\".
std::string escapeLine(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string unescapeLine(const std::string& text)
{
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\\' && k + 1 < text.size()) {
            const char n = text[++k];
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            out += text[k];
        }
    }
    return out;
}

} // namespace

std::string SerializeCharts(const std::vector<ReportChart>& charts)
{
    std::string out;
    auto line = [&out](const std::string& key, const std::string& value) { out += key + " " + escapeLine(value) + "\n"; };
    for (const ReportChart& c : charts) {
        line("chart", c.file);
        line("title", c.title);
        line("bottom", c.bottomTitle);
        line("left", c.leftTitle);
        line("kind", c.kind == ReportChart::Kind::Counts ? "counts" : "positions");
        line("size", std::to_string(c.width) + " " + std::to_string(c.height) + " " + (c.verticalLabels ? "1" : "0") +
                         " " + (c.legend ? "1" : "0"));
        for (const std::string& cat : c.categories)
            line("category", cat);
        for (const ReportChart::Series& s : c.series) {
            line("series", s.name);
            std::string values;
            for (const std::optional<int>& p : s.positions)
                values += (p ? std::to_string(*p) : std::string("-")) + " ";
            line("values", values);
        }
    }
    return out;
}

bool ParseCharts(const std::string& text, std::vector<ReportChart>& charts)
{
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string row = text.substr(at, end - at);
        at = end + 1;
        const std::size_t space = row.find(' ');
        if (space == std::string::npos)
            continue;
        const std::string key = row.substr(0, space), value = unescapeLine(row.substr(space + 1));
        if (key == "chart") {
            charts.emplace_back();
            charts.back().file = value;
            continue;
        }
        if (charts.empty())
            return false;
        ReportChart& c = charts.back();
        if (key == "title") {
            c.title = value;
        } else if (key == "bottom") {
            c.bottomTitle = value;
        } else if (key == "left") {
            c.leftTitle = value;
        } else if (key == "kind") {
            c.kind = value == "counts" ? ReportChart::Kind::Counts : ReportChart::Kind::Positions;
        } else if (key == "size") {
            int v = 0, l = 0;
            if (std::sscanf(value.c_str(), "%d %d %d %d", &c.width, &c.height, &v, &l) != 4)
                return false;
            c.verticalLabels = v != 0;
            c.legend = l != 0;
            c.width = std::clamp(c.width, 50, 4000);
            c.height = std::clamp(c.height, 50, 4000);
        } else if (key == "category") {
            c.categories.push_back(value);
        } else if (key == "series") {
            c.series.push_back({value, {}});
        } else if (key == "values" && !c.series.empty()) {
            std::size_t k = 0;
            while (k < value.size()) {
                std::size_t e = value.find(' ', k);
                if (e == std::string::npos)
                    e = value.size();
                const std::string v = value.substr(k, e - k);
                if (!v.empty())
                    c.series.back().positions.push_back(v == "-" ? std::nullopt : std::optional<int>(std::atoi(v.c_str())));
                k = e + 1;
            }
        }
    }
    return true;
}
