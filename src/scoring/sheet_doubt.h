#pragma once
// Which readings of the marked sheets a teacher should look at: a question whose mark
// decision came close to deciding otherwise, several options read on a question whose key
// has one letter, and an examinee number that is unreadable ("0"), read narrowly, shared
// with another sheet or missing from the roster.
#include <string_view>
#include <vector>

#include "recognition/darkness_matrix.h"
#include "recognition/reading_margins.h"
#include "recognition/recogniser.h"
#include "scoring/workspace.h"

namespace veltora {

// A decision whose margin is below this share of the grid's range is doubtful. Measured on
// rendered sheets where a fifth of the questions carry a partial fill, a light mark, an
// erasure or a stray stroke (the doubt-measure test prints the table): at 0.08 every
// reading that differed from what the pupil meant fell below it, and 4 % of the right ones
// (all of them scribbled on); clean marks and blanks stay above about 0.2.
inline constexpr float kDoubtMargin = 0.08f;

// The margins of questions 1..`questions` and of every examinee-number digit of `templ`,
// from the darkness of a sheet just recognised.
ReadingMargins MeasureMargins(const TemplateModel& templ, int questions, const DarknessMatrix& m,
                              const GridLevels& grid);
// The same for the sheet `r` has just read; a reading off a grid the self-check found
// implausible (and no rescue replaced) has every margin 0, so all of it is doubtful.
ReadingMargins MeasureMargins(const TemplateModel& templ, int questions, const Recogniser& r);

struct QuestionDoubt {
    int question = 0;
    float margin = kNotMeasured;
    bool narrow = false;                  // margin below the limit
    bool severalForOneLetterKey = false;  // e.g. AB read where the key is A
    bool Doubtful() const { return narrow || severalForOneLetterKey; }
};

// The one rule that makes a reading doubtful, shared by the review and the marked-up
// sheets: a margin below the limit.
inline bool NarrowMargin(float margin, float limit = kDoubtMargin) { return margin < limit; }

// Question `question`, read as `answer` with `margin` against the paper's `key`.
QuestionDoubt JudgeQuestion(int question, float margin, std::string_view key, std::string_view answer,
                            float limit = kDoubtMargin);

enum class NumberDoubt {
    kUnreadable,   // read as "0": a digit without a mark or with several
    kNarrowDigit,  // a digit's margin below the limit
    kDuplicate,    // another listed sheet carries the same number
    kNotOnRoster,  // a roster is loaded and does not hold the number
};

struct SheetDoubt {
    int entry = 0;
    std::vector<QuestionDoubt> questions;  // the doubtful ones, in question order
    std::vector<NumberDoubt> number;
    bool Doubtful() const { return !questions.empty() || !number.empty(); }
};

// The doubts of every recognised sheet 1..MarkCount() (a sheet without a score was not
// recognised and has nothing to doubt), in entry order. A sheet whose margins were never
// measured (one read back from a score set) is judged by its answers and number alone.
std::vector<SheetDoubt> AssessSheets(const Workspace& ws, float limit = kDoubtMargin);

// Whether an answer read on a question with key `key` holds several options where the key
// has one.
bool SeveralForOneLetterKey(std::string_view key, std::string_view answer);

}  // namespace veltora
