// zephlon ftp ls|mkdir|rmdir: the project's web server folders.
#include "cli/cli_home.h"
#include "cli/cli_verbs.h"
#include "cli/cli_verbs_ftp_transfer.h"
#include "platform/core/ftp_listing.h"
#include "platform/ftp.h"
#include "platform/text.h"
#include "record_store/my_field.h"
#include "record_store/project_table.h"

namespace {

// Listing names come from the server: control characters never reach the terminal.
QString printable(const std::string& name)
{
    QString text = toQ(name);
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('?');
    return text;
}

} // namespace

int CliFtp(CliContext& cli)
{
    const QStringList& words = cli.args.positional;
    const QString action = words.value(0);
    if (action == QStringLiteral("put") || action == QStringLiteral("get"))
        return CliFtpTransfer(cli);
    if (action != QStringLiteral("ls") && action != QStringLiteral("mkdir") && action != QStringLiteral("rmdir"))
        return CliContext::fail(QStringLiteral("ftp: unknown action '%1' (ls, mkdir, rmdir, put or get).").arg(action), kExitUsage);
    if (words.size() < 2 || (action != QStringLiteral("ls") && words.size() < 3) || words.size() > 3)
        return CliContext::fail(QStringLiteral("ftp %1: give PROJECT-or-URL%2.")
                                    .arg(action, action == QStringLiteral("ls") ? QStringLiteral(" [FOLDER]")
                                                                                 : QStringLiteral(" FOLDER")),
                                kExitUsage);
    CliFtpTarget target;
    if (!CliResolveFtpTarget(cli, words[1], words.value(2), &target))
        return kExitFailed;
    Ftp ftp(target.settings);
    if (Ftp::Result r = ftp.login(); !r.ok())
        return CliContext::fail(CliFtpFailure(QStringLiteral("ftp"), r));
    const QString folder = target.remotePath;
    Ftp::Result r;
    if (action == QStringLiteral("ls")) {
        std::string listing;
        r = ftp.list(fromQ(folder), &listing);
        if (r.ok()) {
            QList<QStringList> rows;
            for (const FtpListEntry& e : ParseFtpListing(listing))
                rows << QStringList{e.isDir ? QStringLiteral("dir") : e.isLink ? QStringLiteral("link") : QStringLiteral("file"),
                                    printable(e.name)};
            cli.table({QStringLiteral("Type"), QStringLiteral("Name")}, rows);
        }
    } else if (action == QStringLiteral("mkdir")) {
        r = ftp.makeDir(fromQ(folder));
    } else {
        r = ftp.removeDir(fromQ(folder));
    }
    ftp.quit();
    if (!r.ok())
        return CliContext::fail(CliFtpFailure(QStringLiteral("ftp %1 %2").arg(action, folder), r));
    return kExitDone;
}
