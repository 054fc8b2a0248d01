/*
 * Drives NetworkManager's nmcli command to list, dial and hang up dial-up connections behind the
 * DialUp interface. Profiles come from nmcli's terse output, split by splitTerse, and count as
 * dial-up when their type is gsm, cdma or pppoe, or when they are Bluetooth DUN profiles. Dialling
 * runs "connection up" either blocking or as a QProcess held in m_dialProcess. Both paths end in
 * finishDial, which turns the exit code into the DialUp signals. stopDialProcess must run before a
 * new dial or a hang-up so that an old process cannot report for the new one.
 */
#include "platform/nm_dial_up.h"

#include <QProcess>
#include <QStandardPaths>

namespace {
// Listing and hanging up are quick; a stuck nmcli must not hang the program.
constexpr int kCommandTimeoutMs = 15000;
// nmcli waits up to 90 s for a connection to come up by itself.
constexpr int kDialTimeoutMs = 120000;

// Trims the whole text and keeps what precedes the first newline, e.g. "  Error: x\nHint\n" gives
// "Error: x".
QString firstLineOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    const qsizetype end = trimmed.indexOf(QLatin1Char('\n'));
    return end < 0 ? trimmed : trimmed.left(end).trimmed();
}
}

// An empty program name means nmcli is looked up on the PATH.
NmDialUp::NmDialUp(const QString& program, QObject* parent)
    : DialUp(parent), m_program(program.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("nmcli")) : program)
{
}

NmDialUp::~NmDialUp()
{
    stopDialProcess();
}

