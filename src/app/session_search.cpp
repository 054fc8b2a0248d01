#include "app/session_search.h"

#include "app/session_file.h"
#include "platform/text.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

void SessionSearch::start(const QString& root)
{
    m_folders.clear();
    m_found.clear();
    m_current.clear();
    if (QFileInfo(root).isDir())
        m_folders.push_back(QDir::cleanPath(root));
}

bool SessionSearch::step()
{
    if (m_folders.empty())
        return false;
    m_current = m_folders.back();
    m_folders.pop_back();
    const QDir dir(m_current);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    std::vector<QString> below;
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink())
            continue;
        if (entry.isDir())
            below.push_back(entry.filePath());
        else if (entry.isFile() && SessionFile::IsSessionFileName(fromQ(entry.fileName())))
            m_found << entry.filePath();
    }
    // Pushed in reverse, so the first folder by name is searched next.
    std::reverse(below.begin(), below.end());
    for (QString& folder : below)
        m_folders.push_back(std::move(folder));
    return true;
}

QStringList SessionSearch::findAll(const QString& root, const std::function<bool()>& stopRequested)
{
    SessionSearch search;
    search.start(root);
    while (search.step()) {
        if (stopRequested && stopRequested())
            break;
    }
    return search.found();
}
