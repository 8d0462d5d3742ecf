#pragma once
// The roster area (`Frame2`): the examinees of the chosen roster in `Grid名册`, read from
// the Workspace through a model.
#include <QObject>

#include "ui/roster_frame.h"

namespace veltora {

class AppContext;
class WorkspaceTableModel;
struct Workspace;

class RosterArea : public QObject {
    Q_OBJECT
public:
    RosterArea(RosterFrame& frame, const Workspace& ws, const AppContext& ctx);

    // The roster's rows again (after it was read or changed).
    void Show();
    WorkspaceTableModel& Model() { return *model_; }

private:
    WorkspaceTableModel* model_;
};

}  // namespace veltora
