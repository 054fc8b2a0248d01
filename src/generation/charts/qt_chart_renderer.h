#pragma once

#include "generation/report_chart.h"

#include <string>
#include <vector>

class QChart;
class QString;

// Draws report charts with Qt Charts and saves them as JPEG (needs a QApplication).
bool RenderChartsWithQt(const std::vector<ReportChart>& charts);

// The chart as it is drawn, for a view to show (the caller owns it).
QChart* BuildReportChart(const ReportChart& job);

// A name shown by a chart, always as plain text: Qt Charts draws every label
// as rich text, so "<b>x</b>" and "Other <Engine> & Co" are escaped first.
QString ChartText(const std::string& text);
