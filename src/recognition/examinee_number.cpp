#include "recognition/examinee_number.h"

#include <algorithm>
#include <cmath>

#include "app/trim_spaces.h"
#include "recognition/reading_margins.h"

namespace veltora {

namespace {

// The darkness of the ten cells of one digit group, or nothing when one lies outside the matrix.
std::optional<std::array<int, kCellsPerDigit>> DigitCells(const DarknessMatrix& darkness, const ItemLayout& digit) {
    std::array<int, kCellsPerDigit> v{};
    for (int k = 0; k < kCellsPerDigit; ++k) {
        const int column = digit.orientation == 1 ? digit.x : digit.x + k;
        const int row = digit.orientation == 1 ? digit.y + k : digit.y;
        if (!DarknessMatrix::Contains(column, row)) return std::nullopt;
        v[static_cast<std::size_t>(k)] = darkness.At(column, row);
    }
    return v;
}

}  // namespace

std::optional<std::array<bool, kCellsPerDigit>> MarkedDigitCells(const DarknessMatrix& darkness,
                                                                 const ItemLayout& digit) {
    const auto cells = DigitCells(darkness, digit);
    if (!cells) return std::nullopt;
    const auto [lowest, highest] = std::ranges::minmax_element(*cells);
    const int hi = *highest, lo = *lowest;
    // A cell counts as marked when it is within a sixth of the digit's range of the
    // darkest one, and only when the digit shows contrast at all.
    std::array<bool, kCellsPerDigit> marked{};
    for (int k = 0; k < kCellsPerDigit; ++k)
        marked[static_cast<std::size_t>(k)] = (*cells)[static_cast<std::size_t>(k)] <= lo + (hi - lo) / 6.0 && hi - lo > 10;
    return marked;
}

std::string ReadExamineeNumber(const DarknessMatrix& darkness, const TemplateModel& model) {
    std::string text;
    const int digits = std::min<int>(model.idDigitNumber, static_cast<int>(model.digits.size()) - 1);
    if (model.idDigitNumber > digits) return "0";
    for (int d = 1; d <= digits; ++d) {
        const ItemLayout& digit = model.digits[static_cast<std::size_t>(d)];
        if (digit.returnSet < 0 || digit.returnSet > kMaxReturnSet) return "0";
        const auto marked = MarkedDigitCells(darkness, digit);
        if (!marked) return "0";
        if (std::count(marked->begin(), marked->end(), true) != 1) return "0";
        const auto k = static_cast<std::size_t>(std::find(marked->begin(), marked->end(), true) - marked->begin());
        text += TrimSpaces(model.returnTable[static_cast<std::size_t>(digit.returnSet)][k + 1]);
    }
    return TrimSpaces(text);
}

float DigitMargin(const DarknessMatrix& darkness, const TemplateModel& model, int d, const GridLevels& grid) {
    if (d < 1 || d > model.idDigitNumber || d >= static_cast<int>(model.digits.size())) return kNotMeasured;
    const auto cells = DigitCells(darkness, model.digits[static_cast<std::size_t>(d)]);
    if (!cells) return kNotMeasured;
    const auto [lowest, highest] = std::ranges::minmax_element(*cells);
    const double lo = *lowest, range = *highest - lo;
    double margin = std::abs(range - 10);
    // Which cells count as marked only matters while the digit shows contrast; the darkest
    // is then marked whatever its level.
    if (range > 10)
        for (const int v : *cells)
            if (v != lo) margin = std::min(margin, std::abs(lo + range / 6.0 - v));
    const int r = grid.max - grid.min;
    return r > 0 ? static_cast<float>(margin / r) : 0.0f;
}

}  // namespace veltora
