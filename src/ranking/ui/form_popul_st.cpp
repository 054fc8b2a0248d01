#include "ranking/ui/form_popul_st.h"

#include "app/data.h"
#include "app/ui/fm_spider.h"
#include "app/ui/result_list_export.h"
#include "platform/clock.h"
#include "platform/file_dialogs.h"
#include "platform/prompt.h"
#include "platform/text.h"
#include "ranking/popular_thread.h"
#include "ranking/rank_store.h"
#include "submission/ui/sub_icons.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QSplitter>
#include <QTreeWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

namespace {

// Sorts numbers as numbers in the "Position" column.
class ResultItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == 2)
            return text(2).toInt() < other.text(2).toInt();
        return text(column) < other.text(column);
    }
};

// The depth in a status made from a pattern with "%d", as stored; empty when
// the status is not one of them.
QString depthIn(const QString& status, const char* pattern)
{
    const QString text = QString::fromLatin1(pattern);
    const qsizetype at = text.indexOf(QLatin1String("%d"));
    const QString head = text.left(at), tail = text.mid(at + 2);
    if (at < 0 || status.size() <= head.size() + tail.size() || !status.startsWith(head) || !status.endsWith(tail))
        return {};
    const QString digits = status.mid(head.size(), status.size() - head.size() - tail.size());
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    return digits;
}

} // namespace

TFormPopulSt::TFormPopulSt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPopulSt"));
    setWindowTitle(tr("Popularity result check"));
    resize(760, 620);

    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("lvPopularity"));
    SetHeaderLabels(m_list, {tr("Search Engine"), tr("Keywords"), tr("Position"), tr("Status")},
                    {QStringLiteral("Search Engine"), QStringLiteral("Keywords"), QStringLiteral("Position"),
                     QStringLiteral("Status")});
    m_list->setRootIsDecorated(false);
    m_list->setSortingEnabled(false);
    m_list->header()->setSectionsClickable(true);
    m_list->header()->resizeSection(0, 170);
    m_list->header()->resizeSection(1, 200);
    m_list->header()->resizeSection(2, 70);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // A click sorts by the column, a second click on it turns the direction.
        const bool same = m_list->sortColumn() == column;
        const Qt::SortOrder order = same && m_list->header()->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        m_list->sortItems(column, order);
        m_list->header()->setSortIndicator(column, order);
        m_list->header()->setSortIndicatorShown(true);
    });

    m_keyword = new QComboBox;
    m_keyword->setObjectName(QStringLiteral("comboHistoryKeyword"));
    m_chart = new QChartView;
    m_chart->setObjectName(QStringLiteral("chartHistory"));
    m_chart->setRenderHint(QPainter::Antialiasing);
    m_chart->setMinimumHeight(240);
    auto* chartBox = new QWidget;
    auto* chartLayout = new QVBoxLayout(chartBox);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(tr("Rank history of keyword:")));
    choice->addWidget(m_keyword, 1);
    chartLayout->addLayout(choice);
    chartLayout->addWidget(m_chart, 1);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(m_list);
    splitter->addWidget(chartBox);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);

    auto* exportButton = new QPushButton(tr("Export to Excel"));
    exportButton->setObjectName(QStringLiteral("bExcel"));
    auto* help = new QPushButton(tr("Help"));
    auto* close = new QPushButton(tr("Close"));
    close->setObjectName(QStringLiteral("buttonClose"));
    for (QPushButton* b : {exportButton, help, close})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportButton);
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    connect(exportButton, &QPushButton::clicked, this, &TFormPopulSt::exportToExcel);
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("Popularity_result_check.html")); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_keyword, &QComboBox::currentTextChanged, this, &TFormPopulSt::showHistory);
}

TFormPopulSt::~TFormPopulSt()
{
    if (TfmSpider* main = TfmSpider::instance())
        main->show();
}

void TFormPopulSt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_modal)
        m_modal.emplace();
    if (!m_filled) {
        m_filled = true;
        fill();
    }
}

void TFormPopulSt::hideEvent(QHideEvent* event)
{
    m_modal.reset();
    QDialog::hideEvent(event);
}

