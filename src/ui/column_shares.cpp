/*
 * ColumnShares splits the width of a grid's viewport among its columns in proportion to integer
 * shares. It is a child of the grid, so it is destroyed with it. It filters the viewport's events,
 * and each resize recomputes the widths through Widths and sets them through Apply.
 */
#include "ui/column_shares.h"

#include <QEvent>
#include <QHeaderView>
#include <cmath>
#include <numeric>

namespace veltora {

ColumnShares::ColumnShares(QTableView* grid, std::vector<int> shares)
    : QObject(grid), grid_(grid), shares_(std::move(shares)) {
    // A stretched last section would let the header size the last column itself, overriding the
    // width that Widths gives it.
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->viewport()->installEventFilter(this);
    Apply();
}

void ColumnShares::SetShares(std::vector<int> shares) {
    shares_ = std::move(shares);
    Apply();
}

// For example, width 290 and shares {1800, 1100} give a total of 2900. Column 0 gets 290 * 1800 /
// 2900 = 180 and the last column gets the remaining 110. Empty or all-zero shares yield no widths,
// so Apply changes nothing.
std::vector<int> ColumnShares::Widths(int width, const std::vector<int>& shares) {
    const int total = std::accumulate(shares.begin(), shares.end(), 0);
    std::vector<int> widths;
    if (total <= 0) return widths;
    int used = 0;
    for (std::size_t column = 0; column < shares.size(); ++column) {
        const int share = column + 1 == shares.size()
                              ? width - used
                              : static_cast<int>(std::nearbyint(static_cast<double>(width) * shares[column] / total));
        widths.push_back(std::max(share, 1));
        used += share;
    }
    return widths;
}

bool ColumnShares::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of this grid's viewport trigger a recompute, and the event is passed on rather
    // than consumed.
    if (watched == grid_->viewport() && event->type() == QEvent::Resize) Apply();
    return QObject::eventFilter(watched, event);
}

void ColumnShares::Apply() {
    const std::vector<int> widths = Widths(grid_->viewport()->width(), shares_);
    for (std::size_t column = 0; column < widths.size(); ++column)
        grid_->setColumnWidth(static_cast<int>(column), widths[column]);
}

}  // namespace veltora
