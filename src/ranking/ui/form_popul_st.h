#pragma once

#include "app/modal_flag.h"

#include <QDialog>
#include <optional>
#include <string>

class QChartView;
class QComboBox;
class QTreeWidget;

// The results of the latest ranking run (rankstat rows whose LastPop is
// "true"), with export, and each keyword's rank history over its runs: one
// line per engine, first place on top, "not found" as a gap.
class TFormPopulSt : public QDialog {
    Q_OBJECT
public:
    explicit TFormPopulSt(QWidget* parent = nullptr);
    ~TFormPopulSt() override;

    QTreeWidget* list() const { return m_list; }
    QComboBox* keywordChoice() const { return m_keyword; }
    QChartView* chartView() const { return m_chart; }
    // Header line and one line per row, cells joined by ";".
    std::string exportText() const;
    void exportToExcel();
    // Redraws the history of the chosen keyword.
    void showHistory(const QString& keyword);
    // The run axis for runs between two day counts, with at most `most`
    // labels: its ends and its ticks fall on round steps (days, hours,
    // minutes or seconds), and the one-line label format shows as much as the
    // step needs, so no label is ever cut.
    struct DateTicks {
        double from = 0, to = 0;  // day counts
        int count = 2;            // ticks, ends included
        double step = 1;          // days between ticks
        QString format;
    };
    static DateTicks DateAxisTicks(double firstDay, double lastDay, int most);
    // The label format of that axis (eight labels at most).
    static QString DateAxisFormat(double firstDay, double lastDay);
    // A status as rankstat stores it (English, the scanner's words) in the
    // language of the window; a status it does not know is shown as stored.
    static QString StatusCaption(const QString& stored);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fill();

    QTreeWidget* m_list = nullptr;
    QComboBox* m_keyword = nullptr;
    QChartView* m_chart = nullptr;
    bool m_filled = false;
    std::optional<ModalFlag::Guard> m_modal;
};