void TFormPopulSt::fill()
{
    m_list->clear();
    m_keyword->clear();
    if (!Data || !Data->RankStat)
        return;
    TRankStatTable& stat = *Data->RankStat;
    const TMetaRecord& meta = stat.MetaRecord();
    const int last = meta.IndexOf("LastPop"), engine = meta.IndexOf("POPName"), keyword = meta.IndexOf("KeywordName"),
              rank = meta.IndexOf("RANK"), status = meta.IndexOf("Status");
    if (last < 0 || engine < 0 || keyword < 0 || rank < 0 || status < 0)
        return;
    QStringList keywords;
    for (int i = 0; i < stat.RecordCount(); ++i) {
        TMyRecord* r = stat.Records(i);
        if (toQ(r->Value(last)).compare(QStringLiteral("true"), Qt::CaseInsensitive) != 0)
            continue;
        auto* item = new ResultItem(m_list);
        const QString statusText = toQ(r->Value(status));
        item->setText(0, toQ(r->Value(engine)));
        item->setText(1, toQ(r->Value(keyword)));
        // A failure has no position: the cell stays empty rather than show a number.
        item->setText(2, RankStore::IsFailure(fromQ(statusText)) ? QString() : toQ(r->Value(rank)));
        item->setText(3, StatusCaption(statusText));
        SetExportText(item, 3, statusText);
        const int picture = statusText == QLatin1String("Keywords found")                 ? 2
                            : statusText.contains(QLatin1String("Site not found (less ")) ? 1
                                                                                           : 0;
        item->setIcon(3, statusPicture(picture));
        if (!keywords.contains(item->text(1)))
            keywords << item->text(1);
    }
    m_keyword->addItems(keywords);
}

std::string TFormPopulSt::exportText() const
{
    return ResultListText(*m_list);
}

void TFormPopulSt::exportToExcel()
{
    SaveResultList(this, exportText());
}

QString TFormPopulSt::StatusCaption(const QString& stored)
{
    if (stored == QLatin1String(TPopularThread::kFound))
        return tr("Keywords found");
    if (stored == QLatin1String(TPopularThread::kRefused))
        return tr("Engine refused the query");
    if (stored == QLatin1String(TPopularThread::kFailed))
        return tr("Engine did not answer");
    if (const QString depth = depthIn(stored, TPopularThread::kNotInTop); !depth.isEmpty())
        return tr("Site not found in top %1 records").arg(depth);
    if (const QString depth = depthIn(stored, TPopularThread::kNotFound); !depth.isEmpty())
        return tr("Site not found (less %1 records)").arg(depth);
    return stored;
}

TFormPopulSt::DateTicks TFormPopulSt::DateAxisTicks(double firstDay, double lastDay, int most)
{
    constexpr double kSecond = 1.0 / 86400;
    // Steps in seconds: the round ones of a clock, then days and weeks.
    static const double kSteps[] = {1,     2,     5,     10,     15,     30,     60,      120,     300,
                                    600,   900,   1800,  3600,   7200,   10800,  21600,   43200,   86400,
                                    2 * 86400, 7 * 86400, 14 * 86400, 28 * 86400, 91 * 86400, 182 * 86400,
                                    364 * 86400};
    most = std::max(most, 2);
    if (lastDay < firstDay)
        std::swap(firstDay, lastDay);
    // A little room on both sides, so the first and last runs' points are drawn whole.
    // A single run gets an hour either side.
    const double margin = lastDay > firstDay ? std::max((lastDay - firstDay) / 40, kSecond) : 1.0 / 24;
    const double low = firstDay - margin, high = lastDay + margin;
    DateTicks ticks;
    for (int i = 0;; ++i) {
        const double step = i < static_cast<int>(std::size(kSteps))
                                ? kSteps[i] * kSecond
                                : 364.0 * (i - static_cast<int>(std::size(kSteps)) + 2);
        // Day counts start at midnight, so day steps land on midnights.
        const double from = std::floor(low / step + 1e-9) * step;
        const double to = std::ceil(high / step - 1e-9) * step;
        const int count = static_cast<int>(std::llround((to - from) / step)) + 1;
        if (count <= most || i > 64) {
            ticks = {from, to, std::max(count, 2), step, {}};
            break;
        }
    }
    const bool oneYear = Clock::toDateTime(ticks.from).date().year() == Clock::toDateTime(ticks.to).date().year();
    if (ticks.step >= 1 - 1e-9)
        ticks.format = QStringLiteral("yyyy-MM-dd");
    else if (ticks.step >= 60 * kSecond - 1e-12)
        ticks.format = oneYear ? QStringLiteral("MM-dd HH:mm") : QStringLiteral("yyyy-MM-dd HH:mm");
    else
        ticks.format = QStringLiteral("HH:mm:ss");
    return ticks;
}

