#pragma once
// Which blank answer sheets a print run draws: a number of copies without examinee
// numbers, or one sheet per pupil of the roster with the pupil's number filled in.
#include <optional>
#include <string>
#include <vector>

#include "files/file_lists.h"
#include "scoring/workspace.h"

namespace veltora {

inline constexpr int kMaxPrintCopies = 1000;

struct PrintedSheet {
    std::string examineeNo;  // the digits to fill in; "" leaves the number blank
    std::string name;        // printed above the frame; "" for a blank copy
    friend bool operator==(const PrintedSheet&, const PrintedSheet&) = default;
};

struct PrintPlan {
    std::vector<PrintedSheet> sheets;
    // Roster pupils whose number the sheet cannot hold (not exactly `idDigits` digits):
    // they get a sheet with their name and a blank number, to fill in by hand.
    int numbersLeftBlank = 0;
};

// `copies` (1..kMaxPrintCopies) blank sheets, or with `fromRoster` one sheet for each
// pupil of the roster, in roster order. Nothing for copies out of range, or for an empty
// roster when the roster was asked for.
std::optional<PrintPlan> PlanPrintedSheets(const Workspace& ws, int idDigits, bool fromRoster, int copies);

// The template the current paper is printed on, by name; nothing when the paper names none
// of `templates`.
std::optional<std::string> PaperTemplateName(const Workspace& ws, const FileList& templates);

}  // namespace veltora
