#include "ftp/key_file_upload.h"

#include "ftp/project_ftp.h"

#include "record_store/my_field.h"
#include "record_store/my_simple_table.h"

#include "platform/text.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>


namespace KeyFileUpload {

Ftp::Settings ProjectSettings(TMySimpleTable& project, std::string* folder)
{
    Ftp::Settings s = ProjectFtp::Settings(project, folder);
    s.timeoutSeconds = 60;
    return s;
}

Ftp::Result Upload(const Ftp::Settings& settings, const std::string& folder, const std::string& name,
                   const std::string& content)
{
    if (settings.host.empty())
        return {Ftp::Failure::Connect, 0, fromQ(QCoreApplication::translate("KeyFileUpload", "The project has no FTP host."))};
    // The file is written in a private folder of this run only.
    QTemporaryDir dir;
    if (!dir.isValid())
        return {Ftp::Failure::Other, 0, fromQ(QCoreApplication::translate("KeyFileUpload", "No temporary folder."))};
    const QString local = dir.filePath(QStringLiteral("key.txt"));
    QFile file(local);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(content.data(), static_cast<qint64>(content.size())) != static_cast<qint64>(content.size()))
        return {Ftp::Failure::Other, 0, fromQ(QCoreApplication::translate("KeyFileUpload", "The key file could not be written."))};
    file.close();
    Ftp ftp(settings);
    Ftp::Result r = ftp.login();
    if (r.ok())
        r = ftp.put(local.toStdString(), folder, name);
    ftp.quit();
    return r;
}

} // namespace KeyFileUpload