QString TFormPopulSt::DateAxisFormat(double firstDay, double lastDay)
{
    return DateAxisTicks(firstDay, lastDay, 8).format;
}

namespace {

// The smallest round step (1, 2, 5, 10, 20, 50 ...) that keeps an axis of
// `span` units within `most` labels.
int RoundStep(int span, int most)
{
    for (int scale = 1;; scale *= 10)
        for (const int m : {1, 2, 5})
            if (span <= m * scale * most)
                return m * scale;
}

} // namespace

void TFormPopulSt::showHistory(const QString& keyword)
{
    auto* chart = new QChart;
    // Qt Charts reads every label as rich text: names are escaped to stay plain.
    chart->setTitle(keyword.isEmpty() ? QString() : tr("Rank history: %1").arg(keyword.toHtmlEscaped()));
    auto* dates = new QDateTimeAxis;
    dates->setTitleText(tr("Run"));
    auto* ranks = new QValueAxis;
    ranks->setTitleText(tr("Position"));
    // First place on top.
    ranks->setReverse(true);
    ranks->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(ranks, Qt::AlignLeft);

    double first = 0, lastDate = 0;
    int worst = 1;
    bool any = false;
    std::set<double> runs;
    if (Data && Data->RankStat && !keyword.isEmpty()) {
        const auto history = RankStore::History(*Data->RankStat, fromQ(keyword));
        const int engines = static_cast<int>(history.size());
        int index = 0;
        for (const auto& [engine, points] : history) {
            // Earlier engines draw wider lines and bigger points under the later
            // ones, so two engines at one rank both stay visible.
            const int layer = std::min(engines - 1 - index++, 4);
            const QString name = toQ(engine).toHtmlEscaped();
            // "Not found" breaks the line: each run of found ranks is a segment
            // of its own, in the engine's colour, with one legend entry.
            QColor colour;
            QLineSeries* segment = nullptr;
            bool legend = true, dated = false;
            auto newSegment = [&] {
                auto* s = new QLineSeries;
                s->setName(name);
                s->setPointsVisible(true);
                s->setMarkerSize(7 + 4 * layer);
                chart->addSeries(s);
                s->attachAxis(dates);
                s->attachAxis(ranks);
                if (!colour.isValid())
                    colour = s->color();
                QPen pen = s->pen();
                pen.setColor(colour);
                pen.setWidth(2 + layer);
                s->setPen(pen);
                if (!legend)
                    chart->legend()->markers(s).value(0)->setVisible(false);
                legend = false;
                return s;
            };
            for (const RankStore::HistoryPoint& p : points) {
                // A row without a date has no place on the run axis.
                if (p.date <= 0)
                    continue;
                const qreal x = static_cast<qreal>(Clock::toDateTime(p.date).toMSecsSinceEpoch());
                if (!any || p.date < first)
                    first = p.date;
                if (!any || p.date > lastDate)
                    lastDate = p.date;
                any = dated = true;
                runs.insert(p.date);
                // A refusal or no answer says nothing about the site: the
                // line goes on past it, neither a gap nor a fall.
                if (p.failed)
                    continue;
                if (p.rank <= 0) {
                    segment = nullptr;
                    continue;
                }
                worst = std::max(worst, p.rank);
                if (!segment)
                    segment = newSegment();
                segment->append(x, p.rank);
            }
            // An engine that never found the site is still named in the legend.
            if (legend && dated)
                newSegment();
        }
    }
    if (!any)  // nothing to show: today, never the start of the day count
        first = lastDate = Clock::today();
    // One label per run at most, and no more than the width holds at about
    // 95 pixels a label, the label on one line.
    const int plotWidth = (m_chart->isVisible() ? m_chart->width() : width()) - 140;
    const int most = std::max(2, std::min<int>(static_cast<int>(runs.size()) + 1, plotWidth / 95));
    const DateTicks ticks = DateAxisTicks(first, lastDate, most);
    dates->setFormat(ticks.format);
    dates->setRange(Clock::toDateTime(ticks.from), Clock::toDateTime(ticks.to));
    dates->setTickCount(ticks.count);
    const int top = std::max(worst, 10);
    const int step = RoundStep(top, 10);
    ranks->setRange(1, step == 1 ? top : (top + step - 1) / step * step);
    ranks->setTickType(QValueAxis::TicksDynamic);
    ranks->setTickAnchor(step == 1 ? 1 : 0);
    ranks->setTickInterval(step);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setShowToolTips(true);
    QChart* old = m_chart->chart();
    m_chart->setChart(chart);
    delete old;
}
