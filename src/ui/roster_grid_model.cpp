/*
 * Serves the roster grid straight from ws_.roster. rows_ is the count taken at the last Refill,
 * and each data call reads table cell kRosterNo + column of roster row index.row() + 1. Texts the
 * roster refused live in notStored_ and override both the text and the background of their cell
 * until Refill clears them. CellStored, ShowNotStored and Highlight emit dataChanged for just the
 * affected cells, so only Refill resets the whole view.
 */
#include "ui/roster_grid_model.h"

#include "scoring/workspace.h"
#include "ui/list_grid.h"
#include "ui/qt_text.h"
#include "ui/workspace_table_model.h"
#include "workflow/roster_editing.h"

namespace veltora {

RosterGridModel::RosterGridModel(const Workspace& ws, const AppContext& ctx, QObject* parent)
    : QAbstractTableModel(parent), ws_(ws), headings_(MainHeadings(ctx, {"KAOHAO", "XINGMING", "FUJIACHENGJI"})) {}

int RosterGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int RosterGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kRosterGridColumns;
}

QVariant RosterGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_) return {};
    const int row = index.row() + 1;
    const auto typed = notStored_.find({row, index.column()});
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (typed != notStored_.end()) return typed->second;
        return ToQString(ws_.roster.Cell(row, kRosterNo + index.column()));
    case Qt::BackgroundRole:
        if (typed != notStored_.end()) return kAbnormalRowColour;
        return row == highlightedRow_ ? QVariant(kHighlightColour) : QVariant();
    default:
        return {};
    }
}

QVariant RosterGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headings_.size())
        return headings_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void RosterGridModel::Refill() {
    beginResetModel();
    // A negative rosterCount gives an empty grid rather than a negative row count.
    rows_ = std::max<int>(ws_.rosterCount, 0);
    notStored_.clear();
    endResetModel();
}

void RosterGridModel::CellStored(int row, int column) {
    // Cells outside the grid, such as row 0 or column kRosterGridColumns, are ignored without any
    // signal.
    if (row < 1 || row > rows_ || column < 0 || column >= kRosterGridColumns) return;
    notStored_.erase({row, column});
    emit dataChanged(index(row - 1, column), index(row - 1, column));
}

void RosterGridModel::ShowNotStored(int row, int column, const QString& text) {
    if (row < 1 || row > rows_ || column < 0 || column >= kRosterGridColumns) return;
    notStored_[{row, column}] = text;
    emit dataChanged(index(row - 1, column), index(row - 1, column));
}

void RosterGridModel::Highlight(int row) {
    // Both the old and the new row are repainted. For example, moving from 3 to 7 repaints view
    // rows 2 and 6; a 0 on either side fails the range check and is skipped.
    const int previous = std::exchange(highlightedRow_, row);
    for (const int changed : {previous, row}) {
        if (changed >= 1 && changed <= rows_)
            emit dataChanged(index(changed - 1, 0), index(changed - 1, kRosterGridColumns - 1), {Qt::BackgroundRole});
    }
}

}  // namespace veltora
