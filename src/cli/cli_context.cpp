#include "cli/cli_context.h"

#include "platform/clock.h"
#include "platform/prompt.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <cstdlib>
#include <optional>

#ifdef Q_OS_WIN
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace {

void write(FILE* stream, const QString& text, bool flush = true)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    if (flush)
        std::fflush(stream);
}

// One line per cell: tabs and line breaks would break the columns.
QString flat(QString cell, const QString& lineBreak)
{
    cell.replace(QLatin1String("\r\n"), lineBreak);
    cell.replace(QLatin1String("\n\r"), lineBreak);
    cell.replace(QLatin1Char('\n'), lineBreak);
    cell.replace(QLatin1Char('\r'), lineBreak);
    cell.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // Texts come from pages, servers and imported files: an escape sequence
    // in them must never reach the terminal as one.
    for (QChar& c : cell) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F))
            c = QLatin1Char('?');
    }
    return cell;
}

QString key(const QString& column)
{
    return column.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

// The kind of the verbs' common columns, where the verb names none.
CliKind kindOfColumn(const QString& column)
{
    static const QHash<QString, CliKind> known = {
        {QStringLiteral("ID"), CliKind::Number},          {QStringLiteral("URLs"), CliKind::Number},
        {QStringLiteral("Count"), CliKind::Number},       {QStringLiteral("Rank"), CliKind::Number},
        {QStringLiteral("Weight"), CliKind::Number},      {QStringLiteral("Selected"), CliKind::Boolean},
        {QStringLiteral("Submited"), CliKind::Boolean},   {QStringLiteral("Date"), CliKind::Date},
        {QStringLiteral("Last run"), CliKind::Date},      {QStringLiteral("Last submit"), CliKind::Date},
        {QStringLiteral("Time"), CliKind::Date},          {QStringLiteral("Next Submission Date"), CliKind::Date},
    };
    return known.value(column, CliKind::Text);
}

QJsonObject object(const QStringList& columns, const QStringList& values, const QList<CliKind>& kinds)
{
    QJsonObject o;
    for (int i = 0; i < columns.size(); ++i)
        o.insert(key(columns[i]), CliContext::jsonValue(i < values.size() ? values[i] : QString(),
                                                        i < kinds.size() ? kinds[i] : kindOfColumn(columns[i])));
    return o;
}

// "2026-12-13T19:07:41+01:00": the local time with its offset from UTC.
QString isoWithOffset(const QDateTime& local)
{
    const int offset = local.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QJsonValue CliContext::jsonValue(const QString& cell, CliKind kind)
{
    const QString text = cell.trimmed();
    switch (kind) {
    case CliKind::Text:
        return cell;
    case CliKind::Number: {
        bool ok = false;
        const qlonglong whole = text.toLongLong(&ok);
        if (ok)
            return QJsonValue(static_cast<qint64>(whole));
        const double real = text.toDouble(&ok);
        if (ok)
            return real;
        // An empty cell is no number; other text (an engine's own id) stays what it says.
        return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(cell);
    }
    case CliKind::Boolean: {
        const QString lower = text.toLower();
        if (lower == QLatin1String("true") || lower == QLatin1String("yes") || lower == QLatin1String("1"))
            return true;
        if (lower == QLatin1String("false") || lower == QLatin1String("no") || lower == QLatin1String("0"))
            return false;
        return QJsonValue(QJsonValue::Null);
    }
    case CliKind::Date: {
        const std::optional<double> day = text.isEmpty() ? std::nullopt : Clock::fromText(text);
        if (!day || *day <= 0)
            return QJsonValue(QJsonValue::Null);
        return isoWithOffset(Clock::toDateTime(*day));
    }
    }
    return cell;
}

void CliContext::table(const QStringList& columns, const QList<QStringList>& rows, const QList<CliKind>& kinds) const
{
    table(columns, rows.size(), [&rows](qsizetype i) { return rows[i]; }, kinds);
}

void CliContext::table(const QStringList& columns, qsizetype count, const std::function<QStringList(qsizetype)>& row,
                       const QList<CliKind>& kinds) const
{
    // Written a line at a time: a listing of a large table never exists whole
    // in memory a second time as text.
    if (format == Format::Json) {
        // The layout of an indented JSON array, one element at a time.
        write(stdout, QStringLiteral("["));
        for (qsizetype r = 0; r < count; ++r) {
            QString element = QString::fromUtf8(QJsonDocument(object(columns, row(r), kinds)).toJson(QJsonDocument::Indented));
            element.chop(1); // its final line break
            element.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
            write(stdout, (r ? QStringLiteral(",\n    ") : QStringLiteral("\n    ")) + element, false);
        }
        write(stdout, QStringLiteral("\n]\n"));
        return;
    }
    if (format == Format::Tsv) {
        write(stdout, columns.join(QLatin1Char('\t')) + QLatin1Char('\n'));
        for (qsizetype r = 0; r < count; ++r) {
            const QStringList cells = row(r);
            QString line;
            for (qsizetype i = 0; i < cells.size(); ++i)
                line += (i ? QStringLiteral("\t") : QString()) + flat(cells[i], QStringLiteral(" "));
            write(stdout, line + QLatin1Char('\n'), false);
        }
        std::fflush(stdout);
        return;
    }
    const auto shownCell = [](const QStringList& cells, qsizetype i) {
        return flat(i < cells.size() ? cells[i] : QString(), QStringLiteral(", "));
    };
    QList<int> widths;
    for (const QString& c : columns)
        widths << static_cast<int>(c.size());
    for (qsizetype r = 0; r < count; ++r) {
        const QStringList cells = row(r);
        for (qsizetype i = 0; i < columns.size(); ++i)
            widths[i] = std::max(widths[i], static_cast<int>(shownCell(cells, i).size()));
    }
    auto line = [&widths](const QStringList& cells) {
        QString text;
        for (qsizetype i = 0; i < cells.size(); ++i)
            text += i + 1 < cells.size() ? cells[i].leftJustified(widths[i] + 2) : cells[i];
        return text + QLatin1Char('\n');
    };
    write(stdout, line(columns));
    for (qsizetype r = 0; r < count; ++r) {
        const QStringList given = row(r);
        QStringList cells;
        for (qsizetype i = 0; i < columns.size(); ++i)
            cells << shownCell(given, i);
        write(stdout, line(cells), false);
    }
    std::fflush(stdout);
}

void CliContext::streamRow(const QStringList& columns, const QStringList& values, const QList<CliKind>& kinds) const
{
    endProgress();
    if (format == Format::Json) {
        write(stdout, QString::fromUtf8(QJsonDocument(object(columns, values, kinds)).toJson(QJsonDocument::Compact)) +
                          QLatin1Char('\n'));
        return;
    }
    QStringList cells;
    for (const QString& v : values)
        cells << flat(v, QStringLiteral(" "));
    write(stdout, cells.join(format == Format::Tsv ? QStringLiteral("\t") : QStringLiteral("  ")) + QLatin1Char('\n'));
}

void CliContext::fields(const QList<QPair<QString, QString>>& pairs, const QList<CliKind>& kinds) const
{
    if (format == Format::Json) {
        QJsonObject o;
        for (int i = 0; i < pairs.size(); ++i)
            o.insert(pairs[i].first, jsonValue(pairs[i].second, i < kinds.size() ? kinds[i] : kindOfColumn(pairs[i].first)));
        write(stdout, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)));
        return;
    }
    int width = 0;
    for (const auto& pair : pairs)
        width = std::max(width, static_cast<int>(pair.first.size()));
    QString text;
    for (const auto& [name, value] : pairs) {
        if (format == Format::Tsv)
            text += name + QLatin1Char('\t') + flat(value, QStringLiteral(" ")) + QLatin1Char('\n');
        else
            text += name.leftJustified(width + 2) + flat(value, QStringLiteral(", ")) + QLatin1Char('\n');
    }
    write(stdout, text);
}

