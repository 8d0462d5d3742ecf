/*
 * Explains why a sheet of a marking run needs a look. RecognitionFailure turns the state of a
 * sheet just marked into a reason, and the caller keeps these by entry as `failures`. SheetReasons
 * then adds the examinee-number checks for every entry, and NeedsALook prints the entries that
 * have a reason.
 */
#include "cli/mark/sheet_reasons.h"

#include <set>

#include "files/record_writer.h"
#include "recognition/recognition_diagnostics.h"
#include "workflow/marking_keys.h"

namespace veltora {

namespace {

// What the recogniser did not manage at the stage where it stopped.
std::string StageFailure(const Recogniser& recogniser) {
    // The stage where recognition stopped picks the message, and its name is added in brackets.
    const RecognitionStage stage = recogniser.Stage();
    const std::string at = std::string(" (stage ") + StageName(stage);
    switch (stage) {
        case RecognitionStage::kTemplate: return "the answer-sheet template cannot be used" + at + ")";
        case RecognitionStage::kImage: return "the image is empty or too large to recognise" + at + ")";
        case RecognitionStage::kCoarseBorder:
        case RecognitionStage::kFineBorder:
            // For example "frame not found (stage X, left side)", where the border search also
            // names the side it failed on.
            return "frame not found" + at + ", " + SideName(recogniser.FailedSide()) + " side)";
        case RecognitionStage::kCorners: return "a corner of the frame lies outside the image" + at + ")";
        case RecognitionStage::kOrientation: return "orientation mark not found" + at + ")";
        default: return "not recognised" + at + ")";
    }
}

}  // namespace

std::string RecognitionFailure(const SheetMarked& sheet, const Recogniser& recogniser, std::string_view image) {
    // A recognised sheet has no failure.
    if (sheet.recognised) return "";
    // A decoded sheet that was not recognised failed in the recogniser, whose stage tells where.
    if (sheet.decoded) return StageFailure(recogniser);
    // The loader names the file first; the image column names it already.
    std::string_view reason = sheet.decodeError;
    // For example, image "a.jpg" with the error "a.jpg: bad header" gives "cannot decode: bad
    // header". Any other message is kept whole.
    if (reason.starts_with(image) && reason.substr(image.size()).starts_with(": ")) reason.remove_prefix(image.size() + 2);
    return "cannot decode: " + std::string(reason);
}

std::vector<std::string> SheetReasons(const Workspace& ws, const AppContext& ctx,
                                      const std::map<int, std::string>& failures, bool rosterRead) {
    std::set<std::string> rosterNumbers;
    // Roster numbers are trimmed like the sheet numbers, so padding does not cause a mismatch.
    if (rosterRead)
        for (int r = 1; r <= ws.rosterCount; ++r) rosterNumbers.insert(Trimmed(ws.roster.Cell(r, kRosterNo)));
    // The status texts come from the language file, so they are compared as the workspace wrote
    // them.
    const std::string duplicate = ctx.LangText("main", kStatusDuplicateKey);
    const std::string invalid = ctx.LangText("main", kStatusInvalidKey);

    // One slot more than the entry count, so that entry n sits at index n.
    std::vector<std::string> reasons(static_cast<std::size_t>(ws.MarkCount()) + 1);
    for (int entry = 1; entry <= ws.MarkCount(); ++entry) {
        std::string& reason = reasons[static_cast<std::size_t>(entry)];
        const std::string status = Trimmed(ws.Rec(entry, kRecStatus));
        const std::string number = Trimmed(ws.Rec(entry, kRecExamineeNo));
        // Only the first matching reason is kept: a marking failure, then a duplicate number, then
        // an invalid one, then a number missing from the roster.
        if (const auto failure = failures.find(entry); failure != failures.end()) {
            reason = failure->second;
        } else if (status == duplicate) {
            reason = "examinee number " + number + " is on another sheet too";
        } else if (status == invalid) {
            reason = "examinee number \"" + number + "\" is not valid";
        } else if (rosterRead && ws.templ.idDigitNumber > 0 && !rosterNumbers.contains(number)) {
            reason = number.empty() ? "no examinee number read" : "examinee number " + number + " is not on the roster";
        }
    }
    return reasons;
}

std::string NeedsALook(const Workspace& ws, const std::vector<std::string>& reasons) {
    std::string list;
    // Starts at 1 because index 0 is unused.
    for (int entry = 1; entry < static_cast<int>(reasons.size()); ++entry) {
        const std::string& reason = reasons[static_cast<std::size_t>(entry)];
        if (!reason.empty()) list += "  " + ws.Rec(entry, kRecImage) + ": " + reason + "\n";
    }
    return list.empty() ? "" : "Sheets that need a look:\n" + list;
}

}  // namespace veltora
