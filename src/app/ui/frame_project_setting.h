#pragma once

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The "Project Settings" page: the site, its keywords, its general category and
// its FTP account. showProject() and storeProject() move the fields between the
// page and the current project row.
class TFrameProjectSetting : public QWidget {
    Q_OBJECT
public:
    explicit TFrameProjectSetting(QWidget* parent = nullptr);

    void showProject();
    void storeProject();

    QStringList keywords() const;
    // Adds a keyword to the list as it is (other pages' "Add keyword").
    void appendKeyword(const QString& keyword);
    QString siteUrl() const;
    int categoryId() const { return m_categoryId; }
    // Shows a category (its NAME from def_cat, empty when unknown).
    void setCategoryId(int id);

    // The pattern a contact address must contain.
    static bool isValidEmail(const QString& address);

public slots:
    void addKeyword();
    void deleteKeywords();
    void chooseCategory();
    void next();
    // "Extract Settings": title, description and keywords from a page.
    void extractSettings();

signals:
    // "Next": the project was saved; the main window moves on to the spider.
    void nextRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateAddButton();
    void checkEmailField(QLineEdit* field, const QString& message);

    QLineEdit* m_url;
    QLineEdit* m_title;
    QLineEdit* m_author;
    QLineEdit* m_email;
    QLineEdit* m_junkEmail;
    QPlainTextEdit* m_description;
    QLineEdit* m_keyword;
    QPushButton* m_addKeyword;
    QListWidget* m_keywords;
    QPushButton* m_deleteKeyword;
    QLabel* m_category;
    QPushButton* m_chooseCategory;
    QLineEdit* m_ftpHost;
    QLineEdit* m_ftpPort;
    QLineEdit* m_ftpPath;
    QLineEdit* m_ftpUser;
    QLineEdit* m_ftpPassword;
    QCheckBox* m_ftpRequireTls;
    QCheckBox* m_ftpSftp;
    QCheckBox* m_ftpLowerCase;
    QLineEdit* m_ftpTrusted;
    QPushButton* m_next;
    int m_categoryId = 0;
};
