#include "platform/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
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
