#include "template/template_validation.h"

#include <algorithm>
#include <string_view>

namespace veltora {
namespace {

std::string Range(int low, int high) { return std::to_string(low) + ".." + std::to_string(high); }

void CheckValue(std::vector<std::string>& problems, std::string_view what, int value, int low, int high) {
    if (value < low || value > high)
        problems.push_back(std::string(what) + " is " + std::to_string(value) + ", outside " + Range(low, high));
}

std::string Cell(int column, int row) { return "(" + std::to_string(column) + ", " + std::to_string(row) + ")"; }

// The cells of an item from position `first` to `last` along its direction.
struct CellRun {
    int firstColumn, firstRow, lastColumn, lastRow;
    std::string Text() const { return Cell(firstColumn, firstRow) + " to " + Cell(lastColumn, lastRow); }
};

CellRun RunOf(const ItemLayout& layout, int first, int last) {
    if (layout.orientation == 1) return {layout.x, layout.y + first, layout.x, layout.y + last};
    return {layout.x + first, layout.y, layout.x + last, layout.y};
}

// Every cell address lies in -20..100; false (with the problem noted) otherwise.
bool CheckCellIndices(std::vector<std::string>& problems, const std::string& item, const CellRun& run) {
    const auto inside = [](int index) { return index >= kMinCellIndex && index <= kMaxCellIndex; };
    if (inside(run.firstColumn) && inside(run.firstRow) && inside(run.lastColumn) && inside(run.lastRow)) return true;
    problems.push_back(item + " uses the cells " + run.Text() + ", outside columns and rows " +
                       Range(kMinCellIndex, kMaxCellIndex));
    return false;
}

// The cells that are read lie on the printed grid: columns 1..CARD_Columns, rows from
// the topmost head row down to CARD_Rows. Cells off the grid are measured on blank paper
// and would read as never filled, so every sheet would lose the item without a word.
void CheckOnGrid(std::vector<std::string>& problems, const TemplateModel& model, const std::string& item,
                 const CellRun& run) {
    const int topRow = 1 - model.cardHeadRows;
    const auto onGrid = [&](int column, int row) {
        return column >= 1 && column <= model.cardColumns && row >= topRow && row <= model.cardRows;
    };
    if (onGrid(run.firstColumn, run.firstRow) && onGrid(run.lastColumn, run.lastRow)) return;
    problems.push_back(item + " uses the cells " + run.Text() + ", off the grid of columns " +
                       Range(1, model.cardColumns) + " and rows " + Range(topRow, model.cardRows));
}

void CheckItems(std::vector<std::string>& problems, const TemplateModel& model, const std::vector<ItemLayout>& items,
                int count, int limit, std::string_view noun, bool isQuestion) {
    const int held = static_cast<int>(items.size()) - 2;
    if (count > held && count <= limit)
        problems.push_back("only " + std::to_string(std::max(held, 0)) + " " + std::string(noun) +
                           " layouts are held for a count of " + std::to_string(count));
    const int last = std::min({count, limit, held});
    for (int index = 1; index <= last; ++index) {
        const ItemLayout& layout = items[index];
        const std::string item = std::string(noun) + " " + std::to_string(index);
        CheckValue(problems, item + ": return set", layout.returnSet, 0, kMaxReturnSet);
        const int cells = isQuestion ? layout.fills : kIdDigitCells;
        if (isQuestion) CheckValue(problems, item + ": number of options", layout.fills, 1, kMaxOptionFills);
        // A question's position -1 is its reference cell (the printed question number)
        // before option 1: within the index limits, but it may lie beside the grid.
        const int first = isQuestion ? -1 : 0;
        if (!CheckCellIndices(problems, item, RunOf(layout, first, std::max(cells, 0) - 1))) continue;
        if (cells >= 1 && cells <= kMaxOptionFills) CheckOnGrid(problems, model, item, RunOf(layout, 0, cells - 1));
    }
}

}  // namespace

std::vector<std::string> ValidateTemplate(const TemplateModel& model) {
    std::vector<std::string> problems;
    if (!model.fileProblem.empty()) return {model.fileProblem};
    // A template without questions would "recognise" every sheet with no answers.
    CheckValue(problems, "Questions_Total", model.questionsTotal, 1, kMaxTemplateQuestions);
    CheckValue(problems, "CARD_Columns", model.cardColumns, kMinCardCells, kMaxCardColumns);
    CheckValue(problems, "CARD_Rows", model.cardRows, kMinCardCells, kMaxCardRows);
    CheckValue(problems, "CARD__Head_Rows", model.cardHeadRows, 0, kMaxCardHeadRows);
    CheckValue(problems, "CARD__Head_Rows + CARD_Rows", model.cardHeadRows + model.cardRows, 0, kMaxCardLines);
    CheckValue(problems, "ID_DigitNumber", model.idDigitNumber, 0, kMaxIdDigits);
    CheckValue(problems, "ReturnCounts", model.returnCounts, 0, kMaxReturnSet);
    // Grid checks need a grid within the limits.
    if (!problems.empty()) return problems;
    CheckItems(problems, model, model.questions, model.questionsTotal, kMaxTemplateQuestions, "question", true);
    CheckItems(problems, model, model.digits, model.idDigitNumber, kMaxIdDigits, "examinee-number digit", false);
    return problems;
}

}  // namespace veltora
