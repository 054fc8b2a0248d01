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
    // The run axis's label format for runs between the two day counts: always
    // the time as well as the date, so runs of one day stay apart.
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
