#include "ui/grid_setup.h"

#include <QHeaderView>
#include <QTableWidget>

#include "app/app_context.h"
#include "ui/column_shares.h"
#include "ui/qt_text.h"
#include "ui/workspace_table_model.h"

namespace veltora {

void SetUpGrids(QWidget& window, const AppContext& ctx) {
    if (auto* info = window.findChild<QTableWidget*>(QStringLiteral("Grid试卷信息"))) {
        // Item and value; the items are fixed labels, the paper area fills the values.
        info->setColumnCount(2);
        info->setHorizontalHeaderLabels(MainHeadings(ctx, {"XIANGMU", "ZHI"}));
        info->verticalHeader()->hide();
        new ColumnShares(info, {1800, 1100});
        const char* const items[] = {"YOUXIU", "LIANGHAO", "ZHONGDENG", "JIGE", "FENSHUDUANJIANGE"};
        info->setRowCount(static_cast<int>(std::size(items)));
        for (int row = 0; row < info->rowCount(); ++row) {
            auto* item = new QTableWidgetItem(ToQString(ctx.LangText("main", items[row])));
            item->setFlags(Qt::ItemIsEnabled);
            info->setItem(row, 0, item);
        }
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
