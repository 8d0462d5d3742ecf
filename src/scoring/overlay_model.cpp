/*
 * Builds the drawable overlay of the sheet a Recogniser read last. BuildSheetOverlay always copies
 * the image size, but adds the rest only when recognition reached kDone: the four frame corners,
 * the grid lines, the cell size, and a reading of each question and examinee-number digit. Each
 * question is decided again from the recogniser's darkness and levels, compared with its key, and
 * judged doubtful by the same margin rule as the review, using margins that MeasureMargins takes
 * from this reading. Cell centres come from the recogniser's centre matrix, and grid lines come
 * from either the rescue's homography or the placed side points.
 */
#include "scoring/overlay_model.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/ascii_case.h"
#include "app/trim_spaces.h"
#include "recognition/examinee_number.h"
#include "scoring/mark_decision.h"
#include "scoring/score_sheet.h"
#include "scoring/sheet_doubt.h"

namespace veltora {
namespace {

// Positions run down a column when the orientation is 1 and along a row otherwise. For an item at
// (4,7), position 2 is column 4, row 9 when vertical, or column 6, row 7 when horizontal. A cell
// outside the matrix gives a default Point16.
Point16 CellCentre(const Recogniser& r, const ItemLayout& item, int position) {
    const int column = item.orientation == 1 ? item.x : item.x + position;
    const int row = item.orientation == 1 ? item.y + position : item.y;
    return DarknessMatrix::Contains(column, row) ? r.Centres().At(column, row) : Point16{};
}

std::string ReturnText(const TemplateModel& model, int returnSet, int entry) {
    // Entries are counted from 1. An out-of-range set or entry gives "", which KeyHolds never
    // counts as held.
    if (returnSet < 0 || returnSet > kMaxReturnSet || entry < 1 || entry > kMaxReturnEntry) return {};
    return TrimSpaces(model.returnTable[static_cast<std::size_t>(returnSet)][static_cast<std::size_t>(entry)]);
}

// Case-insensitive substring test: key "AC" holds option text "c". Empty option text is refused,
// because an empty text would otherwise be found in every key.
bool KeyHolds(const std::string& key, const std::string& optionText) {
    if (optionText.empty()) return false;
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), LowerAscii);
        return text;
    };
    return lower(key).find(lower(optionText)) != std::string::npos;
}

// In a wrong answer a filled bubble the key holds is still right, and a bubble the key
// holds but the examinee left empty shows where the answer was.
CellTone QuestionCellTone(const OverlayQuestion& q, bool filled, bool inKey) {
    // Doubt overrides every other tone, so all cells of a doubtful question are drawn alike.
    if (q.doubtful) return CellTone::kDoubtful;
    if (filled) return q.wrong && !inKey ? CellTone::kWrong : CellTone::kFilled;
    return q.wrong && inKey ? CellTone::kKey : CellTone::kEmpty;
}

OverlayQuestion ReadQuestion(const Recogniser& r, const TemplateModel& model, int number, const std::string& key,
                             float margin, float limit) {
    OverlayQuestion q;
    q.number = number;
    q.key = TrimSpaces(key);
    q.answer = DecideAnswer(model, number, r.Darkness(), r.Levels());
    // A question without a key is never wrong, so its filled cells stay kFilled and no cell
    // becomes kKey.
    q.wrong = !q.key.empty() && q.answer != q.key;
    // This is the same JudgeQuestion that AssessSheets uses, so the overlay and the review agree
    // on which questions are doubtful.
    q.doubtful = JudgeQuestion(number, margin, q.key, q.answer, limit).Doubtful();
    const ItemLayout& item = model.questions[static_cast<std::size_t>(number)];
    const std::vector<bool> filled = FilledOptions(model, number, r.Darkness(), r.Levels());
    for (std::size_t j = 0; j < filled.size(); ++j) {
        // Option j is entry j+1 of the item's return set, and that entry's text is looked up in
        // the key.
        const bool inKey = KeyHolds(q.key, ReturnText(model, item.returnSet, static_cast<int>(j) + 1));
        // The tone reads q.wrong and q.doubtful, so both must be set before this loop runs.
        q.options.push_back({CellCentre(r, item, static_cast<int>(j)), filled[j], QuestionCellTone(q, filled[j], inKey)});
    }
    return q;
}

OverlayDigit ReadDigit(const Recogniser& r, const TemplateModel& model, const ItemLayout& item, float margin,
                       float limit) {
    OverlayDigit digit;
    const std::optional<std::array<bool, kCellsPerDigit>> marked = MarkedDigitCells(r.Darkness(), item);
    // With no marked cells returned, the digit has no cells, empty text and no doubt.
    if (!marked) return digit;
    // Readable only with exactly one marked cell. None or several leave the text "" and make every
    // cell doubtful.
    const bool readable = std::count(marked->begin(), marked->end(), true) == 1;
    digit.doubtful = !readable || NarrowMargin(margin, limit);
    for (int k = 0; k < kCellsPerDigit; ++k) {
        const bool filled = (*marked)[static_cast<std::size_t>(k)];
        if (readable && filled) digit.text = ReturnText(model, item.returnSet, k + 1);
        const CellTone tone = digit.doubtful ? CellTone::kDoubtful : filled ? CellTone::kFilled : CellTone::kEmpty;
        digit.cells.push_back({CellCentre(r, item, k), filled, tone});
    }
    return digit;
}

