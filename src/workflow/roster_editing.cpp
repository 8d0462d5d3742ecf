/*
 * Applies the roster editor's changes to the workspace's roster table and to ws.rosterCount, which
 * holds the number of used rows, numbered 1 to rosterCount. EditRosterCell maps each grid column
 * to a roster column and stores the typed text. Insert, move, delete and paste change the rows,
 * and each checks its bounds against the count before touching the table. The paste writes its
 * rows just past the count and raises the count afterwards. Commands that change rows set
 * ws.rosterChanged.
 */
#include "workflow/roster_editing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/number_text.h"
#include "app/rounding.h"
#include "app/text_to_number.h"
#include "files/record_writer.h"

namespace veltora {

namespace {

// A spreadsheet's clipboard text is read up to this many lines.
constexpr std::size_t kMaxPastedLines = 10000;

// Skips `row` itself, so retyping a row's own number is no clash. The comparison is exact, so "41"
// and "0041" are different numbers.
bool NumberHeldElsewhere(const Workspace& ws, int row, std::string_view number) {
    for (int other = 1; other <= ws.rosterCount; ++other) {
        if (other != row && ws.roster.Cell(other, kRosterNo) == number) return true;
    }
    return false;
}

// Also true for empty text, because find_first_not_of on an empty view yields npos.
bool HoldsNoText(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// A pasted cell without surrounding blanks and without control characters, which no
// spreadsheet puts in a cell and which the roster file could not keep.
std::string PastedCell(std::string_view cell) {
    std::string text = Trimmed(cell);
    // Drops bytes below 0x20 and DEL after trimming. Bytes from 0x80 up, which are parts of
    // multi-byte characters, are kept because the comparison is unsigned.
    std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    return text;
}

struct PastedExaminee {
    std::string number, name, extra;
};

PastedExaminee SplitPastedLine(std::string_view line) {
    // Lines split on LF keep the CR of a CRLF line end, and it must not reach the last cell.
    if (line.ends_with('\r')) line.remove_suffix(1);
    const auto firstTab = line.find('\t');
    // No tab means a number only: "0041" gives number "0041" with an empty name and extra score.
    if (firstTab == std::string_view::npos) return {PastedCell(line), {}, {}};
    const std::string_view afterFirst = line.substr(firstTab + 1);
    const auto secondTab = afterFirst.find('\t');
    if (secondTab == std::string_view::npos) return {PastedCell(line.substr(0, firstTab)), PastedCell(afterFirst), {}};
    // The additional score in the padded number form without its blank (letters give 0).
    std::string extra = PaddedNumberText(TextToNumber(afterFirst.substr(secondTab + 1)));
    if (extra.starts_with(' ')) extra.erase(0, 1);
    // Only two tabs are split on, so any further cells stay in the text that is read as the
    // additional score.
    return {PastedCell(line.substr(0, firstTab)), PastedCell(afterFirst.substr(0, secondTab)), std::move(extra)};
}

}  // namespace

bool EditRosterCell(Workspace& ws, int row, int column, std::string_view text) {
    if (row < 1 || row > ws.rosterCount) return false;
    switch (column) {
    case kRosterGridNumber:
        // An empty or duplicate number leaves the stored number untouched and returns false.
        // Number and name edits leave rosterChanged as it is.
        if (text.empty() || NumberHeldElsewhere(ws, row, text)) return false;
        return ws.roster.SetCell(row, kRosterNo, std::string(text));
    case kRosterGridName:
        return ws.roster.SetCell(row, kRosterName, std::string(text));
    case kRosterGridExtra:
        ws.rosterChanged = true;
        // Text of blanks only clears the cell. Anything else is stored padded, so "abc" is stored
        // as 0.
        return ws.roster.SetCell(row, kRosterExtra, Trimmed(text).empty() ? "" : PaddedNumberText(TextToNumber(text)));
    default:
        return false;
    }
}

std::string NextExamineeNumber(std::string_view above) {
    double next = RoundHalfEven(TextToNumber(above) + 1);
    // An infinite or NaN sum falls back to number 1.
    if (!std::isfinite(next)) next = 1;
    const double digits = std::fabs(next);
    // A null buffer only measures the length. %04.0f pads to at least four digits: 42 gives
    // "0042", and 10000 stays "10000".
    const int length = std::snprintf(nullptr, 0, "%04.0f", digits);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%04.0f", digits);
    // The magnitude is formatted first so the sign goes before the padding: -5 gives "-0005",
    // where %04.0f alone would give "-005".
    return next < 0 ? "-" + text : text;
}

int InsertExaminee(Workspace& ws, int after, bool autoNumber) {
    // `after` runs from 0 (insert at the top) up to rosterCount (append).
    if (ws.rosterCount >= kMaxRosterRows || after < 0 || after > ws.rosterCount) return 0;
    const int row = after + 1;
    ws.roster.InsertRow(row);
    ++ws.rosterCount;
    if (autoNumber) ws.roster.SetCell(row, kRosterNo, NextExamineeNumber(ws.roster.Cell(after, kRosterNo)));
    ws.rosterChanged = true;
    return row;
}

int MoveExaminee(Workspace& ws, int row, int step) {
    const int target = row + step;
    // Both ends must be used rows, so the first row cannot move up and the last cannot move down.
    if (row < 1 || row > ws.rosterCount || target < 1 || target > ws.rosterCount) return 0;
    ws.roster.SwapRows(row, target);
    ws.rosterChanged = true;
    return target;
}

int DeleteExaminees(Workspace& ws, int first, int last) {
    if (first > last) std::swap(first, last);
    first = std::max(first, 1);
    // Clipping 0..50 on a 30-row roster gives 1..30. A range wholly outside the roster leaves
    // first above last.
    last = std::min<int>(last, ws.rosterCount);
    if (first > last) return -1;
    ws.roster.EraseRows(first, last - first + 1);
    ws.rosterCount = static_cast<std::int16_t>(ws.rosterCount - (last - first + 1));
    ws.rosterChanged = true;
    // Deleting 3..5 returns 2, and deleting from row 1 returns 0.
    return first - 1;
}

RosterPaste PasteRoster(Workspace& ws, std::string_view text) {
    RosterPaste outcome;
    // Text without a line end did not come from copied spreadsheet rows, and text of
    // nothing but tabs and blanks names nobody.
    if (text.find('\n') == std::string_view::npos || HoldsNoText(text)) return outcome;

    std::vector<std::string_view> lines;
    std::string_view rest = text;
    // Lines are taken until only whitespace remains, so a trailing line feed adds no empty
    // examinee. A blank line between two names still becomes an empty row.
    while (lines.size() < kMaxPastedLines && !HoldsNoText(rest)) {
        const auto end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    const auto room = static_cast<std::size_t>(kMaxRosterRows - ws.rosterCount);
    // cut is set when text remains past the line limit and when there are more lines than free
    // rows. With a full roster, room is 0 and every line is cut.
    outcome.cut = !HoldsNoText(rest) || lines.size() > room;
    lines.resize(std::min(lines.size(), room));

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = ws.rosterCount + static_cast<int>(i) + 1;
        PastedExaminee examinee = SplitPastedLine(lines[i]);
        // A new examinee: nothing of a row that stood here before is carried over.
        for (int column = kRosterNo; column < kRosterColumns; ++column) ws.roster.SetCell(row, column, {});
        ws.roster.SetCell(row, kRosterNo, std::move(examinee.number));
        ws.roster.SetCell(row, kRosterName, std::move(examinee.name));
        ws.roster.SetCell(row, kRosterExtra, std::move(examinee.extra));
    }
    // pasted is true even when nothing fitted. rosterChanged follows only actual appends.
    outcome.pasted = true;
    outcome.appended = static_cast<int>(lines.size());
    ws.rosterCount = static_cast<std::int16_t>(ws.rosterCount + outcome.appended);
    if (outcome.appended > 0) ws.rosterChanged = true;
    return outcome;
}

}  // namespace veltora
