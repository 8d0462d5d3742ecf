#include "ui/roster_area.h"

#include "app/app_context.h"
#include "scoring/workspace.h"
#include "ui/column_shares.h"
#include "ui/workspace_table_model.h"

namespace veltora {

RosterArea::RosterArea(RosterFrame& frame, const Workspace& ws, const AppContext& ctx) : QObject(&frame) {
    model_ = new WorkspaceTableModel(
        MainHeadings(ctx, {"KAOHAO", "XINGMING", "FUJIACHENGJI"}), [&ws] { return static_cast<int>(ws.rosterCount); },
        [&ws](int row, int column) { return ws.roster.Cell(row, kRosterNo + column); }, this);
    frame.Grid名册->setModel(model_);
    new ColumnShares(frame.Grid名册, {20, 34, 18});
}

void RosterArea::Show() { model_->Refill(); }

}  // namespace veltora
