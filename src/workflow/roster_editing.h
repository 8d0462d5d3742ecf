#pragma once
// Editing the roster in place: what a cell typed into the roster grid stores, the row
// commands (insert, move, delete) and appending a class list pasted from a spreadsheet.
// Rows are 1-based roster rows; grid column c shows roster column c + 1. Every command
// that changes the rows sets the roster-changed flag, as does an edit of an additional
// score; edits of numbers and names do not.
#include <string>
#include <string_view>

#include "scoring/workspace.h"

namespace veltora {

// Language keys (section "main") of what the roster editor tells the user.
inline constexpr std::string_view kRosterFullKey = "MINGCEYIMAN";  // no room for more examinees
inline constexpr std::string_view kPasteHowToKey = "CONGEXCELZHANTIESHUJUDECAOZUO";
inline constexpr std::string_view kChooseRowFirstKey = "QINGXIANXUANZEYAOSHANCHUDEJILU";

// Grid columns of the roster editor.
inline constexpr int kRosterGridNumber = 0;
inline constexpr int kRosterGridName = 1;
inline constexpr int kRosterGridExtra = 2;
inline constexpr int kRosterGridColumns = 3;

// Stores `text` typed into grid cell (row, column), every keystroke at once. A number
// that is empty or already held by another row (compared exactly) is not stored; an
// additional score is stored in its padded number form (a non-numeric one as 0), an
// empty one as "". False when the roster does not hold `text` afterwards for that reason
// (or the cell does not exist).
bool EditRosterCell(Workspace& ws, int row, int column, std::string_view text);

// The number an examinee inserted below `above` gets: its numeric reading plus one, with
// at least four digits ("0041" -> "0042", "A7" -> "0001", "9999" -> "10000").
std::string NextExamineeNumber(std::string_view above);

// Inserts an empty examinee after row `after` (0: as the first row), numbered after the
// row above when `autoNumber`. Returns the new row, 0 when the roster is full.
int InsertExaminee(Workspace& ws, int after, bool autoNumber);

// Swaps row `row` with its neighbour above (`step` -1) or below (+1), all columns
// together. Returns the row's new position, 0 when it cannot move that way.
int MoveExaminee(Workspace& ws, int row, int step);

// Deletes rows `first`..`last` (either order, clipped to the roster), closing the gap.
// Returns the row above the block (0 for none), -1 when no roster row was named.
int DeleteExaminees(Workspace& ws, int first, int last);

// Appends the examinees of spreadsheet text (a line per row, cells separated by tabs:
// number, name, additional score) after the last roster row.
struct RosterPaste {
    bool pasted = false;  // false: the text holds no line feed, nothing changed
    int appended = 0;
    bool cut = false;     // lines beyond the roster's room or the 10000-line limit were left out
};
RosterPaste PasteRoster(Workspace& ws, std::string_view text);

}  // namespace veltora
