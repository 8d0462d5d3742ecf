#pragma once
// A read-only list over one of the Workspace's tables: the row count and each cell are
// read from the tables when the view asks, so a list of thousands of rows costs no more
// than the rows on screen, and a refill is one model reset.
#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <string>

namespace veltora {

class AppContext;

// The texts of `keys` (section "main"), the headings of a list.
QStringList MainHeadings(const AppContext& ctx, std::initializer_list<const char*> keys);

class WorkspaceTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using RowCount = std::function<int()>;
    using Cell = std::function<std::string(int row, int column)>;  // row 1-based

    WorkspaceTableModel(QStringList headings, RowCount rows, Cell cell, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void Refill();

private:
    QStringList headings_;
    RowCount countRows_;
    Cell cell_;
    int rows_ = 0;
};

}  // namespace veltora
