#include "scoring/mark_decision.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/number_text.h"
#include "scoring/answer_text.h"
#include "scoring/score_sheet.h"

namespace veltora {

namespace {

struct Cell {
    int column;
    int row;
};

// Position j = -1 is the reference cell before the first option; 0.. are the options.
Cell CellOf(const ItemLayout& q, int j) {
    if (q.orientation == 1) return {q.x, q.y + j};
    return {q.x + j, q.y};
}

bool AllCellsInside(const ItemLayout& q) {
    const Cell first = CellOf(q, -1);
    const Cell last = CellOf(q, q.fills - 1);
    return DarknessMatrix::Contains(first.column, first.row) &&
           DarknessMatrix::Contains(last.column, last.row);
}

std::string ReturnText(const TemplateModel& templ, int returnSet, int entry) {
    if (returnSet < 0 || returnSet > kMaxReturnSet || entry < 0 || entry > kMaxReturnEntry) return {};
    return TrimSpaces(templ.returnTable[static_cast<std::size_t>(returnSet)][static_cast<std::size_t>(entry)]);
}

// The grey levels of one question's cells and the thresholds the decision holds them
// against. The decision and its margins are both read from here, so they cannot part.
struct QuestionTests {
    std::vector<double> options;  // grey level of each option cell
    double maxAll = -300, minAll = 300, maxOpt = -300, minOpt = 300, sum = 0;
    double gridMean = 0, gridMin = 0, r = 0, mean = 0, f = 0, spread = 0;

    bool Answered() const {
        return minOpt < gridMean + r / 15 &&
               minOpt < minAll + spread * 5 / 10 &&
               minOpt < gridMin + r * f &&
               spread > r / 12 &&
               (maxOpt - minOpt > r / 8 || mean < gridMean - r / 5);
    }
    bool Filled(double d) const { return d < minOpt + spread * 5.5 / 10 || d < gridMin + r / 10; }

    // Signed distances to the thresholds of the same tests: positive where a test holds.
    // An all-of test is as close to deciding otherwise as its closest part while it holds,
    // and as its farthest part while it fails (every failing part has to turn); an any-of
    // test the other way round.
    double AnsweredMargin() const {
        return std::min({gridMean + r / 15 - minOpt,
                         minAll + spread * 5 / 10 - minOpt,
                         gridMin + r * f - minOpt,
                         spread - r / 12,
                         std::max(maxOpt - minOpt - r / 8, gridMean - r / 5 - mean)});
    }
    double FilledMargin(double d) const { return std::max(minOpt + spread * 5.5 / 10 - d, gridMin + r / 10 - d); }
};

std::optional<QuestionTests> MeasureQuestion(const TemplateModel& templ, int question, const DarknessMatrix& m,
                                             const GridLevels& grid) {
    if (question < 1 || question >= static_cast<int>(templ.questions.size())) return std::nullopt;
    const ItemLayout& q = templ.questions[static_cast<std::size_t>(question)];
    if (q.fills <= 0 || !AllCellsInside(q)) return std::nullopt;

    QuestionTests t;
    for (int j = -1; j < q.fills; ++j) {
        const Cell c = CellOf(q, j);
        const double d = m.At(c.column, c.row);
        t.maxAll = std::max(t.maxAll, d);
        t.minAll = std::min(t.minAll, d);
        t.sum += d;
        if (j >= 0) {
            t.options.push_back(d);
            t.maxOpt = std::max(t.maxOpt, d);
            t.minOpt = std::min(t.minOpt, d);
        }
    }
    t.gridMean = grid.mean;
    t.gridMin = grid.min;
    t.r = static_cast<double>(grid.max - grid.min);
    t.mean = t.sum / (q.fills + 1);
    t.f = (710 - t.r) / 700;
    t.spread = t.maxAll - t.minAll;
    return t;
}

}  // namespace

std::vector<bool> FilledOptions(const TemplateModel& templ, int question, const DarknessMatrix& m,
                                const GridLevels& grid) {
    const std::optional<QuestionTests> t = MeasureQuestion(templ, question, m, grid);
    if (!t) return {};
    std::vector<bool> filled(t->options.size(), false);
    if (!t->Answered()) return filled;
    for (std::size_t j = 0; j < filled.size(); ++j) filled[j] = t->Filled(t->options[j]);
    return filled;
}

std::string DecideAnswer(const TemplateModel& templ, int question, const DarknessMatrix& m,
                         const GridLevels& grid) {
    const std::vector<bool> filled = FilledOptions(templ, question, m, grid);
    std::string answer;
    for (std::size_t j = 0; j < filled.size(); ++j) {
        if (filled[j]) answer += ReturnText(templ, templ.questions[static_cast<std::size_t>(question)].returnSet,
                                            static_cast<int>(j) + 1);
    }
    return TrimSpaces(answer);
}

float QuestionMargin(const TemplateModel& templ, int question, const DarknessMatrix& m, const GridLevels& grid) {
    const std::optional<QuestionTests> t = MeasureQuestion(templ, question, m, grid);
    if (!t) return kNotMeasured;
    double margin = std::abs(t->AnsweredMargin());
    // Which options count as filled only matters once the question counts as answered; the
    // darkest is then filled whatever its level.
    if (t->Answered())
        for (const double d : t->options)
            if (d != t->minOpt) margin = std::min(margin, std::abs(t->FilledMargin(d)));
    // A grid without contrast has no range to measure against: every decision is a guess.
    return t->r > 0 ? static_cast<float>(margin / t->r) : 0.0f;
}

void MarkDecision(Workspace& ws, int sheet, const DarknessMatrix& m, const GridLevels& grid) {
    if (sheet < 1 || sheet > kMaxSheets) return;
    const int n = ScoredQuestionCount(ws);
    for (int i = 1; i <= n; ++i) ws.SetAnswer(i, sheet, DecideAnswer(ws.templ, i, m, grid));
    ws.lastScoreText = PaddedNumberText(ScoreSheet(ws, sheet));
}

}  // namespace veltora
