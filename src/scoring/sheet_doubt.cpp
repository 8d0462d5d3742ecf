/*
 * Decides which readings of the marked sheets need a look. MeasureMargins collects each question's
 * and digit's decision margin from a sheet's darkness. JudgeQuestion applies the narrow-margin
 * rule and the several-options-for-a-one-letter-key rule. AssessSheets visits every listed sheet
 * that has a score, judges its questions with the margins stored for it, and checks its number
 * against a NumberCensus of the list and roster built once.
 */
#include "scoring/sheet_doubt.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "app/ascii_case.h"
#include "app/text_to_number.h"
#include "app/trim_spaces.h"
#include "recognition/examinee_number.h"
#include "scoring/mark_decision.h"
#include "scoring/score_sheet.h"

namespace veltora {

namespace {

std::string UpperTrimmed(std::string_view text) {
    std::string upper = TrimSpaces(text);
    // Trimmed and upper-cased on both sides, so roster "ab12 " matches a read "AB12".
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// What every sheet's number is checked against: how often each number occurs in the list
// and the numbers of the roster (matched as the merge matches them).
struct NumberCensus {
    std::unordered_map<std::string, int> listed;
    std::unordered_set<std::string> roster;

    explicit NumberCensus(const Workspace& ws) {
        // Every listed sheet's number is counted, so the at() lookup in NumberDoubts always finds
        // the sheet's own number.
        for (int s = 1; s <= ws.MarkCount(); ++s) ++listed[ws.Rec(s, kRecExamineeNo)];
        for (int r = 1; r <= ws.rosterCount; ++r) roster.insert(UpperTrimmed(ws.roster.Cell(r, kRosterNo)));
    }
};

std::vector<NumberDoubt> NumberDoubts(const Workspace& ws, const NumberCensus& census, int s,
                                      const std::vector<float>& digitMargins, float limit) {
    std::vector<NumberDoubt> doubts;
    const std::string& number = ws.Rec(s, kRecExamineeNo);
    if (number.empty()) return doubts;  // the template has no number block
    // An unreadable number gets only this doubt; the checks below are skipped.
    if (number == "0") return {NumberDoubt::kUnreadable};
    if (std::ranges::any_of(digitMargins, [limit](float margin) { return NarrowMargin(margin, limit); }))
        doubts.push_back(NumberDoubt::kNarrowDigit);
    // The same rule as the list's duplicate check: a positive number written twice.
    if (TextToNumber(number) > 0 && census.listed.at(number) > 1) doubts.push_back(NumberDoubt::kDuplicate);
    if (ws.rosterCount > 0 && !census.roster.contains(UpperTrimmed(number))) doubts.push_back(NumberDoubt::kNotOnRoster);
    return doubts;
}

}  // namespace

ReadingMargins MeasureMargins(const TemplateModel& templ, int questions, const DarknessMatrix& m,
                              const GridLevels& grid) {
    ReadingMargins margins;
    for (int q = 1; q <= questions; ++q) margins.questions.push_back(QuestionMargin(templ, q, m, grid));
    for (int d = 1; d <= templ.idDigitNumber; ++d) margins.digits.push_back(DigitMargin(m, templ, d, grid));
    return margins;
}

ReadingMargins MeasureMargins(const TemplateModel& templ, int questions, const Recogniser& r) {
    ReadingMargins margins = MeasureMargins(templ, questions, r.Darkness(), r.Levels());
    // Zeroing every margin puts each one below any positive limit, so with the default 0.08 all of
    // them count as narrow.
    if (r.GridUnconfirmed()) {
        std::ranges::fill(margins.questions, 0.0f);
        std::ranges::fill(margins.digits, 0.0f);
    }
    return margins;
}

QuestionDoubt JudgeQuestion(int question, float margin, std::string_view key, std::string_view answer, float limit) {
    return {.question = question, .margin = margin, .narrow = NarrowMargin(margin, limit),
            .severalForOneLetterKey = SeveralForOneLetterKey(key, answer)};
}

bool SeveralForOneLetterKey(std::string_view key, std::string_view answer) {
    // Key " A " with answer "AB" gives true; a key of two or more letters never does.
    return TrimSpaces(key).size() == 1 && TrimSpaces(answer).size() > 1;
}

std::vector<SheetDoubt> AssessSheets(const Workspace& ws, float limit) {
    const NumberCensus census(ws);
    const int questions = ScoredQuestionCount(ws);
    std::vector<SheetDoubt> sheets;
    for (int s = 1; s <= ws.MarkCount(); ++s) {
        // A sheet without a score was not recognised; it is skipped and does not appear in the
        // result.
        if (ws.Rec(s, kRecScore).empty()) continue;
        const ReadingMargins& margins = ws.Margins(s);
        SheetDoubt sheet{.entry = s, .questions = {}, .number = NumberDoubts(ws, census, s, margins.digits, limit)};
        for (int q = 1; q <= questions; ++q) {
            const std::size_t i = static_cast<std::size_t>(q - 1);
            // Questions beyond the stored margins, such as those of a sheet read back from a score
            // set, get kNotMeasured.
            const float margin = i < margins.questions.size() ? margins.questions[i] : kNotMeasured;
            const QuestionDoubt doubt =
                JudgeQuestion(q, margin, ws.paper.correctAnswer[static_cast<std::size_t>(q)], ws.Answer(q, s), limit);
            if (doubt.Doubtful()) sheet.questions.push_back(doubt);
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

}  // namespace veltora
