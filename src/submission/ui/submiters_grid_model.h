#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <vector>

class TSubmiterPr;

// The run grid over the window's rows: the seven columns with their state
// and cancel pictures.
class SubmitersGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit SubmitersGridModel(const std::vector<std::unique_ptr<TSubmiterPr>>* rows, QObject* parent = nullptr);

    // The rows were rebuilt or freed.
    void reset();
    // One row's cells changed.
    void rowChanged(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const std::vector<std::unique_ptr<TSubmiterPr>>* m_rows;
};