// Fields are separated by ':' and a backslash takes the next character literally, e.g.
// "My\:Net:gsm" gives ["My:Net", "gsm"]. A backslash at the very end is kept as is. The last field
// is always appended, so "a:" gives ["a", ""].
QStringList NmDialUp::splitTerse(const QString& line)
{
    QStringList fields;
    QString field;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            field += line.at(++i);
        } else if (c == QLatin1Char(':')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

// Any state other than these three, including an empty one, maps to 0.
int NmDialUp::stateNumber(const QString& state)
{
    if (state == QLatin1String("activating"))
        return 1;
    if (state == QLatin1String("activated"))
        return 2;
    if (state == QLatin1String("deactivating"))
        return 3;
    return 0;
}

// Each phase is bounded by kCommandTimeoutMs, and a process that overruns is killed and given a
// second to end. Success needs a normal exit with code 0. Output and error text are filled only
// once the process has finished.
bool NmDialUp::run(const QStringList& arguments, QString* output, QString* errorText)
{
    if (!available())
        return false;
    QProcess process;
    process.start(m_program, arguments);
    if (!process.waitForStarted(kCommandTimeoutMs))
        return false;
    if (!process.waitForFinished(kCommandTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    if (errorText)
        *errorText = QString::fromUtf8(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool NmDialUp::isDialUpType(const QString& type)
{
    return type == QLatin1String("gsm") || type == QLatin1String("cdma") || type == QLatin1String("pppoe");
}

bool NmDialUp::isLanType(const QString& type)
{
    return type == QLatin1String("802-3-ethernet") || type == QLatin1String("ethernet") ||
           type == QLatin1String("802-11-wireless") || type == QLatin1String("wifi");
}

// Returns an empty list when nmcli fails. Lines with an empty name are skipped.
QList<NmDialUp::Profile> NmDialUp::profiles(bool active)
{
    QStringList arguments{QStringLiteral("-t"), QStringLiteral("-f"),
                          active ? QStringLiteral("NAME,DEVICE,TYPE,STATE") : QStringLiteral("NAME,TYPE"),
                          QStringLiteral("connection"), QStringLiteral("show")};
    if (active)
        arguments << QStringLiteral("--active");
    QString output;
    if (!run(arguments, &output))
        return {};
    QList<Profile> result;
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = splitTerse(line);
        if (fields.value(0).isEmpty())
            continue;
        // The active listing asks for NAME,DEVICE,TYPE,STATE while Profile takes name, type,
        // device and state, hence the reordered indices. A missing field reads as an empty string.
        if (active)
            result << Profile{fields.value(0), fields.value(2), fields.value(1), fields.value(3)};
        else
            result << Profile{fields.value(0), fields.value(1), QString(), QString()};
    }
    return result;
}

bool NmDialUp::isDialUp(const Profile& profile)
{
    if (isDialUpType(profile.type))
        return true;
    if (profile.type != QLatin1String("bluetooth"))
        return false;
    // A Bluetooth profile is either DUN (a phone dialling out) or PAN (a network link).
    QString output;
    // With -g nmcli prints only the value, so the trimmed output is compared with "dun".
    if (!run({QStringLiteral("-t"), QStringLiteral("-g"), QStringLiteral("bluetooth.type"), QStringLiteral("connection"),
              QStringLiteral("show"), profile.name},
             &output))
        return false;
    return output.trimmed() == QLatin1String("dun");
}

// True only when at least one profile has this name and every profile with it is dial-up. A LAN
// profile sharing the name makes it false.
bool NmDialUp::isDialUpName(const QString& name)
{
    bool found = false;
    for (const Profile& p : profiles(false)) {
        if (p.name != name)
            continue;
        if (!isDialUp(p))
            return false;
        found = true;
    }
    return found;
}

QStringList NmDialUp::entries()
{
    // A name that a LAN profile shares cannot be dialled safely by name.
    QStringList names;
    QStringList shared;
    for (const Profile& p : profiles(false)) {
        if (!isDialUp(p))
            shared << p.name;
        else if (!names.contains(p.name))
            names << p.name;
    }
    // Removed only after the whole list is read, because the LAN profile may come after the
    // dial-up one of the same name.
    names.removeIf([&](const QString& name) { return shared.contains(name); });
    return names;
}

QList<DialUpConnection> NmDialUp::activeConnections()
{
    QList<DialUpConnection> connections;
    // Both handle and entryName are the profile name, since the commands here address connections
    // by id.
    for (const Profile& p : profiles(true)) {
        if (!isDialUp(p))
            continue;
        DialUpConnection c;
        c.handle = p.name;
        c.entryName = p.name;
        c.deviceName = p.device;
        c.deviceType = p.type;
        c.stateText = p.state;
        c.state = stateNumber(c.stateText);
        connections << c;
    }
    return connections;
}

// Only an activated Ethernet or Wi-Fi profile counts. A failing nmcli gives false.
bool NmDialUp::onlineWithoutDialUp()
{
    for (const Profile& p : profiles(true))
        if (isLanType(p.type) && p.state == QLatin1String("activated"))
            return true;
    return false;
}

void NmDialUp::dial()
{
    // Kills any earlier asynchronous dial so its finished signal cannot report for this one.
    stopDialProcess();
    emit dialing();
    const QStringList arguments{QStringLiteral("connection"), QStringLiteral("up"), QStringLiteral("id"), entry()};
    QString refusal;
    if (!available())
        refusal = QStringLiteral("NetworkManager (nmcli) is not available.");
    else if (!isDialUpName(entry()))
        refusal = QStringLiteral("\"%1\" is not a dial-up connection.").arg(entry());
    if (!refusal.isEmpty()) {
        const QString text = refusal;
        // In asynchronous mode the refusal is queued, so it arrives after dial() returns, as a
        // real result would.
        if (dialMode() == DialMode::Sync)
            emit notConnected(-1, text);
        else
            QMetaObject::invokeMethod(this, [this, text] { emit notConnected(-1, text); }, Qt::QueuedConnection);
        return;
    }
    if (dialMode() == DialMode::Sync) {
        QProcess process;
        process.start(m_program, arguments);
        const bool started = process.waitForStarted(kCommandTimeoutMs);
        // A process killed after kDialTimeoutMs does not exit normally, so ok is false and the
        // code reported is -1.
        if (started && !process.waitForFinished(kDialTimeoutMs)) {
            process.kill();
            process.waitForFinished(1000);
        }
        const bool ok = started && process.exitStatus() == QProcess::NormalExit;
        // When the start failed there is no standard error to read, so the process's own error
        // string explains.
        finishDial(ok ? process.exitCode() : -1,
                   started ? QString::fromUtf8(process.readAllStandardError()) : process.errorString());
        return;
    }
    m_dialProcess = new QProcess(this);
    QProcess* process = m_dialProcess;
    // Both handlers ignore a process that is no longer m_dialProcess. Clearing it first lets only
    // one of them finish the dial.
    connect(process, &QProcess::finished, this, [this, process](int exitCode, QProcess::ExitStatus status) {
        if (process != m_dialProcess)
            return;
        m_dialProcess = nullptr;
        process->deleteLater();
        finishDial(status == QProcess::NormalExit ? exitCode : -1, QString::fromUtf8(process->readAllStandardError()));
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
        // Only a failed start is handled here; crashes and kills arrive through finished.
        if (e != QProcess::FailedToStart || process != m_dialProcess)
            return;
        m_dialProcess = nullptr;
        process->deleteLater();
        finishDial(-1, process->errorString());
    });
    process->start(m_program, arguments);
}

void NmDialUp::finishDial(int exitCode, const QString& errorText)
{
    // Exit code 0 means connected. Otherwise the first line of nmcli's error text is reported,
    // with a generic text when that is empty.
    if (exitCode == 0) {
        // NetworkManager reports no intermediate states through nmcli; the final one is "Connected".
        if (dialMode() == DialMode::Async)
            emit asyncState(stateNumber(QStringLiteral("activated")), QStringLiteral("Connected"), 0);
        emit connected();
        return;
    }
    QString text = firstLineOf(errorText);
    if (text.isEmpty())
        text = QStringLiteral("Connection \"%1\" could not be activated.").arg(entry());
    emit notConnected(exitCode, text);
}

void NmDialUp::stopDialProcess()
{
    // Signals are disconnected before the kill so the dying process cannot reach finishDial.
    // deleteLater is used because this may run inside one of its own slots.
    if (!m_dialProcess)
        return;
    QProcess* process = m_dialProcess;
    m_dialProcess = nullptr;
    process->disconnect(this);
    process->kill();
    process->waitForFinished(1000);
    process->deleteLater();
}

void NmDialUp::hangUp()
{
    stopDialProcess();
    if (!entry().isEmpty())
        hangUpConnection(entry());
}

void NmDialUp::hangUpConnection(const QString& handle)
{
    // Taking a LAN or Wi-Fi link down would cut the machine off the network.
    if (!isDialUpName(handle))
        return;
    run({QStringLiteral("connection"), QStringLiteral("down"), QStringLiteral("id"), handle});
}

// Returns an empty projection when nmcli fails.
DialUpProjection NmDialUp::projection(const QString& handle)
{
    QString output;
    if (!run({QStringLiteral("-t"), QStringLiteral("-g"), QStringLiteral("IP4.ADDRESS,IP4.GATEWAY"),
              QStringLiteral("connection"), QStringLiteral("show"), handle},
             &output))
        return {};
    // The two values come one per line, or on one line joined by ':' (terse
    // tabular form); several addresses are joined by " | ", each with its prefix length.
    QString text = output;
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    QStringList values = text.split(QLatin1Char('\n'));
    if (values.size() == 1)
        values = splitTerse(values.first());
    DialUpProjection p;
    const QString client = values.value(0).section(QStringLiteral(" | "), 0, 0).trimmed();
    p.clientIp = client.section(QLatin1Char('/'), 0, 0);
    p.serverIp = values.value(1).trimmed();
    return p;
}
