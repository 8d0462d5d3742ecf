#include "reports/print_plan.h"

#include <algorithm>

#include "app/trim_spaces.h"

namespace veltora {

namespace {

// Only a number that fills every digit of the sheet is pre-filled: a shorter one would read
// back with blank digits and no longer match the roster.
bool FitsSheet(const std::string& number, int idDigits) {
    return idDigits > 0 && number.size() == static_cast<std::size_t>(idDigits) &&
           std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<PrintPlan> PlanPrintedSheets(const Workspace& ws, int idDigits, bool fromRoster, int copies) {
    PrintPlan plan;
    if (!fromRoster) {
        if (copies < 1 || copies > kMaxPrintCopies) return std::nullopt;
        plan.sheets.resize(static_cast<std::size_t>(copies));
        return plan;
    }
    if (ws.rosterCount < 1) return std::nullopt;
    plan.sheets.reserve(static_cast<std::size_t>(ws.rosterCount));
    for (int row = 1; row <= ws.rosterCount; ++row) {
        std::string number = TrimSpaces(ws.roster.Cell(row, kRosterNo));
        if (!FitsSheet(number, idDigits)) {
            ++plan.numbersLeftBlank;
            number.clear();
        }
        plan.sheets.push_back({std::move(number), TrimSpaces(ws.roster.Cell(row, kRosterName))});
    }
    return plan;
}

std::optional<std::string> PaperTemplateName(const Workspace& ws, const FileList& templates) {
    const int type = ws.paper.answerSheetType;
    if (type < 1 || type > static_cast<int>(templates.entries.size())) return std::nullopt;
    return templates.entries[static_cast<std::size_t>(type - 1)];
}

}  // namespace veltora
