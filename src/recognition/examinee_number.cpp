#include "recognition/examinee_number.h"

#include <algorithm>

#include "app/trim_spaces.h"

namespace veltora {

std::optional<std::array<bool, kCellsPerDigit>> MarkedDigitCells(const DarknessMatrix& darkness,
                                                                 const ItemLayout& digit) {
    std::array<int, kCellsPerDigit> v{};
    int hi = -300, lo = 300;
    for (int k = 0; k < kCellsPerDigit; ++k) {
        const int column = digit.orientation == 1 ? digit.x : digit.x + k;
        const int row = digit.orientation == 1 ? digit.y + k : digit.y;
        if (!DarknessMatrix::Contains(column, row)) return std::nullopt;
        v[static_cast<std::size_t>(k)] = darkness.At(column, row);
        hi = std::max(hi, v[static_cast<std::size_t>(k)]);
        lo = std::min(lo, v[static_cast<std::size_t>(k)]);
    }
    // A cell counts as marked when it is within a sixth of the digit's range of the
    // darkest one, and only when the digit shows contrast at all.
    std::array<bool, kCellsPerDigit> marked{};
    for (int k = 0; k < kCellsPerDigit; ++k)
        marked[static_cast<std::size_t>(k)] = v[static_cast<std::size_t>(k)] <= lo + (hi - lo) / 6.0 && hi - lo > 10;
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

}  // namespace veltora
