/*
 * Builds one JSON object per marked sheet, ending in a newline, so that a run's dump holds one
 * object per line. Each recogniser value appears only when the sheet's reading reached the stage
 * that computes it; otherwise it is null. The Recogniser keeps the values of the last sheet it
 * read, so SheetDumpLine must be called right after the sheet has been marked.
 */
#include "cli/mark/sheet_dump.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

#include "cli/mark/json_text.h"
#include "recognition/recognition_diagnostics.h"
#include "scoring/score_sheet.h"

namespace veltora {

namespace {

constexpr const char* kNull = "null";

// Whether the sheet's reading got past `stage`, so that the values it computed are the
// sheet's own and not those an earlier sheet left.
bool Reached(const Recogniser& r, const SheetMarked& sheet, RecognitionStage stage) {
    // A sheet that failed to decode never ran the recogniser, so none of its stage values are its
    // own.
    return sheet.decoded && r.Stage() >= stage;
}

std::string Number(int value) { return std::to_string(value); }

std::string Point(const Corner& corner) { return "[" + Number(corner.x) + "," + Number(corner.y) + "]"; }

std::string Corners(const Recogniser& r) {
    return "{\"tl\":" + Point(r.CornerTL()) + ",\"tr\":" + Point(r.CornerTR()) + ",\"bl\":" + Point(r.CornerBL()) +
           ",\"br\":" + Point(r.CornerBR()) + "}";
}

std::string Darkness(const Recogniser& r, const TemplateModel& model) {
    std::string list = "[";
    // The darkness of each cell comes from Diagnose, written as [column,row,darkness].
    for (const CellDarkness& cell : Diagnose(r, model).cells) {
        if (list.size() > 1) list += ',';
        list += "[" + Number(cell.column) + "," + Number(cell.row) + "," + Number(cell.darkness) + "]";
    }
    return list + "]";
}

std::string Answers(const Workspace& ws, int entry) {
    std::string list = "[";
    for (int q = 1; q <= ScoredQuestionCount(ws); ++q) {
        if (q > 1) list += ',';
        list += JsonString(ws.Answer(q, entry));
    }
    return list + "]";
}

// Margins with three decimals; an item that was not read is null.
std::string MarginList(const std::vector<float>& margins) {
    std::string list = "[";
    for (const float margin : margins) {
        if (list.size() > 1) list += ',';
        // kNotMeasured marks an item with no margin, and it is written as null.
        if (margin == kNotMeasured) {
            list += kNull;
        } else {
            char text[32];
            // For example, a margin of 0.25 is written as 0.250.
            std::snprintf(text, sizeof text, "%.3f", static_cast<double>(margin));
            list += text;
        }
    }
    return list + "]";
}

std::string Margins(const Workspace& ws, int entry) {
    const ReadingMargins& margins = ws.Margins(entry);
    return "{\"questions\":" + MarginList(margins.questions) + ",\"digits\":" + MarginList(margins.digits) + "}";
}

}  // namespace

std::string SheetDumpLine(const Workspace& ws, const Recogniser& r, const SheetMarked& sheet) {
    // Each later stage means more values are known: the calibration, then the corners, then the
    // orientation found from the side points.
    const bool calibrated = Reached(r, sheet, RecognitionStage::kCoarseBorder);
    const bool cornered = Reached(r, sheet, RecognitionStage::kCorners);
    const bool oriented = Reached(r, sheet, RecognitionStage::kSidePoints);
    const bool ok = sheet.recognised;
    // Every text below is built first; `known` only decides whether it or null is written.
    const auto value = [](bool known, const std::string& text) { return known ? text : std::string(kNull); };

    // The array order is the key order of the output object.
    const std::pair<const char*, std::string> fields[] = {
        {"image", JsonString(ws.Rec(sheet.entry, kRecImage))},
        {"ok", ok ? "true" : "false"},
        {"rescued", ok && r.Rescued() ? "true" : "false"},
        {"orientation", value(oriented, Number(r.Orientation()))},
        {"sample_step", value(calibrated, Number(r.SampleStep()))},
        {"edge_strength", value(calibrated, Number(r.EdgeStrength()))},
        {"brightest_grey", value(calibrated, Number(r.BrightestGrey()))},
        {"darkest_grey", value(calibrated, Number(r.DarkestGrey()))},
        {"corners", value(cornered, Corners(r))},
        {"grid_mean", value(ok, Number(r.Levels().mean))},
        {"grid_max", value(ok, Number(r.Levels().max))},
        {"grid_min", value(ok, Number(r.Levels().min))},
        {"darkness", value(ok, Darkness(r, ws.templ))},
        {"examinee", value(ok, JsonString(r.LastExamineeNo()))},
        {"answers", value(ok, Answers(ws, sheet.entry))},
        {"score", JsonString(ws.Rec(sheet.entry, kRecScore))},
        {"margins", value(ok, Margins(ws, sheet.entry))},
    };
    std::string line = "{";
    for (const auto& [key, text] : fields) {
        if (line.size() > 1) line += ',';
        line += JsonString(key) + ":" + text;
    }
    // The decoder's message is added only for a sheet that failed to decode.
    if (!sheet.decoded) line += ",\"error\":" + JsonString(sheet.decodeError);
    return line + "}\n";
}

}  // namespace veltora
