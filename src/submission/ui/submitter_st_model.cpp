#include "submission/ui/submitter_st_model.h"

#include "platform/shell.h"
#include "platform/text.h"
#include "submission/ui/sub_icons.h"

#include <QBrush>
#include <QColor>
#include <QUrl>

namespace {

// The captions and status texts as the window shows them; captions() and
// cell() keep the table's English words, which the export writes.
[[maybe_unused]] const char* const kShownWords[] = {
    QT_TRANSLATE_NOOP("SubmitterStModel", "URL"),
    QT_TRANSLATE_NOOP("SubmitterStModel", "Engine"),
    QT_TRANSLATE_NOOP("SubmitterStModel", "Status"),
    QT_TRANSLATE_NOOP("SubmitterStModel", "Date"),
    QT_TRANSLATE_NOOP("SubmitterStModel", "Count"),
    QT_TRANSLATE_NOOP("SubmitterStModel", "Registered"),
    QT_TRANSLATE_NOOP("SubmitterStModel", "Failed Registration"),
    QT_TRANSLATE_NOOP("SubmitterStModel", "Server Error"),
    QT_TRANSLATE_NOOP("SubmitterStModel", "Skipped through antispamming policy"),
};

} // namespace

SubmitterStModel::SubmitterStModel(QObject* parent) : QAbstractTableModel(parent) {}

void SubmitterStModel::setSources(const std::vector<std::string>* urls,
                                  const std::unordered_map<std::string, std::string>* homeByEngine)
{
    m_urls = urls;
    m_homeByEngine = homeByEngine;
}

void SubmitterStModel::setLines(View view, std::vector<Line> lines)
{
    beginResetModel();
    m_view = view;
    m_lines = std::move(lines);
    endResetModel();
}

QStringList SubmitterStModel::captions() const
{
    QStringList out;
    for (const std::string& caption : TSubmissionStatistics::Captions(m_view))
        out << toQ(caption);
    return out;
}

int SubmitterStModel::pictureOf(int statusCode)
{
    switch (statusCode) {
    case 0:
        return 2;
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 3;
    default:
        return -1;
    }
}

std::string SubmitterStModel::shownStatus(const std::string& status)
{
    return TSubmissionStatistics::ShownStatus(status);
}

std::string SubmitterStModel::cell(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(m_lines.size()))
        return {};
    static const std::vector<std::string> none;
    return TSubmissionStatistics::Cell(m_view, m_lines[static_cast<size_t>(row)], m_urls ? *m_urls : none, column);
}

std::string SubmitterStModel::link(int row, int column) const
{
    if (m_view != View::Full || column != EngineColumn || !m_homeByEngine || row < 0 ||
        row >= static_cast<int>(m_lines.size()))
        return {};
    auto found = m_homeByEngine->find(m_lines[static_cast<size_t>(row)].engine);
    if (found == m_homeByEngine->end())
        return {};
    // Only web pages are links: anything else would hand page data to a local handler.
    const QUrl url(toQ(found->second).trimmed());
    const QString scheme = url.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || !Shell::isOpenableUrl(url.toString()))
        return {};
    return found->second;
}

int SubmitterStModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

int SubmitterStModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : (m_view == View::Full ? 4 : 3);
}

QVariant SubmitterStModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::ToolTipRole:
        // A failed result says why where the table kept it (the export keeps the four columns).
        if (column == statusColumn() && !m_lines[static_cast<size_t>(row)].reason.empty())
            return tr(cell(row, column).c_str()) + QStringLiteral(": ") + toQ(m_lines[static_cast<size_t>(row)].reason);
        [[fallthrough]];
    case Qt::DisplayRole:
        if (column == statusColumn())
            return tr(cell(row, column).c_str());
        return toQ(cell(row, column));
    case Qt::DecorationRole:
        if (column == statusColumn())
            if (int picture = pictureOf(m_lines[static_cast<size_t>(row)].status); picture >= 0)
                return statusPicture(picture);
        return {};
    case Qt::ForegroundRole:
        if (!link(row, column).empty())
            return QBrush(QColor(Qt::blue));
        return {};
    case Qt::TextAlignmentRole:
        if (m_view == View::Summary && column == 2)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant SubmitterStModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QStringList names = captions();
    return section >= 0 && section < names.size() ? QVariant(tr(names[section].toUtf8().constData())) : QVariant();
}
