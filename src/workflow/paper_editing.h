#pragma once
// The edits of the paper editor, free of any window: typed answers and marks, one answer
// given to a block of questions, inserting, deleting and moving questions, and the paper
// information (grade thresholds and score band width). Every edit marks the paper changed,
// so that closing the program offers to save it.
#include <optional>
#include <string>
#include <string_view>

#include "scoring/workspace.h"

namespace veltora {

// Messages (section "main") of the question commands.
inline constexpr std::string_view kTooManyQuestionsKey = "DUIBUQIKAOTIBUNENGCHAOGUO500";
inline constexpr std::string_view kSelectQuestionsKey = "QINGXIANXUANZEYAOSHANCHUDEJILU";

// The answer kept for a typed text: every blank and every comma removed ("A B" -> "AB").
std::string StoredAnswer(std::string_view typed);

// Questions first..last (in either order, at least 1, at most testTotal) get the typed
// answer; the paper counts as changed only when an answer differs from the one it had.
// False, with nothing changed, when no question of the range exists.
bool SetTypedAnswer(Workspace& ws, int first, int last, std::string_view typed);

// Question q's mark becomes the number the typed text starts with ("2,5" -> 2).
bool SetTypedMark(Workspace& ws, int q, std::string_view typed);

// Inserts a question after question `after` (0: before the first): standard 1, no answer,
// the mark and the parameter columns of question `after`. Returns "" when inserted, else
// the message key (the paper already holds 500 questions).
std::string InsertQuestionAfter(Workspace& ws, int after);

// Deletes the block of questions between `current` and `selectionEnd` (either order) and
// closes the gap. "" when deleted, else the message key (no question selected).
std::string DeleteQuestions(Workspace& ws, int current, int selectionEnd);

// Swaps question `row` with its neighbour above (step -1) or below (step +1). Returns the
// row the question now stands at (`row` itself when it cannot move).
int MoveQuestion(Workspace& ws, int row, int step);

// ---- Paper information: rows 1..4 grade thresholds A..D, row 5 the score band width ----
inline constexpr int kInfoRows = 5;
inline constexpr int kBandWidthRow = 5;

// The value shown in row `row` (the padded text form of the number).
std::string PaperInfoText(const TestPaper& paper, int row);

struct PaperInfoEdit {
    std::string cellText;                   // what the value cell shows now
    std::optional<std::string> editorText;  // the editor's text when it must change
};
// Stores the typed value of row `row`. A band width below 1 becomes 1 and one with a
// fraction its nearest whole number (halves to even); the editor then shows that number.
// A text that already reads as the stored whole number ("2.", "02") is left as typed, so
// that a fraction can be typed digit by digit.
PaperInfoEdit SetPaperInfo(Workspace& ws, int row, std::string_view typed);

}  // namespace veltora
