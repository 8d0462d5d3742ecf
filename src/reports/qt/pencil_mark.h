#pragma once
// Pencil-like filling of a bubble: graphite grey (about 40..70), a slightly irregular
// outline and a few strokes of varying darkness, as a pupil's mark looks on a scan.
#include <QPainter>

#include <cstdint>
#include <random>

namespace veltora {

class PencilMarker {
public:
    explicit PencilMarker(std::uint32_t seed) : random_(seed) {}

    // How dark the graphite lies: a firm soft-pencil mark, a light one (a hard pencil or a
    // timid hand), or what is left of a mark after rubbing it out.
    enum class Shade { kFirm, kLight, kErased };

    // Covers `share` (0..1) of the bubble of `size` centred at `centre`; a partial mark sits
    // off-centre, as a hurried pupil leaves it. The same seed and calls draw the same marks.
    void Fill(QPainter& painter, QPointF centre, QSizeF size, double share, Shade shade = Shade::kFirm);

    // A stray pencil line across or beside the bubble: a slip of the hand, a tick, a
    // crossing-out stroke.
    void Stray(QPainter& painter, QPointF centre, QSizeF size);

private:
    double Uniform(double low, double high);

    std::mt19937 random_;
};

}  // namespace veltora
