#pragma once
// How close the reading of a sheet came to deciding otherwise: per question and per
// examinee-number digit, the smallest distance between a deciding grey level and its
// threshold, as a share of the answer grid's range (GridMax - GridMin). 0 means a test sat
// exactly on its threshold; infinity means the item was not read (its cells lie outside
// the matrix, or it has no option).
#include <limits>
#include <vector>

namespace veltora {

inline constexpr float kNotMeasured = std::numeric_limits<float>::infinity();

struct ReadingMargins {
    std::vector<float> questions;  // element q - 1: question q
    std::vector<float> digits;     // element d - 1: examinee-number digit d
    bool Empty() const { return questions.empty() && digits.empty(); }
};

}  // namespace veltora
