#pragma once

#include "analysis/analyzer.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class TFormWait;

// The "Results" tab: the word tables of one page or of two side by side, and
// the entities grid with the title and meta tags of each page.
class TfmResults : public QWidget {
    Q_OBJECT
public:
    explicit TfmResults(QWidget* parent = nullptr);

    void reset();
    void showSingle(const QString& address);
    void showCompare(const QString& first, const QString& second);
    // mode 1: single page, 2: first of two, 3: second of two.
    void fill(int mode, const TPageAnalysis& result);
    void dropSpareRows();

    QTableWidget* grid(int mode) const;
    QTableWidget* entities() const { return m_entities; }
    QLabel* label(int page) const { return page == 0 ? m_label1 : m_label2; }
    bool compareView() const { return m_compare; }

    // Text export of one page (0 or 1) to a file.
    static QStringList ExportLines(const QString& label, const QTableWidget* grid, const QTableWidget* entities,
                                   int column);

public slots:
    void saveResults();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addTable(QTableWidget* grid, const TDensityTable& table);
    void fitEntities();

    QLabel* m_label1;
    QLabel* m_label2;
    QTableWidget* m_results;
    QTableWidget* m_first;
    QTableWidget* m_second;
    QTableWidget* m_entities;
    QWidget* m_singleView;
    QWidget* m_compareView;
    QPushButton* m_save;
    QStringList m_reports; // each shown page's report heading, for the saved file
    bool m_compare = false;
};

// The "Density Analyzer" tab: the page(s) to analyse and the filters.
class TfmAnalizMain : public QWidget {
    Q_OBJECT
public:
    explicit TfmAnalizMain(TfmResults* results, QWidget* parent = nullptr);

    TAnalyzerSettings settings() const;
    void setSettings(const TAnalyzerSettings& settings);
    QString analyzedAddress() const;
    bool analyzedIsUrl() const;
    void setAnalyzed(const QString& address, bool url);
    QString compareAddress() const;
    bool compareIsUrl() const;
    void setCompare(const QString& address, bool url);

    // "Analyze": checks the address, then runs inside the wait window.
    void Button1Click();
    // The run itself; false when it ended early (error or cancel).
    bool run(TFormWait* wait);

    static QString stopWordsPath();

signals:
    // The run finished without cancel: show the results.
    void resultsReady();

private:
    bool loadPage(const QString& address, bool url, const QString& failure, TFormWait* wait, std::string* page);

    TfmResults* m_results;
    QLineEdit* m_analyze;
    QRadioButton* m_analyzeUrl;
    QRadioButton* m_analyzeLocal;
    QLineEdit* m_compare;
    QRadioButton* m_compareUrl;
    QRadioButton* m_compareLocal;
    QComboBox* m_wordCount;
    QCheckBox* m_title;
    QCheckBox* m_metaKey;
    QCheckBox* m_metaDes;
    QCheckBox* m_body;
    QCheckBox* m_occur;
    QCheckBox* m_single;
    QCheckBox* m_hyphen;
    QCheckBox* m_underscore;
    QCheckBox* m_slash;
    QCheckBox* m_numeric;
    QCheckBox* m_embedded;
    QCheckBox* m_stopWords;
    QLineEdit* m_length;
    QPlainTextEdit* m_listed;
    QRadioButton* m_ignore;
    QRadioButton* m_include;
    QRadioButton* m_none;
};

// The analyzer's page of the main window: the two tabs.
class TAnalyzerPage : public QWidget {
    Q_OBJECT
public:
    explicit TAnalyzerPage(QWidget* parent = nullptr);
    TfmAnalizMain* main() const { return m_main; }
    TfmResults* results() const { return m_results; }
    QTabWidget* tabs() const { return m_tabs; }
    void runWizard();

private:
    QTabWidget* m_tabs;
    TfmAnalizMain* m_main;
    TfmResults* m_results;
};
