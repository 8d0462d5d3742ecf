#pragma once
// Where each template cell of the last recognised sheet was measured: the refined centre in
// image pixels, addressed (column, row) like the darkness matrix. With the cell's pitch it
// shows a reader exactly which part of the image a darkness value came from.
#include <array>

#include "recognition/darkness_matrix.h"
#include "recognition/recognition_types.h"

namespace veltora {

class CellCentres {
public:
    // Precondition: DarknessMatrix::Contains(column, row).
    Point16 At(int column, int row) const { return centres_[Index(column, row)]; }
    void Set(int column, int row, Point16 centre) { centres_[Index(column, row)] = centre; }

private:
    static constexpr std::size_t Index(int column, int row) {
        return static_cast<std::size_t>(column - kMinCellIndex) * DarknessMatrix::kSide +
               static_cast<std::size_t>(row - kMinCellIndex);
    }
    std::array<Point16, DarknessMatrix::kSide * DarknessMatrix::kSide> centres_{};
};

}  // namespace veltora
