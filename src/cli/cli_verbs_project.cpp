// Verbs on projects and their URL lists.
#include "app/data.h"
#include "cli/cli_util.h"
#include "app/project.h"
#include "cli/cli_home.h"
#include "cli/cli_settings.h"
#include "cli/cli_verbs.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "record_store/project_table.h"
#include "record_store/tables.h"
#include "spider/spider_project.h"
#include "submission/indexnow_key.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

namespace {

constexpr int kNewProjectMaxLinks = 100;
constexpr int kNewProjectLevels = 5;

// A stored day count as the program shows it; other texts as they are.
QString dateText(const QString& stored)
{
    bool ok = false;
    const double days = stored.trimmed().toDouble(&ok);
    return ok && days > 0 ? Clock::toText(days) : stored;
}

// Memo fields keep Windows line ends, as the windows write them.
QString keywordLines(const QString& list)
{
    QStringList words;
    for (const QString& w : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!w.trimmed().isEmpty())
            words << w.trimmed();
    return words.join(QStringLiteral("\r\n"));
}

int projectNew(CliContext& cli, const QString& name)
{
    if (cli.args.positional.size() > 2)
        return CliContext::fail(QStringLiteral("project new: unexpected argument '%1'.").arg(cli.args.positional[2]),
                                kExitUsage);
    const QString url = cli.args.value(QStringLiteral("url")).trimmed();
    if (url.isEmpty())
        return CliContext::fail(QStringLiteral("project new needs --url URL (the site's address)."), kExitUsage);
    if (!CliIsWebAddress(url))
        return CliContext::fail(QStringLiteral("--url: '%1' is not an http:// or https:// address.").arg(url), kExitUsage);
    CliWritableHome home;
    if (!home.open())
        return kExitFailed;
    // A home the window has never opened has no scratch project yet; the name
    // check counts an empty table as taken, so make it as the window would.
    if (Data->Project->RecordCount() == 0)
        NewDefaultProject();
    if (const QString refusal = CliProjectNameRefusal(name); !refusal.isEmpty())
        return CliContext::fail(refusal, kExitUsage);
    QString description = cli.args.value(QStringLiteral("description"));
    description.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QString id = CreateProject(name, description, 0);
    if (id == QLatin1String("-1") || OpenProject(id) != QLatin1String("1"))
        return CliContext::fail(QStringLiteral("Project '%1' was not created.").arg(name.trimmed()));
    TProjectTable& p = *Data->Project;
    p.Edit();
    p.FieldByName("URL")->SetAsString(fromQ(url));
    p.FieldByName("SPSURL")->SetAsString(fromQ(url));
    // A crawl from the command line needs limits; the spider page's user sets his own.
    p.FieldByName("SPMAXLINK")->SetAsInteger(kNewProjectMaxLinks);
    p.FieldByName("SPLEVEL")->SetAsInteger(kNewProjectLevels);
    if (cli.args.has(QStringLiteral("title")))
        p.FieldByName("Title")->SetAsString(fromQ(cli.args.value(QStringLiteral("title"))));
    if (cli.args.has(QStringLiteral("keywords")))
        p.FieldByName("KeyWords")->SetAsString(fromQ(keywordLines(cli.args.value(QStringLiteral("keywords")))));
    if (cli.args.has(QStringLiteral("email")))
        p.FieldByName("Email")->SetAsString(fromQ(cli.args.value(QStringLiteral("email"))));
    p.Post();
    // Made now, so `project show` can name the key file to put on the site before the first run.
    IndexNowKey::Ensure(p);
    if (!home.saveProject())
        return kExitFailed;
    cli.fields({{QStringLiteral("id"), id}, {QStringLiteral("name"), name.trimmed()}, {QStringLiteral("url"), url}},
               {CliKind::Number});
    return kExitDone;
}

int projectDelete(CliContext& cli, const QString& name)
{
    CliWritableHome home;
    if (!home.open())
        return kExitFailed;
    const QString id = CliWritableHome::projectIdByName(name);
    if (id.isEmpty())
        return CliContext::fail(CliNoProject(name));
    if (!cli.confirmLoss(QStringLiteral("Delete project '") + name.trimmed() + QStringLiteral("' ?")))
        return kExitFailed;
    DeleteProject(id);
    if (!Data->Project->SaveToFile(fromQ(Paths::db() + QStringLiteral("project.pdb"))))
        return CliContext::fail(QStringLiteral("Cannot save %1project.pdb.").arg(Paths::db()));
    CliContext::message(QStringLiteral("Project '%1' deleted.").arg(name.trimmed()));
    return kExitDone;
}

} // namespace

