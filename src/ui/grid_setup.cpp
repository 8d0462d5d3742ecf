#include "ui/grid_setup.h"

#include <QHeaderView>
#include <QTableWidget>
#include <vector>

#include "app/app_context.h"
#include "ui/column_shares.h"
#include "ui/qt_text.h"

namespace veltora {

namespace {

struct Column {
    const char* key;  // heading (section "main"); null: a literal
    const char* literal;
    int share;        // the column's width in the original layout
};

struct GridColumns {
    const char* grid;
    std::vector<Column> columns;
};

const std::vector<GridColumns>& Grids() {
    static const std::vector<GridColumns> grids{
        {"Grid试卷信息", {{"XIANGMU", nullptr, 1800}, {"ZHI", nullptr, 1100}}},
    };
    return grids;
}

// Fixed labels in column 0: (row, key).
struct RowLabel {
    int row;
    const char* key;
};

void SetRowLabels(QTableWidget& grid, const AppContext& ctx, std::initializer_list<RowLabel> labels, int rows) {
    grid.setRowCount(rows);
    for (const RowLabel& label : labels) {
        auto* item = new QTableWidgetItem(ToQString(ctx.LangText("main", label.key)));
        item->setFlags(Qt::ItemIsEnabled);
        grid.setItem(label.row, 0, item);
    }
}

}  // namespace

void SetUpGrids(QWidget& window, const AppContext& ctx) {
    for (const GridColumns& layout : Grids()) {
        auto* grid = window.findChild<QTableWidget*>(QString::fromUtf8(layout.grid));
        if (!grid) continue;
        grid->setColumnCount(static_cast<int>(layout.columns.size()));
        QStringList headings;
        std::vector<int> shares;
        for (const Column& column : layout.columns) {
            headings << (column.key ? ToQString(ctx.LangText("main", column.key)) : QString::fromLatin1(column.literal));
            shares.push_back(column.share);
        }
        grid->setHorizontalHeaderLabels(headings);
        grid->verticalHeader()->hide();
        new ColumnShares(grid, shares);
    }
    if (auto* info = window.findChild<QTableWidget*>(QStringLiteral("Grid试卷信息"))) {
        SetRowLabels(*info, ctx,
                     {{0, "YOUXIU"}, {1, "LIANGHAO"}, {2, "ZHONGDENG"}, {3, "JIGE"}, {4, "FENSHUDUANJIANGE"}}, 5);
    }
    if (auto* statistics = window.findChild<QTableWidget*>(QStringLiteral("Grid考试成绩统计"))) {
        // One column: each heading above its value; the scores area fills the values.
        statistics->setColumnCount(1);
        statistics->horizontalHeader()->hide();
        statistics->verticalHeader()->hide();
        statistics->horizontalHeader()->setStretchLastSection(true);
    }
}

}  // namespace veltora
