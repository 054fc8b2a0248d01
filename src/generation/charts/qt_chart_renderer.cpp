#include "generation/charts/qt_chart_renderer.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>

namespace {

QString q(const std::string& text)
{
    return ChartText(text);
}

bool renderOne(const ReportChart& job)
{
    QChart* chart = BuildReportChart(job);

    QChartView view(chart);
    view.setRenderHint(QPainter::Antialiasing);
    view.setFrameShape(QFrame::NoFrame);
    view.setBackgroundBrush(Qt::white);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(job.width, job.height);
    // The chart lays itself out only in a shown view.
    view.show();
    QApplication::processEvents();
    const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    view.hide();
    return image.save(QString::fromStdString(job.file), "JPEG", 90);
}

} // namespace

QString ChartText(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toHtmlEscaped();
}

QChart* BuildReportChart(const ReportChart& job)
{
    auto* chart = new QChart;
    chart->setTitle(q(job.title));
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->legend()->setVisible(job.legend);
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto* series = new QBarSeries;
    static const QColor palette[] = {QColor(0x1f, 0x4e, 0x8c), QColor(0xe0, 0x7b, 0x1a), QColor(0x2e, 0x8b, 0x57),
                                     QColor(0xb0, 0x30, 0x60), QColor(0x6a, 0x5a, 0xcd), QColor(0x8b, 0x6b, 0x2e)};
    int colour = 0;
    for (const ReportChart::Series& s : job.series) {
        auto* set = new QBarSet(q(s.name));
        set->setColor(palette[colour++ % 6]);
        for (const std::optional<int>& p : s.positions)
            *set << (!p ? 0 : job.kind == ReportChart::Kind::Counts ? *p : job.barHeight(*p));
        series->append(set);
    }
    series->setLabelsVisible(false);
    chart->addSeries(series);

    auto* bottom = new QBarCategoryAxis;
    QStringList categories;
    for (const std::string& c : job.categories)
        categories << q(c);
    bottom->append(categories);
    bottom->setTitleText(q(job.bottomTitle));
    if (job.verticalLabels)
        bottom->setLabelsAngle(-90);
    chart->addAxis(bottom, Qt::AlignBottom);
    series->attachAxis(bottom);

    if (job.kind == ReportChart::Kind::Counts) {
        // Whole numbers from 0, with room above the tallest bar.
        auto* left = new QValueAxis;
        left->setTitleText(q(job.leftTitle));
        const int high = std::max(1, job.largestCount());
        left->setRange(0, high + std::max(1, high / 10));
        left->setLabelFormat(QStringLiteral("%d"));
        left->applyNiceNumbers();
        chart->addAxis(left, Qt::AlignLeft);
        series->attachAxis(left);
        series->setLabelsVisible(true);
        series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        series->setLabelsFormat(QStringLiteral("@value"));
    } else {
        // Heights stand for positions: the label of height h is the position
        // it shows, at round steps only.
        auto* left = new QCategoryAxis;
        left->setTitleText(q(job.leftTitle));
        const int top = job.axisTop();
        left->setRange(0, top);
        left->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        const int most = std::max(2, (job.height - 120) / 28);
        for (const auto& [height, label] : job.axisTicks(most))
            left->append(q(label), height);
        chart->addAxis(left, Qt::AlignLeft);
        series->attachAxis(left);
    }
    return chart;
}

bool RenderChartsWithQt(const std::vector<ReportChart>& charts)
{
    bool ok = true;
    for (const ReportChart& chart : charts)
        ok = renderOne(chart) && ok;
    return ok;
}
