#include "platform/file_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// The toolkit's own file dialog carries its texts under the toolkit's
// contexts; a language module translates them there, as it does the message
// box buttons. Only the texts the dialog shows are listed.
[[maybe_unused]] const char* const kDialogTexts[] = {
    QT_TRANSLATE_NOOP("QFileDialog", "Look in:"),
    QT_TRANSLATE_NOOP("QFileDialog", "Back"),
    QT_TRANSLATE_NOOP("QFileDialog", "Forward"),
    QT_TRANSLATE_NOOP("QFileDialog", "Parent Directory"),
    QT_TRANSLATE_NOOP("QFileDialog", "Create New Folder"),
    QT_TRANSLATE_NOOP("QFileDialog", "List View"),
    QT_TRANSLATE_NOOP("QFileDialog", "Detail View"),
    QT_TRANSLATE_NOOP("QFileDialog", "File &name:"),
    QT_TRANSLATE_NOOP("QFileDialog", "Directory:"),
    QT_TRANSLATE_NOOP("QFileDialog", "Files of type:"),
    QT_TRANSLATE_NOOP("QFileDialog", "&Open"),
    QT_TRANSLATE_NOOP("QFileDialog", "&Save"),
    QT_TRANSLATE_NOOP("QFileDialog", "&Choose"),
    QT_TRANSLATE_NOOP("QFileDialog", "Open"),
    QT_TRANSLATE_NOOP("QFileDialog", "Save As"),
    QT_TRANSLATE_NOOP("QFileDialog", "Find Directory"),
    QT_TRANSLATE_NOOP("QFileDialog", "All Files (*)"),
    QT_TRANSLATE_NOOP("QFileDialog", "Recent Places"),
    QT_TRANSLATE_NOOP("QFileDialog", "Remove"),
    QT_TRANSLATE_NOOP("QFileDialog", "&Rename"),
    QT_TRANSLATE_NOOP("QFileDialog", "&Delete"),
    QT_TRANSLATE_NOOP("QFileDialog", "Show &hidden files"),
    QT_TRANSLATE_NOOP("QFileDialog", "&New Folder"),
    QT_TRANSLATE_NOOP("QFileDialog", "New Folder"),
    // Prefixed to a column name in the header's menu.
    QT_TRANSLATE_NOOP("QFileDialog", "Show "),
    QT_TRANSLATE_NOOP("QFileDialog", "%1 already exists.\nDo you want to replace it?"),
    QT_TRANSLATE_NOOP("QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given."),
    QT_TRANSLATE_NOOP("QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given."),
    QT_TRANSLATE_NOOP("QFileDialog", "Are you sure you want to delete '%1'?"),
    QT_TRANSLATE_NOOP("QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?"),
    QT_TRANSLATE_NOOP("QFileDialog", "Could not delete directory."),
    QT_TRANSLATE_NOOP("QFileSystemModel", "Name"),
    QT_TRANSLATE_NOOP("QFileSystemModel", "Size"),
    QT_TRANSLATE_NOOP("QFileSystemModel", "Date Modified"),
    QT_TRANSLATE_NOOP("QFileSystemModel", "Computer"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Drive"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Unknown"),
};

// Texts the toolkit asks for with a disambiguating comment.
struct CommentedText {
    const char* source;
    const char* comment;
};
[[maybe_unused]] const CommentedText kCommentedDialogTexts[] = {
    QT_TRANSLATE_NOOP3("QFileSystemModel", "Type", "All other platforms"),
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Folder", "All other platforms"),
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Shortcut", "All other platforms"),
};

struct HookState {
    bool installed = false;
    std::deque<QString> answers;
    std::vector<FileDialogs::Asked> asked;
};

HookState& hook()
{
    static HookState state;
    return state;
}

bool answerFromHook(FileDialogs::Kind kind, const QString& caption, const QString& directory,
                    const QString& filter, QString& answer)
{
    HookState& h = hook();
    if (!h.installed)
        return false;
    h.asked.push_back({kind, caption, directory, filter});
    if (!h.answers.empty()) {
        answer = h.answers.front();
        h.answers.pop_front();
    }
    return true;
}
}

QString FileDialogs::openFile(QWidget* parent, const QString& caption, const QString& directory,
                              const QString& filter)
{
    QString answer;
    if (answerFromHook(Kind::Open, caption, directory, filter, answer))
        return answer;
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QString FileDialogs::saveFile(QWidget* parent, const QString& caption, const QString& directory,
                              const QString& filter, const QString& defaultSuffix)
{
    QString answer;
    if (!answerFromHook(Kind::Save, caption, directory, filter, answer)) {
        QFileDialog dialog(parent, caption, directory, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            answer = dialog.selectedFiles().constFirst();
        return answer;
    }
    if (!answer.isEmpty() && !defaultSuffix.isEmpty() && QFileInfo(answer).suffix().isEmpty())
        answer += QLatin1Char('.') + defaultSuffix;
    return answer;
}

QString FileDialogs::folder(QWidget* parent, const QString& caption, const QString& directory)
{
    QString answer;
    if (answerFromHook(Kind::Folder, caption, directory, {}, answer))
        return answer;
    return QFileDialog::getExistingDirectory(parent, caption, directory);
}

void FileDialogs::installTestHook()
{
    hook() = HookState{};
    hook().installed = true;
}

void FileDialogs::removeTestHook()
{
    hook() = HookState{};
}

void FileDialogs::queueAnswer(const QString& path)
{
    hook().answers.push_back(path);
}

const std::vector<FileDialogs::Asked>& FileDialogs::asked()
{
    return hook().asked;
}
