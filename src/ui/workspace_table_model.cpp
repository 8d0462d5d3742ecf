/*
 * A read-only table model: the headings fix the columns, the countRows_ callback the rows and
 * cell_ each cell's text. The row count is cached in rows_ and changes only in Refill, so the
 * owner must call Refill after the data changes. Between refills the view keeps the old row count,
 * while cell texts are fetched again on each request.
 */
#include "ui/workspace_table_model.h"

#include "app/app_context.h"
#include "ui/qt_text.h"

namespace veltora {

QStringList MainHeadings(const AppContext& ctx, std::initializer_list<const char*> keys) {
    QStringList headings;
    // Each key is looked up in the "main" section of the language texts.
    for (const char* key : keys) headings << ToQString(ctx.LangText("main", key));
    return headings;
}

WorkspaceTableModel::WorkspaceTableModel(QStringList headings, RowCount rows, Cell cell, QObject* parent)
    : QAbstractTableModel(parent), headings_(std::move(headings)), countRows_(std::move(rows)), cell_(std::move(cell)) {}

int WorkspaceTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int WorkspaceTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headings_.size());
}

QVariant WorkspaceTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || role != Qt::DisplayRole) return {};
    // cell_ takes 1-based rows: view row 0 asks for cell_(1, column).
    return ToQString(cell_(index.row() + 1, index.column()));
}

QVariant WorkspaceTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headings_.size())
        return headings_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void WorkspaceTableModel::Refill() {
    beginResetModel();
    // A negative count from the callback is treated as an empty table.
    rows_ = std::max(countRows_(), 0);
    endResetModel();
}

}  // namespace veltora
