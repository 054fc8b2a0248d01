#include "submission/ui/submiters_grid_model.h"

#include "submission/ui/sub_icons.h"
#include "submission/ui/submiter_pr.h"

namespace {
const char* const kHeadings[] = {"",
                                 QT_TRANSLATE_NOOP("SubmitersGridModel", "Engines"),
                                 QT_TRANSLATE_NOOP("SubmitersGridModel", "In Progress"),
                                 QT_TRANSLATE_NOOP("SubmitersGridModel", "Queue"),
                                 QT_TRANSLATE_NOOP("SubmitersGridModel", "Submited"),
                                 QT_TRANSLATE_NOOP("SubmitersGridModel", "Failed"),
                                 ""};
} // namespace

SubmitersGridModel::SubmitersGridModel(const std::vector<std::unique_ptr<TSubmiterPr>>* rows, QObject* parent)
    : QAbstractTableModel(parent), m_rows(rows)
{
}

void SubmitersGridModel::reset()
{
    beginResetModel();
    endResetModel();
}

void SubmitersGridModel::rowChanged(int row)
{
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, TSubmiterPr::ColumnCount - 1));
}

int SubmitersGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows->size());
}

int SubmitersGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TSubmiterPr::ColumnCount;
}

QVariant SubmitersGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TSubmiterPr& row = *(*m_rows)[static_cast<size_t>(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return row.Cell(column);
    case Qt::DecorationRole:
        if (column == TSubmiterPr::StateColumn)
            return subIcon(row.StatePicture());
        if (column == TSubmiterPr::CancelColumn && row.CancelPicture() >= 0)
            return subIcon(row.CancelPicture());
        return {};
    case Qt::ToolTipRole:
        if (column == TSubmiterPr::CancelColumn && row.Cancellable())
            return tr("Cancel");
        return {};
    case Qt::TextAlignmentRole:
        if (column >= TSubmiterPr::ProgressColumn && column <= TSubmiterPr::FailedColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant SubmitersGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < TSubmiterPr::ColumnCount)
        return *kHeadings[section] ? tr(kHeadings[section]) : QString();
    return QAbstractTableModel::headerData(section, orientation, role);
}
