#pragma once

#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The linkage page: the link-popularity engines of db/linkage.pdb, checked to
// take part, and the site address the link count is made for.
class LinkagePage : public QWidget {
    Q_OBJECT
public:
    struct Engine {
        QString name;
        QString url;
        QString before;  // "bef"
        QString after;   // "aft"
        QString initial; // "ini"
    };

    explicit LinkagePage(QWidget* parent = nullptr);

    void reload();
    QVector<Engine> checkedEngines() const;
    QString siteAddress() const;
    // What is counted: "scan" (pages the link-count engines know, read from
    // their result pages) or "bing-api" (inbound links from the webmaster API).
    QString source() const;
    void setSource(const QString& source);
    QComboBox* sourceChoice() const { return m_source; }
    void setSiteAddress(const QString& address);

    QTreeWidget* engineList() const { return m_engines; }
    // Where the link-popularity tool puts its "Analyze" button.
    QWidget* buttonRow() const { return m_buttons; }
    QPushButton* analyzeButton() const { return m_analyze; }

    // What "Analyze" does; set by the link-popularity tool (the button stays
    // disabled without it).
    static std::function<void(LinkagePage*)> analyzeHandler;

public slots:
    void checkAll();
    void uncheckAll();

private:
    void setAll(bool checked);

    void sourceChanged();

    QLineEdit* m_site = nullptr;
    QComboBox* m_source = nullptr;
    QPushButton* m_checkAll = nullptr;
    QPushButton* m_uncheckAll = nullptr;
    QTreeWidget* m_engines = nullptr;
    QWidget* m_buttons = nullptr;
    QPushButton* m_analyze = nullptr;
};
