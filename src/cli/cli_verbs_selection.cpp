// What a submission run takes from the project, chosen without the window:
// the checked URLs (`urls PROJECT select|unselect`) and the checked classes
// and engines (`project engines PROJECT`), stored where the submission page
// stores them (the links' Selected flag, cassign and eassign).
#include "app/assignment.h"
#include "app/data.h"
#include "cli/cli_home.h"
#include "cli/cli_util.h"
#include "cli/cli_verbs.h"
#include "platform/text.h"
#include "record_store/project_table.h"
#include "record_store/tables.h"

#include <QHash>
#include <QSet>

namespace {

// The engine table's classes: CLASS_ID -> NAME, in table order.
QList<QPair<QString, QString>> classList()
{
    QList<QPair<QString, QString>> out;
    for (int i = 0; i < Data->Class->RecordCount(); ++i)
        out.append({cell(*Data->Class, i, "CLASS_ID"), cell(*Data->Class, i, "NAME")});
    return out;
}

QSet<QString> assigned(TMySimpleTable& table, const char* field)
{
    QSet<QString> ids;
    for (int i = 0; i < table.RecordCount(); ++i)
        ids.insert(cell(table, i, field));
    return ids;
}

// Makes the one-field table hold exactly `ids`, keeping the rows it already
// has; new rows in the order of `order` (the class or engine table's order).
void assignExactly(TMySimpleTable& table, const char* field, const QSet<QString>& ids, const QStringList& order)
{
    for (const QString& id : assigned(table, field))
        if (!ids.contains(id))
            SetAssigned(table, field, fromQ(id), false);
    for (const QString& id : order)
        if (ids.contains(id))
            SetAssigned(table, field, fromQ(id), true);
    // An engine's class missing from the class table still counts as checked.
    QStringList rest;
    for (const QString& id : ids)
        if (!order.contains(id))
            rest << id;
    rest.sort();
    for (const QString& id : rest)
        SetAssigned(table, field, fromQ(id), true);
}

// The selection as the submission page lists it: every class, then the
// engines of the checked classes.
void showSelection(const CliContext& cli)
{
    const QSet<QString> classes = assigned(*Data->CAssign, "CLASS_ID");
    const QSet<QString> engines = assigned(*Data->EAssign, "ENGINE_ID");
    QHash<QString, QString> className;
    QList<QStringList> rows;
    for (const auto& [id, name] : classList()) {
        className.insert(id, name);
        rows << QStringList{QStringLiteral("class"), id, name,
                            classes.contains(id) ? QStringLiteral("true") : QStringLiteral("false")};
    }
    for (int i = 0; i < Data->Engine->RecordCount(); ++i) {
        const QString classId = cell(*Data->Engine, i, "CLASS_ID");
        if (!classes.contains(classId))
            continue;
        const QString id = cell(*Data->Engine, i, "ENGINE_ID");
        rows << QStringList{QStringLiteral("engine"), id, className.value(classId, classId),
                            engines.contains(id) ? QStringLiteral("true") : QStringLiteral("false")};
    }
    cli.table({QStringLiteral("Type"), QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Assigned")}, rows,
              {CliKind::Text, CliKind::Text, CliKind::Text, CliKind::Boolean});
}

} // namespace

int CliUrlsSelect(CliContext& cli, const QString& name, bool select, const QStringList& given)
{
    const bool all = cli.args.flags.contains(QStringLiteral("all"));
    if (all == !given.isEmpty())
        return CliContext::fail(QStringLiteral("urls %1 takes the URLs to %1, or --all.")
                                    .arg(select ? QStringLiteral("select") : QStringLiteral("unselect")),
                                kExitUsage);
    CliWritableHome home;
    if (!home.open() || !home.openProject(name))
        return kExitFailed;
    TMySimpleTable& links = *Data->Links;
    const int urlField = links.MetaRecord().IndexOf("Url");
    QHash<QString, int> rowOf;
    for (int i = 0; i < links.RecordCount(); ++i)
        rowOf.insert(toQ(links.Records(i)->Fields(urlField)->AsString()).trimmed(), i);
    // Every URL is checked before anything changes.
    QList<int> rows;
    if (all) {
        for (int i = 0; i < links.RecordCount(); ++i)
            rows << i;
    } else {
        for (const QString& url : given) {
            if (!rowOf.contains(url.trimmed()))
                return CliContext::fail(QStringLiteral("Project '%1' has no URL '%2' (see: zephlon urls %3).")
                                            .arg(name, url, name));
            rows << rowOf.value(url.trimmed());
        }
    }
    for (const int row : rows) {
        links.MoveTo(row);
        links.Edit();
        links.FieldByName("Selected")->SetAsBoolean(select);
        links.Post();
    }
    int selected = 0;
    for (int i = 0; i < links.RecordCount(); ++i)
        selected += links.Records(i)->FieldByName("Selected")->AsBoolean() ? 1 : 0;
    if (!home.saveProject())
        return kExitFailed;
    CliContext::message(QStringLiteral("%1 of %2 URL(s) selected.").arg(selected).arg(links.RecordCount()));
    return kExitDone;
}

int CliProjectEngines(CliContext& cli, const QString& name)
{
    CliWritableHome home;
    if (!home.open() || !home.openProject(name))
        return kExitFailed;
    const bool setClasses = cli.args.values.contains(QStringLiteral("classes"));
    const bool setEngines = cli.args.values.contains(QStringLiteral("assign"));
    if (!setClasses && !setEngines) {
        showSelection(cli);
        return kExitDone;
    }
    // Names are checked before anything changes; classes by name or id, case ignored.
    QSet<QString> classes = assigned(*Data->CAssign, "CLASS_ID");
    if (setClasses) {
        classes.clear();
        for (const QString& wanted : listOption(cli, "classes")) {
            QString found;
            for (const auto& [id, className] : classList())
                if (className.trimmed().compare(wanted, Qt::CaseInsensitive) == 0 ||
                    id.compare(wanted, Qt::CaseInsensitive) == 0)
                    found = id;
            if (found.isEmpty() && wanted.compare(QLatin1String("none"), Qt::CaseInsensitive) != 0) {
                QStringList names;
                for (const auto& pair : classList())
                    names << pair.second;
                return CliContext::fail(
                    QStringLiteral("No engine class '%1'; the classes are: %2.").arg(wanted, names.join(QStringLiteral(", "))),
                    kExitUsage);
            }
            if (!found.isEmpty())
                classes.insert(found);
        }
    }
    QHash<QString, QString> classOfEngine;
    QStringList engineOrder, classOrder;
    for (int i = 0; i < Data->Engine->RecordCount(); ++i) {
        engineOrder << cell(*Data->Engine, i, "ENGINE_ID");
        classOfEngine.insert(engineOrder.back(), cell(*Data->Engine, i, "CLASS_ID"));
    }
    for (const auto& pair : classList())
        classOrder << pair.first;
    QSet<QString> engines = assigned(*Data->EAssign, "ENGINE_ID");
    if (setEngines) {
        engines.clear();
        const QStringList wanted = listOption(cli, "assign");
        const bool everyEngine = wanted.size() == 1 && wanted[0].compare(QLatin1String("all"), Qt::CaseInsensitive) == 0;
        const bool noEngine = wanted.size() == 1 && wanted[0].compare(QLatin1String("none"), Qt::CaseInsensitive) == 0;
        if (everyEngine) {
            for (auto it = classOfEngine.cbegin(); it != classOfEngine.cend(); ++it)
                if (classes.contains(it.value()))
                    engines.insert(it.key());
        } else if (!noEngine) {
            for (const QString& id : wanted) {
                if (!classOfEngine.contains(id))
                    return CliContext::fail(QStringLiteral("No engine '%1' (see: zephlon engines).").arg(id), kExitUsage);
                engines.insert(id);
                // The page lists, and a run takes, only engines of checked classes.
                classes.insert(classOfEngine.value(id));
            }
        }
    }
    // An engine whose class is no longer checked leaves the selection, as on the page.
    for (const QString& id : QSet<QString>(engines))
        if (!classes.contains(classOfEngine.value(id)))
            engines.remove(id);
    assignExactly(*Data->CAssign, "CLASS_ID", classes, classOrder);
    assignExactly(*Data->EAssign, "ENGINE_ID", engines, engineOrder);
    if (!home.saveProject())
        return kExitFailed;
    CliContext::message(QStringLiteral("%1 class(es) and %2 engine(s) assigned to project '%3'.")
                            .arg(classes.size())
                            .arg(engines.size())
                            .arg(name.trimmed()));
    return kExitDone;
}
