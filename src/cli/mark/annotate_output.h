#pragma once
// --annotate: a marked-up JPEG of every sheet as it is marked, drawn from the marking
// recogniser's values for that very sheet.
#include <QGuiApplication>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "scoring/workspace.h"
#include "workflow/marking_state.h"

namespace veltora {

class AnnotateOutput {
public:
    // Starts the drawing toolkit without a display. `argc` must outlive the object.
    AnnotateOutput(std::filesystem::path folder, int& argc, char** argv);
    ~AnnotateOutput();

    // Writes the marked-up copy of the sheet just marked; "" or why it could not be
    // written. A sheet whose image could not be read has no copy.
    std::string Write(const Workspace& ws, const AppContext& ctx, const MarkingState& state, const SheetMarked& sheet);
    int Written() const { return written_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<QGuiApplication> application_;
    std::vector<std::string> keys_;
    bool keysTaken_ = false;
    std::set<std::string> taken_;
    int written_ = 0;
};

}  // namespace veltora