void CliContext::message(const QString& text)
{
    write(stderr, flat(text.trimmed(), QStringLiteral(" ")) + QLatin1Char('\n'));
}

void CliContext::progress(const QString& text) const
{
    if (text == m_lastProgress)
        return;
    m_lastProgress = text;
    if (isatty(fileno(stderr))) {
        // One line redrawn in place, cut to a common terminal width.
        write(stderr, QStringLiteral("\r\x1b[K") + flat(text, QStringLiteral(" ")).left(78));
        m_progressOpen = true;
    } else if (!text.isEmpty()) {
        write(stderr, flat(text, QStringLiteral(" ")) + QLatin1Char('\n'));
    }
}

void CliContext::endProgress() const
{
    if (m_progressOpen) {
        write(stderr, QStringLiteral("\r\x1b[K"));
        m_progressOpen = false;
    }
}

int CliContext::fail(const QString& text, int code)
{
    message(text);
    return code;
}

bool CliContext::confirmLoss(const QString& text) const
{
    endProgress();
    if (yes) {
        message(text + QStringLiteral(" Yes (--yes)."));
        return true;
    }
    Prompt::message(text, Prompt::Kind::Confirmation, Prompt::Yes | Prompt::No);
    message(QStringLiteral("Not done: this would lose data. Give --yes to go ahead."));
    return false;
}

int& CliContext::lockWaitMs()
{
    static int waitMs = 0;
    return waitMs;
}

std::atomic<bool>& CliContext::interrupted()
{
    static std::atomic<bool> flag{false};
    return flag;
}
