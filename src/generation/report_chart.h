#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A bar chart as a report shows it. Of ranking positions (the default):
// better positions give taller bars (height = max - position + 2), a result
// that was not found gives no bar, and the left axis labels a height with its
// position. Of counts: each bar is its value, on a left axis from 0.
struct ReportChart {
    enum class Kind { Positions, Counts };
    struct Series {
        std::string name;
        std::vector<std::optional<int>> positions; // one per category
    };
    Kind kind = Kind::Positions;
    std::string title;
    std::string bottomTitle;
    std::string leftTitle = "Position";
    bool verticalLabels = false;
    bool legend = false;
    int width = 500;
    int height = 320;
    std::vector<std::string> categories;
    std::vector<Series> series;
    std::string file; // JPEG path

    // Counts: the largest value (0 when none).
    int largestCount() const;
    // The smallest and largest found position (0, 0 when none).
    std::pair<int, int> positionRange() const;
    // Bar height of a position, and the position a height stands for.
    int barHeight(int position) const;
    // Left axis: 0 .. max - min + 2.
    int axisTop() const;
    std::string axisLabel(int height) const;
    // The left axis's labelled heights, at most about `most` of them: the best
    // position, then positions at a round step (1, 2, 5, 10, 20, 50 ...), so
    // that labels never crowd into "...". Lowest height first.
    std::vector<std::pair<int, std::string>> axisTicks(int most = 10) const;
};

// Draws charts and saves them as JPEG files; false when one could not be saved.
using ReportChartRenderer = std::function<bool(const std::vector<ReportChart>&)>;

// Charts as text, one field per line, for handing them to another process.
std::string SerializeCharts(const std::vector<ReportChart>& charts);
bool ParseCharts(const std::string& text, std::vector<ReportChart>& charts);
