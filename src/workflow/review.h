#pragma once
// Reviewing the doubtful readings of the marked sheets: which sheets and questions to show
// (doubtful sheets first), the cells of a question as the recogniser measured them, and the
// teacher's verdict on an answer, which re-scores the sheet.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recognition/raster.h"
#include "recognition/recogniser.h"
#include "scoring/sheet_doubt.h"
#include "scoring/workspace.h"
#include "workflow/marking_state.h"

namespace veltora {

struct ReviewQuestion {
    int question = 0;
    std::string read;  // the answer the sheet holds now
    std::string key;   // the paper's correct answer
    float margin = kNotMeasured;
    bool severalForOneLetterKey = false;
};

struct ReviewSheet {
    int entry = 0;
    std::vector<NumberDoubt> number;
    std::vector<ReviewQuestion> questions;  // doubtful and not yet settled by the teacher
    int settled = 0;                        // answers the teacher confirmed or corrected
    bool rescued = false;                   // read by the rescue reading: worth a look as a whole
    bool Doubtful() const { return !number.empty() || !questions.empty() || rescued; }
};

// Every recognised sheet, the doubtful ones first, each group in marking-list order. A
// question the teacher has settled is no longer listed as doubtful.
std::vector<ReviewSheet> BuildReview(const Workspace& ws, float limit = kDoubtMargin);

// `typed` as the answer text of `question`: each letter matched (letter case ignored) to
// one of the question's options, the options' return texts in option order; "" stays ""
// (no answer). Nothing when a letter is no option of the question or appears twice.
std::optional<std::string> AnswerFromLetters(const TemplateModel& templ, int question, std::string_view typed);

// The teacher's verdict: sheet `entry` answers `question` with `answer` (the answer read
// when accepting it). The answer is stored, the verdict recorded with the answer first
// read, the sheet scored again with ScoreSheet and its score text updated as marking
// stores it; the score set counts as changed. False (nothing changed) when the entry or
// question is outside the marked sheets and the scored questions, or the answer cannot be
// stored.
bool SettleAnswer(Workspace& ws, int entry, int question, const std::string& answer);

// The sheet image of `entry` recognised again as marking reads it, on a copy of the marking
// recogniser (so a sheet whose corners tie keeps the orientation marking used), for showing
// where each cell was measured. The marking state is untouched. Nothing when the file is
// gone, unreadable or not recognised.
struct LocatedSheet {
    Raster image;
    Recogniser recogniser;
};
std::optional<LocatedSheet> LocateSheet(const Workspace& ws, const MarkingState& marking, int entry);

// The cells of `question` as (column, row): the reference cell before the first option,
// then the options in order; none when one of them lies outside the darkness matrix (the
// question is never read).
struct CellAddress {
    int column = 0;
    int row = 0;
};
std::vector<CellAddress> QuestionCells(const TemplateModel& templ, int question);

}  // namespace veltora
