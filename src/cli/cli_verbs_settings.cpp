// What reports, uploads and mail need, under names a user reads: `project show`
// and `project set` with friendly names (the stored field names with --raw and
// as FIELD=VALUE), and `settings` for the program-wide mail server, sender and
// proxy. A password is never taken from the command line and never printed.
#include "cli/cli_settings.h"

#include "app/data.h"
#include "app/project.h"
#include "cli/cli_home.h"
#include "cli/cli_util.h"
#include "cli/cli_verbs.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "record_store/project_table.h"
#include "record_store/tables.h"
#include "submission/indexnow_key.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace {

enum class Kind { Text, Number, Flag, Lines, Keywords, Password };

// A setting under its friendly name and where it is stored.
struct Setting {
    const char* name;
    const char* field;  // a field of the project or system row; a registry value for `registry`
    Kind kind;
    bool readOnly = false;
    bool registry = false;
};

// The project row, in the order of the project settings page; `report-recipients`
// lives in the project's rep_sett row.
const std::vector<Setting>& projectSettings()
{
    static const std::vector<Setting> list = {
        {"id", "PROJ_ID", Kind::Number, true},
        {"name", "Name", Kind::Text},
        {"site", "URL", Kind::Text},
        {"title", "Title", Kind::Text},
        {"author", "Author", Kind::Text},
        {"email", "Email", Kind::Text},
        {"junk-email", "JunkEmail", Kind::Text},
        {"description", "Desc", Kind::Text},
        {"keywords", "KeyWords", Kind::Keywords},
        {"default-category", "DEF_CAT_ID", Kind::Number},
        {"ftp-host", "FTPUrl", Kind::Text},
        {"ftp-port", "FTPPORT", Kind::Number},
        {"ftp-user", "FtpUser", Kind::Text},
        {"ftp-password", "FTPPasswd", Kind::Password},
        {"ftp-folder", "FTPPath", Kind::Text},
        {"report-recipients", "EMAILS", Kind::Lines},
        {"report-after-scheduled-run", "SENDEMAILSCHEDULER", Kind::Flag},
        {"spider-start", "SPSURL", Kind::Text},
        {"spider-levels", "SPLEVEL", Kind::Number},
        {"spider-max-links", "SPMAXLINK", Kind::Number},
        {"spider-foreign-links", "SPEXTERN", Kind::Flag},
        {"spider-use-local", "SPLocal", Kind::Flag},
        {"spider-local-file", "SPFName", Kind::Text},
        {"spider-base", "SPBUrl", Kind::Text},
        {"rank-site", "PURL", Kind::Text},
        {"rank-max-results", "PMAXREC", Kind::Number},
        {"dmoz-category", "DMOZ_PARAM", Kind::Text},
        {"dmoz-add-url", "DMOZ_ADD_URL", Kind::Text},
        {"yahoo-category", "YAHOO_PARAM", Kind::Text},
        {"indexnow-key", "INDEXNOWKEY", Kind::Text},
    };
    return list;
}

// The system row and the sender of e-mailed reports: one set for the whole home.
const std::vector<Setting>& programSettings()
{
    static const std::vector<Setting> list = {
        {"smtp-server", "SMTPSer", Kind::Text},
        {"smtp-port", "SMTPPort", Kind::Number},
        {"smtp-user", "SMTPUSER", Kind::Text},
        {"smtp-password", "SMTPPASS", Kind::Password},
        {"mail-from", "FromAddress", Kind::Text, false, true},
        {"mail-from-name", "FromName", Kind::Text, false, true},
        {"proxy", "Proxy", Kind::Text},
        {"proxy-port", "ProxyPort", Kind::Number},
        {"proxy-user", "ProxyUser", Kind::Text},
        {"proxy-password", "ProxyPassw", Kind::Password},
    };
    return list;
}

