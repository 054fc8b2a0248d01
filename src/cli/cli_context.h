#pragma once

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

// Exit codes of every verb.
enum CliExit { kExitDone = 0, kExitFailed = 1, kExitUsage = 2, kExitFinishedWithFailures = 3, kExitInterrupted = 130 };

// One verb's parsed arguments: its positional words, options with a value
// (--max-links 5, --max-links=5) and flags (--foreign).
struct CliArgs {
    QStringList positional;
    QHash<QString, QString> values;
    QSet<QString> flags;

    bool has(const QString& name) const { return values.contains(name) || flags.contains(name); }
    QString value(const QString& name, const QString& fallback = {}) const { return values.value(name, fallback); }
};

// What a column holds, for JSON: text and TSV show every cell as the program
// shows it; JSON gives numbers as numbers, flags as booleans and dates (cells
// in the program's own date form) as ISO 8601 with the offset. A cell that does
// not read as its kind ("never", "--", empty) is null.
enum class CliKind { Text, Number, Boolean, Date };

// What a verb writes: results on stdout as aligned text, JSON or TSV;
// messages and progress on stderr.
class CliContext {
public:
    enum class Format { Text, Json, Tsv };

    CliArgs args;
    Format format = Format::Text;
    bool yes = false;

    // A whole result: aligned columns, a TSV table with its header, or one JSON
    // array of objects keyed by the lower-cased column names.
    void table(const QStringList& columns, const QList<QStringList>& rows, const QList<CliKind>& kinds = {}) const;
    // The same from rows made on demand (`row(i)` for i below `count`), so a
    // large table is listed without a copy of it as text: aligned columns ask
    // for each row twice (widths first).
    void table(const QStringList& columns, qsizetype count, const std::function<QStringList(qsizetype)>& row,
               const QList<CliKind>& kinds = {}) const;
    // One result of a stream, written at once: a line of text, a TSV line or a
    // JSON line.
    void streamRow(const QStringList& columns, const QStringList& values, const QList<CliKind>& kinds = {}) const;
    // Field/value pairs: aligned lines, TSV lines or one JSON object.
    void fields(const QList<QPair<QString, QString>>& pairs, const QList<CliKind>& kinds = {}) const;
    // A cell as JSON: the value of its kind, or null.
    static QJsonValue jsonValue(const QString& cell, CliKind kind);

    // A message line on stderr.
    static void message(const QString& text);
    // A changing progress text on stderr: one redrawn line on a terminal,
    // plain lines (repeats dropped) otherwise.
    void progress(const QString& text) const;
    void endProgress() const;
    // Writes the message and returns the code.
    static int fail(const QString& text, int code = kExitFailed);
    // A question whose yes loses data: asked through the prompts; without --yes
    // the answer is no.
    bool confirmLoss(const QString& text) const;

    // How long a verb that writes waits for another holder of the home's lock
    // (--wait SECONDS); 0: it refuses at once.
    static int& lockWaitMs();

    // Ctrl+C was pressed (set from the signal handler).
    static std::atomic<bool>& interrupted();

private:
    mutable QString m_lastProgress;
    mutable bool m_progressOpen = false;
};
