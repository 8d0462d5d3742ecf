/*
 * Draws a marked-up copy of each decoded sheet, using a Qt GUI application that the constructor
 * creates and the object keeps for its whole life. Write builds an overlay from the recogniser's
 * values and the scored keys, picks the output name through taken_, and counts every successful
 * write.
 */
#include "cli/mark/annotate_output.h"

#include "reports/qt/overlay_painter.h"
#include "workflow/annotate_sheets.h"

namespace veltora {

AnnotateOutput::AnnotateOutput(std::filesystem::path folder, int& argc, char** argv) : folder_(std::move(folder)) {
    // Fonts need a GUI application, and the tool runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication holds on to the argc reference, hence the caller's int&.
    application_ = std::make_unique<QGuiApplication>(argc, argv);
}

AnnotateOutput::~AnnotateOutput() = default;

std::string AnnotateOutput::Write(const Workspace& ws, const AppContext& ctx, const MarkingState& state,
                                  const SheetMarked& sheet) {
    if (!sheet.decoded) return "";
    // The paper is loaded before the first sheet and stays.
    if (!keysTaken_) keys_ = ScoredKeys(ws);
    keysTaken_ = true;
    SheetOverlay overlay = BuildSheetOverlay(state.recogniser, ws.templ, keys_);
    overlay.caption = OverlayCaption(ws, ctx, sheet.entry);
    const std::filesystem::path image = ws.Rec(sheet.entry, kRecImage);
    const std::filesystem::path file = MarkedUpFileName(folder_, image, taken_);
    std::string failure = WriteAnnotatedSheet(state.sheetImage, overlay, file);
    if (failure.empty()) ++written_;
    else failure = "cannot write " + file.string() + ": " + failure;
    return failure;
}

}  // namespace veltora
