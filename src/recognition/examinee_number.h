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

// How close the reading of digit d (1-based) came to deciding otherwise, as a share of the
// grid's range R = max - min: the smallest distance between the digit's contrast and its
// limit, and, when the digit shows contrast, between each cell and the marked threshold.
// Infinity for a digit outside the template or the matrix; 0 when R is 0.
float DigitMargin(const DarknessMatrix& darkness, const TemplateModel& model, int d, const GridLevels& grid);

}  // namespace veltora
