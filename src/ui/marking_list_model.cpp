/*
 * Serves the marking list straight from the Workspace: each data call turns the 0-based view row
 * into a 1-based list row, finds its sheet with EntryOfRow and reads that sheet's record field
 * column + 1. rows_ is the row count the view has been told of; Refill resets it to MarkCount, and
 * ShowAppendedSheets only inserts new rows at the end. Row backgrounds come from the tints_
 * overrides first and otherwise from comparing the status field with the normal status text.
 * RowOfEntry keeps a cached inverse of EntryOfRow and rebuilds it whenever a lookup disagrees.
 */
#include "ui/marking_list_model.h"

#include <QApplication>
#include <QStyle>

#include <array>

#include "app/app_context.h"
#include "scoring/workspace.h"
#include "ui/qt_text.h"
#include "workflow/marking_keys.h"
#include "workflow/marking_steps.h"

namespace veltora {

namespace {

// One language key per column, in column order.
constexpr std::array<const char*, MarkingListModel::kColumns> kHeaderKeys{
    "TUXIANGWENJIAN", "YUEJUANQINGKUANG", "KAOHAO", "CHENGJI"};
constexpr int kStatusColumn = 1;
constexpr std::string_view kRescuedTipKey = "BUJIUSHIBIE";

}  // namespace

// The normal status text is read here and again at each Refill, so a changed text shows only after
// a refill.
MarkingListModel::MarkingListModel(const Workspace& ws, const AppContext& ctx, QObject* parent)
    : QAbstractTableModel(parent), ws_(ws), ctx_(ctx), normalText_(MainText(ctx, kStatusNormalKey)) {}

int MarkingListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int MarkingListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant MarkingListModel::data(const QModelIndex& index, int role) const {
    // Rows past rows_ stay empty even when the Workspace already holds more sheets than the view
    // has been told of.
    if (!index.isValid() || index.row() >= rows_) return {};
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // View row 0, column 2 is list row 1, so it shows field 3 of the sheet EntryOfRow gives
        // for row 1.
        return ToQString(ws_.Rec(EntryOfRow(ws_, row), index.column() + 1));
    case Qt::TextAlignmentRole:
        // The full path is right-aligned so that the file name stays visible.
        return index.column() == 0 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::BackgroundRole:
        return Background(row);
    case Qt::ToolTipRole:
    case Qt::DecorationRole:
        // A sheet the rescue reading read keeps its status word; an icon and a tip beside it
        // ask the teacher to look at it.
        if (index.column() != kStatusColumn || !ws_.Rescued(EntryOfRow(ws_, row))) return {};
        if (role == Qt::ToolTipRole) return ToQString(MainText(ctx_, kRescuedTipKey));
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    default:
        return {};
    }
}

QVariant MarkingListModel::Background(int row) const {
    if (const auto tint = tints_.find(row); tint != tints_.end())
        return tint->second == Tint::Highlight ? QVariant(kHighlightColour) : QVariant();
    // Only an exact match with the normal text counts as normal; any other status, including an
    // empty one, gets the abnormal colour.
    const bool normal = ws_.Rec(EntryOfRow(ws_, row), kRecStatus) == normalText_;
    return normal ? kNormalRowColour : kAbnormalRowColour;
}

QVariant MarkingListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    return ToQString(MainText(ctx_, kHeaderKeys[static_cast<std::size_t>(section)]));
}

void MarkingListModel::Refill() {
    // Clearing the tints inside the reset returns every row to its status colour; highlightedRow_
    // keeps its number, so the next Highlight still gives that row the window tint.
    beginResetModel();
    rows_ = ws_.MarkCount();
    normalText_ = MainText(ctx_, kStatusNormalKey);
    tints_.clear();
    endResetModel();
}

void MarkingListModel::RowTextChanged(int row) {
    // Out-of-range rows, including 0 for no row, are ignored.
    if (row < 1 || row > rows_) return;
    emit dataChanged(index(row - 1, 0), index(row - 1, kColumns - 1));
}

void MarkingListModel::RedrawRow(int row) {
    tints_.erase(row);
    RowTextChanged(row);
}

void MarkingListModel::RedrawStatuses() {
    // Only the text and background roles are named; an empty list emits nothing.
    if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, kColumns - 1), {Qt::DisplayRole, Qt::BackgroundRole});
}

void MarkingListModel::ShowAppendedSheets() {
    const int count = ws_.MarkCount();
    // Fewer sheets than rows means some were removed from unknown places, so the whole list is
    // reset; with 10 rows and 13 sheets, view rows 10 to 12 are inserted instead.
    if (count < rows_) {
        Refill();
    } else if (count > rows_) {
        beginInsertRows({}, rows_, count - 1);
        rows_ = count;
        endInsertRows();
    }
}

void MarkingListModel::SheetMarked(int entry) {
    // The rows are appended first, because RedrawRow ignores any row past rows_ and a newly marked
    // sheet's row would otherwise be skipped.
    ShowAppendedSheets();
    RedrawRow(RowOfEntry(entry));
}

void MarkingListModel::Highlight(int row) {
    // The row the highlight leaves gets the window tint rather than its status colour.
    if (highlightedRow_ >= 1 && highlightedRow_ <= rows_) {
        tints_[highlightedRow_] = Tint::Window;
        RowTextChanged(highlightedRow_);
    }
    // Stored even when out of range, so 0 clears the highlight.
    highlightedRow_ = row;
    if (row < 1 || row > rows_) return;
    tints_[row] = Tint::Highlight;
    RowTextChanged(row);
}

int MarkingListModel::RowOfEntry(int entry) {
    // The cache is trusted only if the row it holds for `entry` still shows that entry; index 0 is
    // never used.
    const auto agrees = [&] {
        if (entry < 1 || entry >= static_cast<int>(rowOfEntry_.size())) return false;
        return EntryOfRow(ws_, rowOfEntry_[static_cast<std::size_t>(entry)]) == entry;
    };
    if (!agrees()) {
        // Rebuilt with MarkCount + 1 slots, where 0 means not shown; if rows 1 to 3 show entries
        // 3, 1 and 2, the cache becomes [0, 2, 3, 1].
        rowOfEntry_.assign(static_cast<std::size_t>(ws_.MarkCount()) + 1, 0);
        for (int row = 1; row <= ws_.MarkCount(); ++row) {
            const int shown = EntryOfRow(ws_, row);
            if (shown >= 1 && shown < static_cast<int>(rowOfEntry_.size()))
                rowOfEntry_[static_cast<std::size_t>(shown)] = row;
        }
    }
    // Checked again after the rebuild, so an entry that no row shows yields 0.
    return agrees() ? rowOfEntry_[static_cast<std::size_t>(entry)] : 0;
}

}  // namespace veltora
