#pragma once

#include <QString>
#include <deque>
#include <vector>

class QWidget;

// Open, save and folder dialogs. Like Prompt, a test hook answers them from a
// queue (an empty queue cancels) and records what was asked.
class FileDialogs {
public:
    enum class Kind { Open, Save, Folder };
    struct Asked {
        Kind kind;
        QString caption;
        QString directory;
        QString filter;
    };

    // Each returns an empty string when the user cancels.
    static QString openFile(QWidget* parent, const QString& caption, const QString& directory = {},
                            const QString& filter = {});
    static QString saveFile(QWidget* parent, const QString& caption, const QString& directory = {},
                            const QString& filter = {}, const QString& defaultSuffix = {});
    static QString folder(QWidget* parent, const QString& caption, const QString& directory = {});

    static void installTestHook();
    static void removeTestHook();
    static void queueAnswer(const QString& path);  // an empty path cancels
    static const std::vector<Asked>& asked();
};
