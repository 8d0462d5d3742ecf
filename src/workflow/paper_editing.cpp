/*
 * Edits the paper from the question grid and the information rows: typed answers and marks,
 * inserting, deleting and moving questions, and the grade thresholds and band width. An edit that
 * goes through sets ws.paperChanged (a typed answer only when it differs). Those returning a
 * string return a message key, empty when the edit was made.
 */
#include "workflow/paper_editing.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "app/number_text.h"
#include "app/text_to_number.h"
#include "scoring/clamped_int16.h"

namespace veltora {

namespace {

// Question arrays are indexed by the question number itself.
std::size_t Slot(int q) { return static_cast<std::size_t>(q); }

// The grade thresholds A..D of information rows 1..4 (of a paper or a const paper).
template <class Paper>
auto Thresholds(Paper& paper) {
    return std::array{&paper.gradeA, &paper.gradeB, &paper.gradeC, &paper.gradeD};
}

}  // namespace

// Example: "A, C" is stored as "AC".
std::string StoredAnswer(std::string_view typed) {
    std::string answer;
    std::copy_if(typed.begin(), typed.end(), std::back_inserter(answer), [](char c) { return c != ' ' && c != ','; });
    return answer;
}

bool SetTypedAnswer(Workspace& ws, int first, int last, std::string_view typed) {
    // Example: first 5 and last 2 with 3 questions becomes 2..3; with no questions the range is
    // empty and nothing is set.
    if (first > last) std::swap(first, last);
    first = std::max(first, 1);
    last = std::min<int>(last, ws.paper.testTotal);
    if (first > last) return false;
    const std::string answer = StoredAnswer(typed);
    for (int q = first; q <= last; ++q) {
        std::string& stored = ws.paper.correctAnswer[Slot(q)];
        // Moving through the answers re-applies each one; only a real change counts as an edit.
        if (stored == answer) continue;
        stored = answer;
        ws.paperChanged = true;
    }
    return true;
}

bool SetTypedMark(Workspace& ws, int q, std::string_view typed) {
    if (q < 1 || q > ws.paper.testTotal) return false;
    ws.paper.mark[Slot(q)] = TextToNumber(typed);
    ws.paperChanged = true;
    return true;
}

std::string InsertQuestionAfter(Workspace& ws, int after) {
    TestPaper& paper = ws.paper;
    if (paper.testTotal >= kMaxQuestions) return std::string(kTooManyQuestionsKey);
    // The new question takes the mark, standard parameters and scoring rates found at slot after;
    // after 3 gives a question 4 with question 3's values.
    after = std::clamp<int>(after, 0, paper.testTotal);
    paper.InsertQuestion(after + 1, 1);
    const std::size_t from = Slot(after);
    const std::size_t to = Slot(after + 1);
    paper.mark[to] = paper.mark[from];
    for (auto& row : paper.standardParams) row[to] = row[from];
    for (auto& row : paper.scoringRate) row[to] = row[from];
    ws.paperChanged = true;
    return {};
}

std::string DeleteQuestions(Workspace& ws, int current, int selectionEnd) {
    TestPaper& paper = ws.paper;
    if (current < 1 || current > paper.testTotal) return std::string(kSelectQuestionsKey);
    const int first = std::clamp(std::min(current, selectionEnd), 1, static_cast<int>(paper.testTotal));
    const int last = std::clamp(std::max(current, selectionEnd), 1, static_cast<int>(paper.testTotal));
    // Each pass deletes at first, so current 5 with selectionEnd 3 deletes three times at question
    // 3.
    for (int q = first; q <= last; ++q) paper.DeleteQuestion(first);
    ws.paperChanged = true;
    return {};
}

int MoveQuestion(Workspace& ws, int row, int step) {
    const int target = row + step;
    const int count = ws.paper.testTotal;
    // A move out of range returns the row unchanged: row 1 with step -1 stays 1, while row 2 with
    // step -1 swaps with 1 and returns 1.
    if (row < 1 || row > count || target < 1 || target > count) return row;
    ws.paper.SwapQuestions(row, target);
    ws.paperChanged = true;
    return target;
}

std::string PaperInfoText(const TestPaper& paper, int row) {
    // The band-width row is tested before the range, so it never indexes the thresholds.
    if (row == kBandWidthRow) return PaddedNumberText(static_cast<double>(paper.scoreParagraphSpacing));
    if (row < 1 || row > kInfoRows) return {};
    return PaddedNumberText(*Thresholds(paper)[Slot(row - 1)]);
}

PaperInfoEdit SetPaperInfo(Workspace& ws, int row, std::string_view typed) {
    if (row < 1 || row > kInfoRows) return {};
    TestPaper& paper = ws.paper;
    const double value = TextToNumber(typed);
    PaperInfoEdit edit;
    if (row == kBandWidthRow) {
        paper.scoreParagraphSpacing = value < 1 ? std::int16_t{1} : ClampedInt16(value);
        // editorText is filled only when the stored width differs from the typed value, so the
        // editor can show the stored one: typed 0.5 is stored and shown as 1, while typed 12
        // leaves editorText empty.
        if (value != paper.scoreParagraphSpacing) edit.editorText = std::to_string(paper.scoreParagraphSpacing);
    } else {
        *Thresholds(paper)[Slot(row - 1)] = value;
    }
    // The thresholds and the band width are kept in the paper file like its questions.
    ws.paperChanged = true;
    edit.cellText = PaperInfoText(paper, row);
    return edit;
}

}  // namespace veltora
