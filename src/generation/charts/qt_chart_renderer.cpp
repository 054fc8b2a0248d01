#include "generation/charts/qt_chart_renderer.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

QString q(const std::string& text)
{
    return ChartText(text);
}

// Turned labels under the bars, drawn by the chart itself: Qt Charts cuts a
// turned label to the width of its category (about ten pixels for twenty
// bars) although a turned line needs only its height, so every date became
// an ellipsis. The axis keeps its ticks; the labels and the axis title are
// placed below the plot area whenever it moves. Returns the height they take.
int TurnLabels(QChart* chart, QBarCategoryAxis* axis, const QStringList& labels, const QString& title)
{
    constexpr qreal kPadding = 4;
    // A little smaller than the axis's own, to leave the bars their height.
    QFont font = axis->labelsFont();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    const QFont titleFont = axis->titleFont();
    axis->setLabelsVisible(false);
    axis->setTitleVisible(false);
    qreal longest = 0;
    QList<QGraphicsTextItem*> items;
    for (const QString& label : labels) {
        auto* item = new QGraphicsTextItem(chart);
        item->setFont(font);
        item->setDefaultTextColor(axis->labelsColor());
        item->document()->setDocumentMargin(0);
        item->setPlainText(label);
        item->setRotation(-90);
        longest = std::max(longest, item->boundingRect().width());
        items << item;
    }
    QGraphicsTextItem* titleItem = nullptr;
    qreal titleHeight = 0;
    if (!title.isEmpty()) {
        titleItem = new QGraphicsTextItem(chart);
        titleItem->setFont(titleFont);
        titleItem->setDefaultTextColor(axis->titleBrush().color());
        titleItem->document()->setDocumentMargin(0);
        titleItem->setPlainText(title);
        titleHeight = titleItem->boundingRect().height() + kPadding;
    }
    const int space = static_cast<int>(std::ceil(longest + titleHeight + 2 * kPadding));
    QMargins margins = chart->margins();
    margins.setBottom(margins.bottom() + space);
    chart->setMargins(margins);
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [items, titleItem, longest](const QRectF& plot) {
        const qreal slot = items.isEmpty() ? 0 : plot.width() / items.size();
        for (int i = 0; i < items.size(); ++i) {
            // Turned a quarter to the left about its origin, a label's text
            // runs upwards from its position; it ends just under the axis.
            const QRectF r = items[i]->boundingRect();
            const qreal centre = plot.left() + (i + 0.5) * slot;
            items[i]->setPos(centre - r.height() / 2, plot.bottom() + 2 * kPadding + r.width());
        }
        if (titleItem) {
            const QRectF r = titleItem->boundingRect();
            titleItem->setPos(plot.center().x() - r.width() / 2, plot.bottom() + 3 * kPadding + longest);
        }
    });
    return space;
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
    chart->addAxis(bottom, Qt::AlignBottom);
    series->attachAxis(bottom);
    int labelSpace = 0;
    if (job.verticalLabels) {
        QStringList plain;
        for (const std::string& c : job.categories)
            plain << QString::fromUtf8(c.data(), static_cast<qsizetype>(c.size()));
        labelSpace = TurnLabels(chart, bottom, plain,
                                QString::fromUtf8(job.bottomTitle.data(), static_cast<qsizetype>(job.bottomTitle.size())));
    }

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
        // Title, margins and the bottom axis take about 120 pixels (80 when
        // the turned labels' own space is counted); a label wants 28.
        const int most = std::max(2, (job.height - (labelSpace > 0 ? 80 + labelSpace : 120)) / 28);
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
