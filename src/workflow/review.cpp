/*
 * Builds the doubt review and applies the teacher's verdicts. BuildReview turns each sheet
 * AssessSheets reports into a ReviewSheet, leaving out questions already settled in the sheet's
 * kRecCorrections field. SettleAnswer writes such a verdict, stores the answer and re-scores the
 * sheet, so a later BuildReview no longer lists that question. LocateSheet and QuestionCells
 * re-read a stored image on a copy of the marking recogniser and give the cells of a question, for
 * showing where it was measured.
 */
#include "workflow/review.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "app/number_text.h"
#include "app/trim_spaces.h"
#include "scoring/score_sheet.h"
#include "workflow/image_prefetcher.h"
#include "workflow/read_sheet.h"
#include "workflow/review_corrections.h"

namespace veltora {

namespace {

// Verdicts hold at most one entry per question, because SettleAnswer updates an earlier verdict
// instead of adding a second one.
bool SettledQuestion(const std::vector<AnswerVerdict>& verdicts, int question) {
    return std::ranges::any_of(verdicts, [question](const AnswerVerdict& v) { return v.question == question; });
}

// `settled` counts every stored verdict of the entry, including verdicts on questions no longer
// doubtful; the questions listed carry the answer held now, which may already be a correction.
ReviewSheet ReviewOf(const Workspace& ws, const SheetDoubt& doubt) {
    const std::vector<AnswerVerdict> verdicts = ReadVerdicts(ws.Rec(doubt.entry, kRecCorrections));
    ReviewSheet sheet{.entry = doubt.entry, .number = doubt.number, .questions = {},
                      .settled = static_cast<int>(verdicts.size()), .rescued = ws.Rescued(doubt.entry)};
    for (const QuestionDoubt& q : doubt.questions) {
        if (SettledQuestion(verdicts, q.question)) continue;
        sheet.questions.push_back({q.question, ws.Answer(q.question, doubt.entry),
                                   ws.paper.correctAnswer[static_cast<std::size_t>(q.question)], q.margin,
                                   q.severalForOneLetterKey});
    }
    return sheet;
}

}  // namespace

std::vector<ReviewSheet> BuildReview(const Workspace& ws, float limit) {
    std::vector<ReviewSheet> byEntry;
    for (const SheetDoubt& doubt : AssessSheets(ws, limit)) byEntry.push_back(ReviewOf(ws, doubt));
    // List order: the row each entry is shown at.
    std::vector<int> rowOf(static_cast<std::size_t>(ws.MarkCount()) + 1, 0);
    for (std::size_t r = 1; r < ws.markOrder.size(); ++r) {
        const int entry = ws.markOrder[r];
        if (entry >= 1 && entry <= ws.MarkCount()) rowOf[static_cast<std::size_t>(entry)] = static_cast<int>(r);
    }
    // The stable sort keeps AssessSheets' order between sheets that share both the doubt group and
    // the row.
    std::ranges::stable_sort(byEntry, [&rowOf](const ReviewSheet& a, const ReviewSheet& b) {
        if (a.Doubtful() != b.Doubtful()) return a.Doubtful();
        return rowOf[static_cast<std::size_t>(a.entry)] < rowOf[static_cast<std::size_t>(b.entry)];
    });
    return byEntry;
}

std::optional<std::string> AnswerFromLetters(const TemplateModel& templ, int question, std::string_view typed) {
    if (question < 1 || question >= static_cast<int>(templ.questions.size())) return std::nullopt;
    const ItemLayout& item = templ.questions[static_cast<std::size_t>(question)];
    // returnSet picks a row of returnTable; a set outside 0..kMaxReturnSet gives nothing rather
    // than an out-of-range read.
    if (item.returnSet < 0 || item.returnSet > kMaxReturnSet) return std::nullopt;
    const auto& texts = templ.returnTable[static_cast<std::size_t>(item.returnSet)];
    // Options are recorded by position, so the result follows option order, not typing order.
    // Example: return texts "A", "B", "C" and typed "ca" set chosen[2] and then chosen[0], giving
    // "AC". An empty text skips the loop and gives "".
    std::vector<bool> chosen(static_cast<std::size_t>(std::max<int>(item.fills, 0)), false);
    for (const char letter : TrimSpaces(typed)) {
        const auto same = [letter](const std::string& text) {
            const std::string option = TrimSpaces(text);
            return option.size() == 1 && std::toupper(static_cast<unsigned char>(option[0])) ==
                                             std::toupper(static_cast<unsigned char>(letter));
        };
        int option = -1;
        // Return texts start at index 1, so option k is compared with texts[k + 1]; only a text of
        // one character after trimming can match, and the first match wins.
        for (int k = 0; k < item.fills && k < kMaxReturnEntry && option < 0; ++k)
            if (same(texts[static_cast<std::size_t>(k + 1)])) option = k;
        // One unknown or repeated letter rejects the whole text: "aa" gives nothing.
        if (option < 0 || chosen[static_cast<std::size_t>(option)]) return std::nullopt;
        chosen[static_cast<std::size_t>(option)] = true;
    }
    std::string answer;
    for (std::size_t k = 0; k < chosen.size(); ++k)
        if (chosen[k]) answer += TrimSpaces(texts[k + 1]);
    return answer;
}

bool SettleAnswer(Workspace& ws, int entry, int question, const std::string& answer) {
    if (entry < 1 || entry > ws.MarkCount() || question < 1 || question > ScoredQuestionCount(ws)) return false;
    // Answers holding a separator are refused before anything is written, so a failed call leaves
    // the workspace untouched.
    if (!StorableInVerdicts(answer)) return false;
    std::vector<AnswerVerdict> verdicts = ReadVerdicts(ws.Rec(entry, kRecCorrections));
    // On a repeated verdict only `confirmed` is replaced, so `read` keeps the recogniser's first
    // answer however often the teacher corrects it.
    const auto earlier = std::ranges::find_if(verdicts, [question](const AnswerVerdict& v) { return v.question == question; });
    if (earlier != verdicts.end()) {
        earlier->confirmed = answer;  // the answer first read stays on record
    } else {
        // A first verdict records the answer held now, with any separator characters dropped so
        // the field still parses: a held "A,B" is recorded as "AB".
        std::string read = ws.Answer(question, entry);
        std::erase_if(read, [](char c) { return !StorableInVerdicts(std::string_view(&c, 1)); });
        verdicts.push_back({question, std::move(read), answer});
    }
    ws.SetRec(entry, kRecCorrections, FormatVerdicts(verdicts));
    // The answer must be stored before ScoreSheet runs, or the score would still count the old
    // answer.
    ws.SetAnswer(question, entry, answer);
    ws.SetRec(entry, kRecScore, PaddedNumberText(ScoreSheet(ws, entry)));
    ws.scoresChanged = true;
    return true;
}

std::optional<LocatedSheet> LocateSheet(const Workspace& ws, const MarkingState& marking, int entry) {
    if (entry < 1 || entry > ws.MarkCount()) return std::nullopt;
    DecodedImage decoded = DecodeImageFile(ws.Rec(entry, kRecImage));
    if (!decoded.image) return std::nullopt;
    LocatedSheet sheet{std::move(*decoded.image), marking.recogniser};
    // A fresh RescuePass with marking's switch keeps marking's run counts unchanged.
    RescuePass rescue{.enabled = marking.rescue.enabled};
    if (!RecogniseAsMarking(sheet.recogniser, sheet.image, ws.templ, rescue)) return std::nullopt;
    return sheet;
}

std::vector<CellAddress> QuestionCells(const TemplateModel& templ, int question) {
    std::vector<CellAddress> cells;
    if (question < 1 || question >= static_cast<int>(templ.questions.size())) return cells;
    const ItemLayout& item = templ.questions[static_cast<std::size_t>(question)];
    // j = -1 is the reference cell; orientation 1 steps down rows, any other steps across columns.
    // Example: x 5, y 10, fills 4, orientation 1 gives (5,9) through (5,13), five cells.
    for (int j = -1; j < item.fills; ++j) {
        const CellAddress cell = item.orientation == 1 ? CellAddress{item.x, item.y + j} : CellAddress{item.x + j, item.y};
        // Any cell outside the matrix discards those already collected and gives an empty list.
        if (!DarknessMatrix::Contains(cell.column, cell.row)) return {};  // a question that is never read
        cells.push_back(cell);
    }
    return cells;
}

}  // namespace veltora