// The refusal of a project name, in the words of the "New Project" dialog.
QString CliProjectNameRefusal(const QString& name)
{
    switch (CheckProjectName(name)) {
    case ProjectNameCheck::Ok: return {};
    case ProjectNameCheck::Default: return QStringLiteral("Project name 'default' not allowed.");
    case ProjectNameCheck::Taken: return QStringLiteral("Project with name '") + name.trimmed() + QStringLiteral("' aready exist.");
    case ProjectNameCheck::Empty:
    case ProjectNameCheck::Unsafe: break;
    }
    return QStringLiteral("Incorect project name.");
}

bool CliIsWebAddress(const QString& text)
{
    const QString lower = text.trimmed().toLower();
    return (lower.startsWith(QLatin1String("http://")) && lower.size() > 7) ||
           (lower.startsWith(QLatin1String("https://")) && lower.size() > 8);
}

bool CliNumber(const CliContext& cli, const QString& option, int low, int high, int* out)
{
    bool ok = false;
    const int value = cli.args.value(option).trimmed().toInt(&ok);
    if (!ok || value < low || value > high) {
        CliContext::message(QStringLiteral("--%1: '%2' is not a whole number from %3 to %4.")
                                .arg(option, cli.args.value(option))
                                .arg(low)
                                .arg(high));
        return false;
    }
    *out = value;
    return true;
}

int CliProjects(CliContext& cli)
{
    CliReadOnlyHome home;
    if (!home.open())
        return kExitFailed;
    TProjectTable& projects = home.projects();
    QList<QStringList> rows;
    int withoutId = 0;
    for (int i = 0; i < projects.RecordCount(); ++i) {
        const QString id = cell(projects, i, "PROJ_ID");
        if (id == QLatin1String("0"))
            continue;  // the window's scratch project
        bool numbered = false;
        id.toInt(&numbered);
        if (!numbered) {
            // Not a project at all: counted, so a table of empty rows costs no listing.
            ++withoutId;
            continue;
        }
        const QString name = cell(projects, i, "Name");
        if (!IsSafeProjectName(name.trimmed())) {
            // Its name cannot name a folder: shown, never opened.
            rows << QStringList{id, name, cell(projects, i, "URL"), QStringLiteral("damaged"), QString()};
            continue;
        }
        // The URL count and the last run from the links file alone: the newest
        // LASTURLSUBMIT is the last result of the last run.
        int urls = 0;
        double last = 0;
        TLinksTable links;
        const QString file = ProjectDirectory(name) + QStringLiteral("links.pdb");
        if (CliReadOnlyHome::readTable(links, file)) {
            urls = links.RecordCount();
            const int stamp = links.MetaRecord().IndexOf("LASTURLSUBMIT");
            // Through the cursor: no record object per row.
            for (int r = 0; stamp >= 0 && r < urls; ++r) {
                links.MoveTo(r);
                bool ok = false;
                const double d = toQ(links.Fields(stamp)->AsString()).toDouble(&ok);
                if (ok && d > last)
                    last = d;
            }
        }
        rows << QStringList{id, name, cell(projects, i, "URL"), QString::number(urls),
                            last > 0 ? Clock::toText(last) : QStringLiteral("never")};
    }
    if (withoutId > 0)
        CliContext::message(QStringLiteral("%1project.pdb holds %2 damaged rows without a project number.")
                                .arg(Paths::db())
                                .arg(withoutId));
    cli.table({QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Site"), QStringLiteral("URLs"),
               QStringLiteral("Last run")},
              rows);
    return kExitDone;
}

