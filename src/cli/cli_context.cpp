#include "cli/cli_context.h"

#include "platform/prompt.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace {

void write(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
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

QJsonObject object(const QStringList& columns, const QStringList& values)
{
    QJsonObject o;
    for (int i = 0; i < columns.size(); ++i)
        o.insert(key(columns[i]), i < values.size() ? values[i] : QString());
    return o;
}

} // namespace

void CliContext::table(const QStringList& columns, const QList<QStringList>& rows) const
{
    if (format == Format::Json) {
        QJsonArray array;
        for (const QStringList& row : rows)
            array.append(object(columns, row));
        write(stdout, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented)));
        return;
    }
    if (format == Format::Tsv) {
        QString text = columns.join(QLatin1Char('\t')) + QLatin1Char('\n');
        for (const QStringList& row : rows) {
            QStringList cells;
            for (const QString& cell : row)
                cells << flat(cell, QStringLiteral(" "));
            text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        write(stdout, text);
        return;
    }
    QList<int> widths;
    for (const QString& c : columns)
        widths << static_cast<int>(c.size());
    QList<QStringList> shown;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (int i = 0; i < columns.size(); ++i) {
            cells << flat(i < row.size() ? row[i] : QString(), QStringLiteral(", "));
            widths[i] = std::max(widths[i], static_cast<int>(cells.back().size()));
        }
        shown << cells;
    }
    auto line = [&widths](const QStringList& cells) {
        QString text;
        for (int i = 0; i < cells.size(); ++i)
            text += i + 1 < cells.size() ? cells[i].leftJustified(widths[i] + 2) : cells[i];
        return text + QLatin1Char('\n');
    };
    QString text = line(columns);
    for (const QStringList& cells : shown)
        text += line(cells);
    write(stdout, text);
}

void CliContext::streamRow(const QStringList& columns, const QStringList& values) const
{
    endProgress();
    if (format == Format::Json) {
        write(stdout, QString::fromUtf8(QJsonDocument(object(columns, values)).toJson(QJsonDocument::Compact)) +
                          QLatin1Char('\n'));
        return;
    }
    QStringList cells;
    for (const QString& v : values)
        cells << flat(v, QStringLiteral(" "));
    write(stdout, cells.join(format == Format::Tsv ? QStringLiteral("\t") : QStringLiteral("  ")) + QLatin1Char('\n'));
}

void CliContext::fields(const QList<QPair<QString, QString>>& pairs) const
{
    if (format == Format::Json) {
        QJsonObject o;
        for (const auto& [name, value] : pairs)
            o.insert(name, value);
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

std::atomic<bool>& CliContext::interrupted()
{
    static std::atomic<bool> flag{false};
    return flag;
}
