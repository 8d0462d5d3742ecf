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
        {"Grid名册", {{"KAOHAO", nullptr, 20}, {"XINGMING", nullptr, 34}, {"FUJIACHENGJI", nullptr, 18}}},
        {"Grid考生成绩",
         {{"KAOHAO", nullptr, 12}, {"XINGMING", nullptr, 15}, {"ZONGCHENGJI", nullptr, 15},
          {"MINGCI", nullptr, 8}, {"CHENGJI", nullptr, 10}, {"FUJIACHENGJI", nullptr, 16}}},
        {"Grid考试成绩",
         {{"TIHAO", nullptr, 8}, {"DAAN", nullptr, 16}, {"FENZHI", nullptr, 6}, {"DEFENLV", nullptr, 10},
          {nullptr, "A", 6}, {nullptr, "B", 6}, {nullptr, "C", 6}, {nullptr, "D", 6}, {nullptr, "E", 6},
          {nullptr, "F", 6}, {nullptr, "G", 6}}},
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
    for (const GridColumns& spec : Grids()) {
        auto* grid = window.findChild<QTableWidget*>(QString::fromUtf8(spec.grid));
        if (!grid) continue;
        grid->setColumnCount(static_cast<int>(spec.columns.size()));
        QStringList headings;
        std::vector<int> shares;
        for (const Column& column : spec.columns) {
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
        statistics->setColumnCount(2);
        statistics->horizontalHeader()->hide();
        statistics->verticalHeader()->hide();
        SetRowLabels(*statistics, ctx,
                     {{0, "PINGJUNFEN"}, {2, "ZUIGAOFEN"}, {4, "ZUIDIFEN"}, {6, "ZONGFEN"}, {8, "SHIJICANKAORENSHU"},
                      {10, "JIGELV"}, {12, "YOUXIURENSHU"}, {14, "LIANGHAORENSHU"}, {16, "ZHONGDENGRENSHU"},
                      {18, "JIGERENSHU"}, {20, "BUJIGERENSHU"}, {22, "JIGEZONGRENSHU"}, {25, "FENSHUDUANTONGJI"}},
                     26);
        new ColumnShares(statistics, {1800, 1100});
    }
}

}  // namespace veltora
