// The verb that imports an older version's saved sessions.
#include "app/data.h"
#include "app/project.h"
#include "app/session_file.h"
#include "app/session_import.h"
#include "app/session_search.h"
#include "cli/cli_home.h"
#include "cli/cli_verbs.h"
#include "platform/text.h"
#include "record_store/project_table.h"
#include "record_store/tables.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool hasCategory(TMySimpleTable* defCat, const std::string& name)
{
    const int field = defCat ? defCat->MetaRecord().IndexOf("NAME") : -1;
    for (int i = 0; field >= 0 && i < defCat->RecordCount(); ++i)
        if (defCat->Records(i)->Fields(field)->AsString() == name)
            return true;
    return false;
}

QStringList tableNames(TMySimpleTable& projects)
{
    QStringList names;
    const int field = projects.MetaRecord().IndexOf("Name");
    for (int i = 0; field >= 0 && i < projects.RecordCount(); ++i)
        names << toQ(projects.Records(i)->Fields(field)->AsString());
    return names;
}

} // namespace

int CliImport(CliContext& cli)
{
    const QString target = cli.args.positional[0];
    const bool dryRun = cli.args.flags.contains(QStringLiteral("dry-run"));
    const QFileInfo info(target);
    if (!info.exists())
        return CliContext::fail(QStringLiteral("import: '%1' does not exist.").arg(target));

    QStringList sessions;
    if (info.isDir()) {
        sessions = SessionSearch::findAll(target, [] { return CliContext::interrupted().load(); });
        if (CliContext::interrupted().load())
            return kExitInterrupted;
        if (sessions.isEmpty())
            return CliContext::fail(QStringLiteral("import: no session.zro in '%1' or below it.").arg(target));
    } else if (!SessionFile::IsSessionFileName(fromQ(info.fileName()))) {
        return CliContext::fail(QStringLiteral("import: '%1' is no session file: only session.zro can be imported.")
                                    .arg(target),
                                kExitUsage);
    } else if (!info.isFile()) {
        // A FIFO or a device under that name would block the read for ever.
        return CliContext::fail(QStringLiteral("import: '%1' is not a regular file.").arg(target));
    } else {
        sessions << target;
    }

    // A dry run reads private copies of the tables and writes nothing.
    CliReadOnlyHome readHome;
    CliWritableHome writeHome;
    QStringList used;
    if (dryRun) {
        if (!readHome.open())
            return kExitFailed;
        used = tableNames(readHome.projects());
    } else {
        if (!writeHome.open())
            return kExitFailed;
        if (Data->Project->RecordCount() == 0)
            NewDefaultProject();
        used = SessionImport::projectNames();
    }

    QList<QStringList> rows;
    int imported = 0;
    for (const QString& path : sessions) {
        const QString shown = QDir::toNativeSeparators(path);
        SessionImport session;
        if (!session.load(path)) {
            rows << QStringList{shown, QString(), QStringLiteral("Error. Invalid project format.")};
            continue;
        }
        for (const QString& name : session.names()) {
            if (CliContext::interrupted().load())
                break;
            const SessionImport::Entry entry = session.check(name, used);
            QString result;
            if (entry.status != SessionImport::Status::Ready) {
                result = SessionImport::messageFor(entry.status, entry.name);
            } else if (dryRun) {
                result = QStringLiteral("would be imported");
                if (!hasCategory(readHome.shared("def_cat.pdb"), entry.project.category))
                    result += QStringLiteral(" (no category named '%1': the first category would be given)")
                                  .arg(toQ(entry.project.category));
                used << entry.name;
            } else {
                // No question from a terminal: an unknown category becomes the first one, as "No" would.
                const int id = session.importProject(name, used, {}, false);
                result = id < 0 ? QStringLiteral("not imported") : QStringLiteral("imported as project %1").arg(id);
                if (id >= 0 && !session.lastCategoryMatched())
                    result += QStringLiteral(" (no category named '%1': the first category was given)")
                                  .arg(toQ(entry.project.category));
                imported += id < 0 ? 0 : 1;
            }
            rows << QStringList{shown, entry.name, result};
        }
    }
    cli.table({QStringLiteral("Session"), QStringLiteral("Project"), QStringLiteral("Result")}, rows);
    if (imported > 0 && !SessionImport::saveProjectTable())
        return CliContext::fail(QStringLiteral("import: the project table could not be written."));
    return CliContext::interrupted().load() ? kExitInterrupted : kExitDone;
}
