#pragma once
#include <array>
#include <optional>
#include <string>

#include "recognition/darkness_matrix.h"
#include "template/template_model.h"

namespace veltora {

inline constexpr int kCellsPerDigit = 10;

// The examinee number marked in the template's digit groups: per digit the return text of
// its one marked cell. "0" when any digit has no mark or several (or lies outside the
// matrix); "" when the template has no digits.
std::string ReadExamineeNumber(const DarknessMatrix& darkness, const TemplateModel& model);

// Which of the ten cells of one digit group count as marked; nothing when a cell lies
// outside the matrix.
std::optional<std::array<bool, kCellsPerDigit>> MarkedDigitCells(const DarknessMatrix& darkness,
                                                                 const ItemLayout& digit);

}  // namespace veltora