Point16 ToPoint16(PointD p) {
    // Rounds to the nearest integer, then clamps to the 16-bit range: 40000.6 becomes 32767 and
    // -3.4 becomes -3.
    const auto clamp = [](double v) { return static_cast<std::int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0)); };
    return {clamp(p.x), clamp(p.y)};
}

// The rescue's grid: the template's cell borders, head rows included, through its map.
std::vector<GridLine> PlacedGridLines(const Homography& map, const TemplateModel& model) {
    std::vector<GridLine> lines;
    // Template units: horizontal lines span u 0..right at each v from -cardHeadRows to cardRows,
    // and vertical lines span v top..bottom at each u. With 2 head rows, 30 rows and 20 columns
    // that gives 33 horizontal and 21 vertical lines.
    const double top = -model.cardHeadRows, bottom = model.cardRows, right = model.cardColumns;
    for (int v = -model.cardHeadRows; v <= model.cardRows; ++v)
        lines.push_back({ToPoint16(map.Map(0, v)), ToPoint16(map.Map(right, v))});
    for (int u = 0; u <= model.cardColumns; ++u)
        lines.push_back({ToPoint16(map.Map(u, top)), ToPoint16(map.Map(u, bottom))});
    return lines;
}

// The grid lines the method placed along the sides: each joins the two ends of one line.
std::vector<GridLine> GridLines(const Recogniser& r, const TemplateModel& model) {
    // A rescued sheet draws its perspective map. Otherwise the lines come from the side points the
    // recogniser set.
    if (const std::optional<Homography> map = r.PlacedGrid()) return PlacedGridLines(*map, model);
    std::vector<GridLine> lines;
    const auto join = [&lines](const SidePointArray& from, const SidePointArray& to) {
        // The flags of lines up to 100 are cleared before every sheet; beyond, they may be stale.
        for (int i = SidePointArray::kFirst; i <= kMaxCellIndex; ++i)
            if (from[i].set && to[i].set) lines.push_back({{from[i].x, from[i].y}, {to[i].x, to[i].y}});
    };
    // Left-to-right pairs give the horizontal lines and top-to-bottom pairs the vertical ones. An
    // index is drawn only when both of its ends are set.
    join(r.SidePoints(Side::kLeft), r.SidePoints(Side::kRight));
    join(r.SidePoints(Side::kTop), r.SidePoints(Side::kBottom));
    return lines;
}

}  // namespace

std::vector<std::string> ScoredKeys(const Workspace& ws) {
    std::vector<std::string> keys;
    // correctAnswer is indexed by question number, so element 0 of the result holds question 1's
    // key.
    for (int q = 1; q <= ScoredQuestionCount(ws); ++q) keys.push_back(ws.paper.correctAnswer[static_cast<std::size_t>(q)]);
    return keys;
}

SheetOverlay BuildSheetOverlay(const Recogniser& r, const TemplateModel& model, const std::vector<std::string>& keys,
                               float limit) {
    SheetOverlay overlay;
    overlay.imageWidth = r.ImageWidth();
    overlay.imageHeight = r.ImageHeight();
    // An unfinished recognition returns here, with recognised false and only the image size
    // filled.
    if (r.Stage() != RecognitionStage::kDone) return overlay;
    overlay.recognised = true;
    for (const Corner* corner : {&r.CornerTL(), &r.CornerTR(), &r.CornerBR(), &r.CornerBL()})
        overlay.corners.push_back({corner->x, corner->y});
    overlay.grid = GridLines(r, model);
    overlay.cellWidth = r.CellWidth();
    overlay.cellHeight = r.CellHeight();
    // Element 0 of model.questions is unused, so size()-1 layouts exist. Questions are capped by
    // both the keys given and the layouts.
    const int questions = std::min<int>(static_cast<int>(keys.size()), static_cast<int>(model.questions.size()) - 1);
    const ReadingMargins margins = MeasureMargins(model, questions, r);
    // Margin vectors hold item 1 at index 0. An item past their end gets kNotMeasured.
    const auto marginOf = [](const std::vector<float>& all, int item) {
        const std::size_t i = static_cast<std::size_t>(item - 1);
        return i < all.size() ? all[i] : kNotMeasured;
    };
    for (int q = 1; q <= questions; ++q)
        overlay.questions.push_back(
            ReadQuestion(r, model, q, keys[static_cast<std::size_t>(q - 1)], marginOf(margins.questions, q), limit));
    // Digit layouts also start at index 1; the count is capped by idDigitNumber and by the layouts
    // stored.
    const int digits = std::min<int>(model.idDigitNumber, static_cast<int>(model.digits.size()) - 1);
    for (int d = 1; d <= digits; ++d)
        overlay.digits.push_back(
            ReadDigit(r, model, model.digits[static_cast<std::size_t>(d)], marginOf(margins.digits, d), limit));
    return overlay;
}

}  // namespace veltora
