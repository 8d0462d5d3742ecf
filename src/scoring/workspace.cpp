/*
 * Keeps the test paper's per-question columns and the per-sheet marking data in step, checking
 * every index against the limits in the header. TestPaper reshapes its questions by resetting the
 * slot at the end and bubbling it into place with SwapQuestions, so all per-question arrays move
 * together. Workspace stores sheets in sheets_, indexed from 1 and grown by ReserveSheet on a
 * write; reads go through SheetAt and fall back to shared static defaults when nothing is stored.
 * SetMarkCount and RemoveSheet change markCount_, markOrder and sheets_ together, trimming storage
 * above the count with DropUnlistedSheets.
 */
#include "scoring/workspace.h"

#include <algorithm>
#include <utility>

namespace veltora {

namespace {

// Question slots run 0..501, one wider than question numbers on each side, because element 0 holds
// the default.
bool IsQuestionIndex(int q) { return q >= 0 && q < kQuestionSlots; }
// Index 0 is the unused placeholder in sheets_, so it is never accepted as a sheet.
bool IsSheetIndex(int s) { return s >= 1 && s <= kMaxSheets; }

}  // namespace

// ---- TestPaper ------------------------------------------------------------------------

void TestPaper::ResetQuestion(int i, std::int16_t standard) {
    // Index 0, the default column, is never reset here; indices outside 1..500 are silently
    // ignored.
    if (i < 1 || i > kMaxQuestions) return;
    correctAnswer[i].clear();
    mark[i] = 0;
    scoringStandard[i] = standard;
    // The rate and parameter tables are stored row by row, so column i is cleared in each row.
    for (auto& row : scoringRate) row[i] = 0;
    for (auto& row : standardParams) row[i] = 0;
}

bool TestPaper::ExtendTo(int count, std::int16_t standard) {
    // A count at or below testTotal passes: the loop runs zero times and max keeps testTotal, e.g.
    // testTotal 10, count 5 returns true with nothing changed.
    if (count > kMaxQuestions) return false;
    for (int q = testTotal + 1; q <= count; ++q) ResetQuestion(q, standard);
    testTotal = static_cast<std::int16_t>(std::max<int>(testTotal, count));
    return true;
}

void TestPaper::SwapQuestions(int i, int j) {
    // Only the 1..500 bounds are checked, not testTotal, so slots above testTotal can be swapped
    // too.
    if (i < 1 || j < 1 || i > kMaxQuestions || j > kMaxQuestions) return;
    std::swap(correctAnswer[i], correctAnswer[j]);
    std::swap(scoringStandard[i], scoringStandard[j]);
    std::swap(mark[i], mark[j]);
    for (auto& row : scoringRate) std::swap(row[i], row[j]);
    for (auto& row : standardParams) std::swap(row[i], row[j]);
}

bool TestPaper::InsertQuestion(int at, std::int16_t standard) {
    // Example: testTotal 3, at 2 makes testTotal 4, resets slot 4, then swaps (4,3) and (3,2),
    // leaving the fresh question at 2 and the old 2 and 3 at 3 and 4.
    if (testTotal >= kMaxQuestions || at < 1 || at > testTotal + 1) return false;
    ++testTotal;
    // The slot is reset first because DeleteQuestion leaves the deleted question's data above
    // testTotal.
    ResetQuestion(testTotal, standard);
    for (int q = testTotal; q > at; --q) SwapQuestions(q, q - 1);
    return true;
}

bool TestPaper::DeleteQuestion(int at) {
    if (at < 1 || at > testTotal) return false;
    // The deleted question bubbles up to testTotal and falls outside the valid range; its data
    // stays there until ResetQuestion clears that slot.
    for (int q = at; q < testTotal; ++q) SwapQuestions(q, q + 1);
    --testTotal;
    return true;
}

// ---- Marked sheets --------------------------------------------------------------------

bool Workspace::ReserveSheet(int s) {
    // Growing to s + 1 makes index s addressable; markCount_ is not checked, so sheets above the
    // listed count can be stored.
    if (!IsSheetIndex(s)) return false;
    if (s >= static_cast<int>(sheets_.size())) sheets_.resize(static_cast<std::size_t>(s) + 1);
    return true;
}

const Workspace::MarkedSheet* Workspace::SheetAt(int s) const {
    // Returning null for an unstored sheet lets readers give defaults without growing storage.
    if (!IsSheetIndex(s) || s >= static_cast<int>(sheets_.size())) return nullptr;
    return &sheets_[static_cast<std::size_t>(s)];
}

void Workspace::SetMarkCount(int n) {
    // For example, 12000 becomes 10000 and -3 becomes 0.
    markCount_ = std::clamp(n, 0, kMaxSheets);
    DropUnlistedSheets();
    // Element 0 is a placeholder, so n = 3 gives {0, 1, 2, 3}.
    markOrder.assign(static_cast<std::size_t>(markCount_) + 1, 0);
    for (int r = 1; r <= markCount_; ++r) markOrder[static_cast<std::size_t>(r)] = static_cast<std::int16_t>(r);
}

int Workspace::AppendSheet(std::string image) {
    const int e = markCount_ + 1;
    // Fails only when e would exceed 10000, and then returns 0.
    if (!ReserveSheet(e)) return 0;
    // Storage above MarkCount is dropped whenever sheets go, so whatever this slot holds
    // was stored for the sheet being appended.
    auto& rec = sheets_[static_cast<std::size_t>(e)].rec;
    rec = {};
    rec[kRecImage] = std::move(image);
    markCount_ = e;
    // Resizing to e before the push makes the new sheet land at position e whatever length
    // markOrder had, e.g. count 2 gives {0, x, y, 3}.
    markOrder.resize(static_cast<std::size_t>(e));
    markOrder.push_back(static_cast<std::int16_t>(e));
    return e;
}

void Workspace::DropUnlistedSheets() {
    // markCount_ + 1 entries because slot 0 is the placeholder.
    if (static_cast<int>(sheets_.size()) > markCount_ + 1)
        sheets_.resize(static_cast<std::size_t>(markCount_) + 1);
}

bool Workspace::RemoveSheet(int e) {
    if (e < 1 || e > markCount_) return false;
    // Erasing shifts every later sheet down one index; sheet e might never have been stored, hence
    // the size check.
    if (e < static_cast<int>(sheets_.size())) sheets_.erase(sheets_.begin() + e);
    --markCount_;
    DropUnlistedSheets();
    std::vector<std::int16_t> order(1, 0);
    for (std::size_t r = 1; r < markOrder.size(); ++r) {
        const int s = markOrder[r];
        // markCount_ + 1 is the count before removal, so entries outside the old range and e
        // itself are dropped.
        if (s == e || s < 1 || s > markCount_ + 1) continue;
        // Renumbers to match the shifted storage, e.g. {0, 3, 1, 2} without sheet 2 becomes {0, 2,
        // 1}.
        order.push_back(static_cast<std::int16_t>(s > e ? s - 1 : s));
    }
    markOrder = std::move(order);
    return true;
}

const std::string& Workspace::Rec(int s, int field) const {
    // A function-local static outlives every caller, so the returned reference stays valid.
    static const std::string empty;
    const MarkedSheet* sheet = SheetAt(s);
    if (sheet == nullptr || field < 0 || field >= kMarkRecFields) return empty;
    return sheet->rec[static_cast<std::size_t>(field)];
}

bool Workspace::SetRec(int s, int field, std::string text) {
    // The field is checked before ReserveSheet so that a bad field does not grow the sheet table.
    if (field < 0 || field >= kMarkRecFields || !ReserveSheet(s)) return false;
    sheets_[static_cast<std::size_t>(s)].rec[static_cast<std::size_t>(field)] = std::move(text);
    return true;
}

const std::string& Workspace::Answer(int question, int s) const {
    static const std::string empty;
    const MarkedSheet* sheet = SheetAt(s);
    if (sheet == nullptr || !IsQuestionIndex(question) ||
        question >= static_cast<int>(sheet->answers.size()))
        return empty;
    return sheet->answers[static_cast<std::size_t>(question)];
}

bool Workspace::SetAnswer(int question, int s, std::string text) {
    if (!IsQuestionIndex(question) || !ReserveSheet(s)) return false;
    auto& answers = sheets_[static_cast<std::size_t>(s)].answers;
    if (question >= static_cast<int>(answers.size())) {
        // The sheet table may already have grown in ReserveSheet, but the answers vector is not
        // extended just to hold "".
        if (text.empty()) return true;  // reads as "" already
        answers.resize(static_cast<std::size_t>(question) + 1);
    }
    answers[static_cast<std::size_t>(question)] = std::move(text);
    return true;
}

float Workspace::QuestionScore(int question, int s) const {
    const MarkedSheet* sheet = SheetAt(s);
    if (sheet == nullptr || !IsQuestionIndex(question) ||
        question >= static_cast<int>(sheet->questionScore.size()))
        return 0.0f;
    return sheet->questionScore[static_cast<std::size_t>(question)];
}

bool Workspace::SetQuestionScore(int question, int s, float points) {
    if (!IsQuestionIndex(question) || !ReserveSheet(s)) return false;
    auto& scores = sheets_[static_cast<std::size_t>(s)].questionScore;
    if (question >= static_cast<int>(scores.size())) {
        // As with answers, a zero beyond the stored scores is not stored, since reads already give
        // 0.
        if (points == 0.0f) return true;
        scores.resize(static_cast<std::size_t>(question) + 1, 0.0f);
    }
    scores[static_cast<std::size_t>(question)] = points;
    return true;
}

const ReadingMargins& Workspace::Margins(int s) const {
    // The shared default returned for any sheet that is not stored.
    static const ReadingMargins none;
    const MarkedSheet* sheet = SheetAt(s);
    return sheet == nullptr ? none : sheet->margins;
}

bool Workspace::SetMargins(int s, ReadingMargins margins) {
    if (!ReserveSheet(s)) return false;
    sheets_[static_cast<std::size_t>(s)].margins = std::move(margins);
    return true;
}

bool Workspace::Rescued(int s) const {
    const MarkedSheet* sheet = SheetAt(s);
    return sheet != nullptr && sheet->rescued;
}

bool Workspace::SetRescued(int s, bool rescued) {
    if (!ReserveSheet(s)) return false;
    sheets_[static_cast<std::size_t>(s)].rescued = rescued;
    return true;
}

void Workspace::ZeroQuestionScores() {
    for (auto& sheet : sheets_) {
        sheet.questionScore.clear();
        // shrink_to_fit releases the memory; reads then return 0 through the size check in
        // QuestionScore.
        sheet.questionScore.shrink_to_fit();
    }
}

int Workspace::SheetOfResult(int r) const {
    // 0 means "no sheet", as for a row whose sheet is unknown.
    if (r < 0 || r >= static_cast<int>(resultSheet.size())) return 0;
    return resultSheet[static_cast<std::size_t>(r)];
}

// ---- Create/reset operations ----------------------------------------------------------

void Workspace::ResetForRosterLoad() {
    roster.Clear();
    results.Clear();
    rosterCount = 0;
    resultCount = 0;
    // Question scores go because the results that matched sheets to examinees are being discarded.
    ZeroQuestionScores();
}

void Workspace::BlankRoster() {
    // Only the counts reset; stored rows remain beyond the counts.
    rosterCount = 0;
    resultCount = 0;
}

void Workspace::BlankPaper() { paper.testTotal = 0; }

void Workspace::DeleteAllSheets() {
    SetMarkCount(0);
    // assign(1, ...) keeps slot 0 as the placeholder so sheet indices stay 1-based.
    sheets_.assign(1, MarkedSheet{});
    results.Clear();
    resultSheet.clear();
    rankOrder.clear();
    // Rows beyond the emptied table would read as empty anyway; no count may point past
    // the rows a later reader expects to find.
    resultCount = 0;
}

void Workspace::ResetForMerge() {
    results.Clear();
    // One entry per existing row plus one per possible unmatched sheet and the placeholder; a
    // negative count counts as 0, e.g. resultCount 30 gives 10031 zeros.
    resultSheet.assign(static_cast<std::size_t>(std::max<int>(resultCount, 0)) + kMaxSheets + 1, 0);
    rankOrder.clear();
}

void Workspace::ResetForResultsLoad() {
    results.Clear();
    resultCount = 0;
}

}  // namespace veltora