const Setting* findSetting(const std::vector<Setting>& list, const QString& name)
{
    for (const Setting& s : list)
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

QString setOrNot(const QString& stored)
{
    return stored.isEmpty() ? QStringLiteral("not set") : QStringLiteral("set");
}

// Stored multi-line text (keywords, recipients) as one comma-separated line.
QString joinedLines(const QString& stored)
{
    QStringList parts;
    for (const QString& line : stored.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            parts << line.trimmed();
    return parts.join(QStringLiteral(", "));
}

QString shown(const Setting& s, const QString& stored)
{
    switch (s.kind) {
    case Kind::Password: return setOrNot(stored);
    case Kind::Lines:
    case Kind::Keywords: return joinedLines(stored);
    case Kind::Flag: {
        const QString lower = stored.trimmed().toLower();
        return lower == QLatin1String("true") || lower == QLatin1String("1") ? QStringLiteral("true")
                                                                             : QStringLiteral("false");
    }
    case Kind::Text:
    case Kind::Number: break;
    }
    return stored;
}

CliKind jsonKind(const Setting& s)
{
    switch (s.kind) {
    case Kind::Number: return CliKind::Number;
    case Kind::Flag: return CliKind::Boolean;
    default: return CliKind::Text;
    }
}

// The stored field names that hold passwords, whatever they are called.
bool isPasswordField(const QString& field)
{
    static const QStringList names = {QStringLiteral("FTPPasswd"), QStringLiteral("Password"),
                                      QStringLiteral("SMTPPASS"), QStringLiteral("ProxyPassw")};
    for (const QString& n : names)
        if (field.compare(n, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A value checked against its kind and turned into what is stored; empty
// `error` when it fits.
QString storedValue(const Setting& s, const QString& value, QString* error)
{
    const QString text = value.trimmed();
    switch (s.kind) {
    case Kind::Number: {
        bool ok = false;
        const int n = text.toInt(&ok);
        if (!text.isEmpty() && (!ok || n < 0))
            *error = QStringLiteral("%1: '%2' is not a whole number.").arg(QLatin1String(s.name), value);
        return text;
    }
    case Kind::Flag: {
        const QString lower = text.toLower();
        if (lower == QLatin1String("true") || lower == QLatin1String("yes") || lower == QLatin1String("1"))
            return QStringLiteral("true");
        if (lower == QLatin1String("false") || lower == QLatin1String("no") || lower == QLatin1String("0"))
            return QStringLiteral("false");
        *error = QStringLiteral("%1: '%2' is not yes or no.").arg(QLatin1String(s.name), value);
        return {};
    }
    case Kind::Lines:
    case Kind::Keywords: {
        // Memo fields keep Windows line ends, as the windows write them.
        QStringList parts;
        for (const QString& part : value.split(QRegularExpression(QStringLiteral("[,;\r\n]")), Qt::SkipEmptyParts))
            if (!part.trimmed().isEmpty())
                parts << part.trimmed();
        return parts.join(QStringLiteral("\r\n"));
    }
    case Kind::Text:
    case Kind::Password: break;
    }
    if (QLatin1String(s.field) == QLatin1String("INDEXNOWKEY") && !text.isEmpty() && !IndexNowKey::IsValid(fromQ(text)))
        *error = QStringLiteral("indexnow-key: 8 to 128 of the letters a-z, A-Z, digits and '-'.");
    return value;
}

struct Change {
    const Setting* setting = nullptr;  // null: a stored field by its own name
    QString field;
    QString value;
};

// Parses NAME=VALUE words and bare password names; a password is read once,
// after every other word has been checked. False with the message written.
bool parseChanges(const QStringList& words, const std::vector<Setting>& list, bool rawFieldsAllowed,
                  TMySimpleTable* rawTable, QList<Change>* changes)
{
    const Setting* password = nullptr;
    for (const QString& word : words) {
        const qsizetype eq = word.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? word : word.left(eq);
        const Setting* s = findSetting(list, name);
        if (s && s->kind == Kind::Password) {
            if (eq >= 0) {
                CliContext::message(QStringLiteral("A password is never taken from the command line (it would stay in "
                                                   "the shell's history): give '%1' alone and type it on standard "
                                                   "input, or put it in %2.")
                                        .arg(QLatin1String(s->name), QLatin1String(kCliPasswordVariable)));
                return false;
            }
            if (password) {
                CliContext::message(QStringLiteral("One password at a time: %1 and %2 were given.")
                                        .arg(QLatin1String(password->name), QLatin1String(s->name)));
                return false;
            }
            password = s;
            continue;
        }
        if (eq <= 0) {
            CliContext::message(QStringLiteral("'%1' is not NAME=VALUE.").arg(word));
            return false;
        }
        const QString value = word.mid(eq + 1);
        if (s) {
            if (s->readOnly) {
                CliContext::message(QStringLiteral("%1 cannot be changed.").arg(QLatin1String(s->name)));
                return false;
            }
            QString error;
            const QString stored = storedValue(*s, value, &error);
            if (!error.isEmpty()) {
                CliContext::message(error);
                return false;
            }
            changes->append({s, QLatin1String(s->field), stored});
            continue;
        }
        // A stored field under its own name, as `project show --raw` lists them.
        if (!rawFieldsAllowed || !rawTable || rawTable->MetaRecord().IndexOf(fromQ(name)) < 0) {
            QStringList names;
            for (const Setting& known : list)
                if (!known.readOnly)
                    names << QLatin1String(known.name);
            CliContext::message(QStringLiteral("No setting '%1'; the settings are: %2.").arg(name, names.join(QStringLiteral(", "))));
            return false;
        }
        if (isPasswordField(name)) {
            CliContext::message(QStringLiteral("A password is never taken from the command line: give its friendly "
                                               "name alone (see: zephlon project show NAME)."));
            return false;
        }
        if (name.compare(QLatin1String("PROJ_ID"), Qt::CaseInsensitive) == 0) {
            CliContext::message(QStringLiteral("PROJ_ID cannot be changed."));
            return false;
        }
        changes->append({nullptr, name, name.compare(QLatin1String("KeyWords"), Qt::CaseInsensitive) == 0
                                             ? storedValue(*findSetting(projectSettings(), QStringLiteral("keywords")),
                                                           value, nullptr)
                                             : value});
    }
    if (password) {
        QString secret;
        if (!CliReadPassword(QLatin1String(password->name), &secret))
            return false;
        changes->append({password, QLatin1String(password->field), secret});
    }
    return true;
}

QString field(TMySimpleTable& table, const char* name)
{
    const int index = table.MetaRecord().IndexOf(name);
    return index < 0 || table.RecordCount() == 0 ? QString() : toQ(table.Fields(index)->AsString());
}

void setField(TMySimpleTable& table, const QString& name, const QString& value)
{
    table.Edit();
    table.FieldByName(fromQ(name))->SetAsString(fromQ(value));
    table.Post();
}

// The project's row of rep_sett, made when it has none; false when the table
// lacks the fields.
bool locateReportRow(const QString& projectId)
{
    TMySimpleTable& r = *Data->Rep_Sett;
    if (r.MetaRecord().IndexOf("PROJ_ID") < 0 || r.MetaRecord().IndexOf("EMAILS") < 0)
        return false;
    if (r.RecordCount() > 0 && r.Locate("PROJ_ID", fromQ(projectId)))
        return true;
    r.Append();
    r.FieldByName("PROJ_ID")->SetAsString(fromQ(projectId));
    r.Post();
    return true;
}

} // namespace

bool CliReadPassword(const QString& name, QString* out)
{
    if (qEnvironmentVariableIsSet(kCliPasswordVariable)) {
        *out = qEnvironmentVariable(kCliPasswordVariable);
        return true;
    }
#ifdef Q_OS_UNIX
    const bool terminal = isatty(STDIN_FILENO) != 0;
    termios saved{};
    if (terminal) {
        std::fprintf(stderr, "%s: ", name.toUtf8().constData());
        std::fflush(stderr);
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
#endif
    std::string line;
    const bool got = static_cast<bool>(std::getline(std::cin, line));
#ifdef Q_OS_UNIX
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
#endif
    if (!got) {
        CliContext::message(QStringLiteral("No %1 on standard input (or in %2): nothing was changed.")
                                .arg(name, QLatin1String(kCliPasswordVariable)));
        return false;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    *out = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    return true;
}

int CliProjectShow(CliContext& cli, const QString& name)
{
    CliReadOnlyHome home;
    if (!home.open() || !home.openProject(name))
        return kExitFailed;
    TProjectTable& p = home.projects();
    QList<QPair<QString, QString>> pairs;
    QList<CliKind> kinds;
    if (cli.args.flags.contains(QStringLiteral("raw"))) {
        for (int i = 0; i < p.FieldCount(); ++i) {
            const QString fieldName = toQ(p.FieldName(i));
            const QString value = toQ(p.Fields(i)->AsString());
            pairs.append({fieldName, isPasswordField(fieldName) ? setOrNot(value) : value});
        }
        pairs.append({QStringLiteral("URLs"), QString::number(p.LinksTable().RecordCount())});
        cli.fields(pairs);
        return kExitDone;
    }
    // The report recipients live in the shared rep_sett table.
    TRep_SettTable repSett;
    QString recipients;
    const QString id = field(p, "PROJ_ID");
    if (CliReadOnlyHome::readTable(repSett, Paths::db() + QStringLiteral("rep_sett.pdb")) &&
        repSett.MetaRecord().IndexOf("PROJ_ID") >= 0 && repSett.RecordCount() > 0 &&
        repSett.Locate("PROJ_ID", fromQ(id)))
        recipients = field(repSett, "EMAILS");
    for (const Setting& s : projectSettings()) {
        const QString stored = QLatin1String(s.field) == QLatin1String("EMAILS") ? recipients : field(p, s.field);
        pairs.append({QLatin1String(s.name), shown(s, stored)});
        kinds << jsonKind(s);
    }
    // Where the site proves the IndexNow key is its own.
    const std::string key = fromQ(field(p, IndexNowKey::kField));
    if (!key.empty()) {
        pairs.append({QStringLiteral("indexnow-key-file"),
                      QStringLiteral("%1 holding only the key, at %2")
                          .arg(toQ(IndexNowKey::FileName(key)), toQ(IndexNowKey::FileUrl(fromQ(field(p, "URL")), key)))});
    } else {
        pairs.append({QStringLiteral("indexnow-key-file"), QStringLiteral("none yet: the first IndexNow submission makes the key")});
    }
    kinds << CliKind::Text;
    pairs.append({QStringLiteral("urls"), QString::number(p.LinksTable().RecordCount())});
    kinds << CliKind::Number;
    cli.fields(pairs, kinds);
    return kExitDone;
}

int CliProjectSet(CliContext& cli, const QString& name)
{
    const QStringList words = cli.args.positional.mid(2);
    if (words.isEmpty())
        return CliContext::fail(QStringLiteral("project set needs NAME=VALUE (see: zephlon project show %1).").arg(name),
                                kExitUsage);
    CliWritableHome home;
    if (!home.open() || !home.openProject(name))
        return kExitFailed;
    TProjectTable& p = *Data->Project;
    QList<Change> changes;
    if (!parseChanges(words, projectSettings(), true, &p, &changes))
        return kExitUsage;
    for (const Change& c : changes)
        if (c.field.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 &&
            c.value.trimmed().compare(CurrentProjectName(), Qt::CaseInsensitive) != 0)
            if (const QString refusal = CliProjectNameRefusal(c.value); !refusal.isEmpty())
                return CliContext::fail(refusal, kExitUsage);
    const QString id = QString::number(CurrentProjectId());
    for (const Change& c : changes) {
        if (c.field.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) {
            // The folder moves with the name; the project functions do both.
            if (RenameProject(id, c.value) != QLatin1String("1"))
                return kExitFailed;
        } else if (c.field == QLatin1String("EMAILS")) {
            if (!locateReportRow(id))
                return CliContext::fail(QStringLiteral("%1rep_sett.pdb has no report recipients field.").arg(Paths::db()));
            setField(*Data->Rep_Sett, c.field, c.value);
        } else {
            setField(p, c.field, c.value);
        }
    }
    return home.saveProject() ? kExitDone : kExitFailed;
}

int CliSettings(CliContext& cli)
{
    const QString action = cli.args.positional.value(0);
    if (!action.isEmpty() && action != QLatin1String("set"))
        return CliContext::fail(QStringLiteral("settings takes set, not '%1'.").arg(action), kExitUsage);
    if (action.isEmpty() && cli.args.positional.size() > 1)
        return CliContext::fail(QStringLiteral("settings: unexpected argument '%1'.").arg(cli.args.positional[1]),
                                kExitUsage);
    if (action.isEmpty()) {
        TSystemTable system;
        if (!CliReadOnlyHome::readTable(system, Paths::db() + QStringLiteral("system.pdb")))
            return CliContext::fail(QStringLiteral("Cannot read %1system.pdb.").arg(Paths::db()));
        if (system.RecordCount() > 0)
            system.First();
        QList<QPair<QString, QString>> pairs;
        QList<CliKind> kinds;
        for (const Setting& s : programSettings()) {
            const QString stored = s.registry ? Registry::value(QLatin1String(s.field)) : field(system, s.field);
            pairs.append({QLatin1String(s.name), shown(s, stored)});
            kinds << jsonKind(s);
        }
        cli.fields(pairs, kinds);
        return kExitDone;
    }
    const QStringList words = cli.args.positional.mid(1);
    if (words.isEmpty())
        return CliContext::fail(QStringLiteral("settings set needs NAME=VALUE (see: zephlon settings)."), kExitUsage);
    CliWritableHome home;
    if (!home.open())
        return kExitFailed;
    QList<Change> changes;
    if (!parseChanges(words, programSettings(), false, nullptr, &changes))
        return kExitUsage;
    TSystemTable& system = *Data->System;
    if (system.RecordCount() == 0)
        return CliContext::fail(QStringLiteral("%1system.pdb has no settings row.").arg(Paths::db()));
    system.First();
    for (const Change& c : changes) {
        if (c.setting->registry) {
            Registry::setValue(c.field, c.value);
            continue;
        }
        if (system.MetaRecord().IndexOf(fromQ(c.field)) < 0)
            return CliContext::fail(QStringLiteral("%1system.pdb has no field %2.").arg(Paths::db(), c.field));
        setField(system, c.field, c.value);
    }
    Registry::sync();
    return kExitDone;  // the system row is saved with the data module
}