int CliProject(CliContext& cli)
{
    const QString action = cli.args.positional[0];
    const QString name = cli.args.positional[1];
    const bool isNew = action == QLatin1String("new");
    const QSet<QString> engineOptions = {QStringLiteral("assign"), QStringLiteral("classes")};
    for (auto it = cli.args.values.cbegin(); it != cli.args.values.cend(); ++it)
        if (isNew == engineOptions.contains(it.key()) || (!isNew && action != QLatin1String("engines")))
            return CliContext::fail(QStringLiteral("project %1 takes no --%2.").arg(action, it.key()), kExitUsage);
    if (isNew)
        return projectNew(cli, name);
    if (action == QLatin1String("set"))
        return CliProjectSet(cli, name);
    if (cli.args.positional.size() > 2)
        return CliContext::fail(QStringLiteral("project %1: unexpected argument '%2'.").arg(action, cli.args.positional[2]),
                                kExitUsage);
    if (action == QLatin1String("show"))
        return CliProjectShow(cli, name);
    if (action == QLatin1String("engines"))
        return CliProjectEngines(cli, name);
    if (action == QLatin1String("delete"))
        return projectDelete(cli, name);
    return CliContext::fail(QStringLiteral("project: unknown action '%1' (new, show, set, engines, delete).").arg(action),
                            kExitUsage);
}

int CliUrls(CliContext& cli)
{
    const QString name = cli.args.positional[0];
    const QString action = cli.args.positional.value(1);
    const QStringList given = cli.args.positional.mid(2);
    if (action.isEmpty() && cli.args.flags.contains(QStringLiteral("all")))
        return CliContext::fail(QStringLiteral("--all goes with urls select or unselect."), kExitUsage);
    if (action.isEmpty()) {
        CliReadOnlyHome home;
        if (!home.open() || !home.openProject(name))
            return kExitFailed;
        TLinksTable& links = home.projects().LinksTable();
        cli.table({QStringLiteral("ID"), QStringLiteral("URL"), QStringLiteral("Selected"), QStringLiteral("Last submit")},
                  links.RecordCount(), [&links](qsizetype i) {
                      const int r = static_cast<int>(i);
                      return QStringList{cell(links, r, "Link_ID"), cell(links, r, "Url"), cell(links, r, "Selected"),
                                         dateText(cell(links, r, "LASTURLSUBMIT"))};
                  });
        return kExitDone;
    }
    if (action == QLatin1String("select") || action == QLatin1String("unselect"))
        return CliUrlsSelect(cli, name, action == QLatin1String("select"), given);
    if (cli.args.flags.contains(QStringLiteral("all")))
        return CliContext::fail(QStringLiteral("--all goes with urls select or unselect."), kExitUsage);
    if (action != QLatin1String("add") && action != QLatin1String("delete") && action != QLatin1String("clear"))
        return CliContext::fail(
            QStringLiteral("urls: unknown action '%1' (add, delete, clear, select, unselect).").arg(action), kExitUsage);
    if (action == QLatin1String("clear") && !given.isEmpty())
        return CliContext::fail(QStringLiteral("urls clear takes no URL."), kExitUsage);
    if (action != QLatin1String("clear") && given.isEmpty())
        return CliContext::fail(QStringLiteral("urls %1 needs at least one URL.").arg(action), kExitUsage);

    CliWritableHome home;
    if (!home.open() || !home.openProject(name))
        return kExitFailed;
    TMySimpleTable& links = *Data->Links;
    QHash<QString, int> idOf;
    for (int i = 0; i < links.RecordCount(); ++i)
        idOf.insert(cell(links, i, "Url"), cell(links, i, "Link_ID").toInt());
    if (action == QLatin1String("clear")) {
        CliContext::message(QStringLiteral("%1 URL(s) deleted with their submission results.").arg(links.RecordCount()));
        DeleteAllProjectLinks(Data->Links, Data->Lnk_Stat);
    } else if (action == QLatin1String("add")) {
        for (const QString& url : given) {
            const QString text = url.trimmed();
            if (text.isEmpty() || idOf.contains(text))
                continue;  // as the spider page: an address is listed once
            idOf.insert(text, AppendProjectLink(links, text));
            cli.streamRow({QStringLiteral("ID"), QStringLiteral("URL")}, {QString::number(idOf.value(text)), text});
        }
    } else {
        QSet<int> ids;
        for (const QString& url : given) {
            if (!idOf.contains(url.trimmed()))
                return CliContext::fail(QStringLiteral("Project '%1' has no URL '%2'.").arg(name, url));
            ids.insert(idOf.value(url.trimmed()));
        }
        DeleteProjectLinks(Data->Links, Data->Lnk_Stat, ids);
    }
    return home.saveProject() ? kExitDone : kExitFailed;
}
