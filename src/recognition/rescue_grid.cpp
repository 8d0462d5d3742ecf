// The rescue reading's grid: the template's cells carried onto the frame's inner edge by a
// perspective map, then measured, flattened and levelled as the method measures them.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "recognition/examinee_number.h"
#include "recognition/recogniser.h"
#include "template/template_validation.h"

namespace veltora {
namespace {

double Distance(PointD a, PointD b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The template rectangle's corners (0, 0), (columns, 0), (0, rows), (columns, rows) in the
// image, by orientation: the mark's corner is the template's top-right one.
std::array<PointD, 4> TemplateCornersInImage(const FrameQuad& q, std::int16_t orientation) {
    switch (orientation) {
        case kMarkTopLeft: return {q.bl, q.tl, q.br, q.tr};
        case kMarkBottomRight: return {q.tr, q.br, q.tl, q.bl};
        case kMarkBottomLeft: return {q.br, q.bl, q.tr, q.tl};
        default: return {q.tl, q.tr, q.bl, q.br};
    }
}

// The quadrilateral moved outwards by `by` pixels on every side, along the corners'
// bisectors: the method's side lines lie that far outside the inner edge, and templates
// print their grid there.
FrameQuad Widened(const FrameQuad& q, double by) {
    const PointD centre{(q.tl.x + q.tr.x + q.bl.x + q.br.x) / 4, (q.tl.y + q.tr.y + q.bl.y + q.br.y) / 4};
    const auto out = [&](PointD p) {
        const double length = Distance(p, centre);
        const double scale = length > 0 ? (length + by * std::sqrt(2.0)) / length : 1;
        return PointD{centre.x + (p.x - centre.x) * scale, centre.y + (p.y - centre.y) * scale};
    };
    return {out(q.tl), out(q.tr), out(q.bl), out(q.br)};
}

// Medians of four: the mean of the middle two.
double MiddleOfFour(std::array<double, 4> values) {
    std::sort(values.begin(), values.end());
    return (values[1] + values[2]) / 2;
}

}  // namespace

// A photographed sheet is lit unevenly, often with a shadow's edge across it, which the
// method's straight-line shading correction cannot follow. The paper is measured where
// every template leaves it bare, at the grid's crossings inside the frame (a bubble reaches
// no nearer than 0.4 pitch to them), and each cell's darkness is scaled to the brightest
// paper by the light at its four crossings (their middle two, so one stray stroke or label
// does not count).
void Recogniser::EvenOutLight(const TemplateModel& model, const Homography& map) {
    const int columns = model.cardColumns, rows = model.cardRows, head = model.cardHeadRows;
    // Crossings on the frame's line read ink: the ones just inside stand in for them.
    const auto paperU = [&](int u) { return std::clamp(u, 1, std::max(1, columns - 1)); };
    const auto paperV = [&](int v) { return v >= 0 ? std::clamp(v, 1, std::max(1, rows - 1)) : std::min(v, -1); };
    // Nine points over a square of 0.4 pitch around a crossing: all paper, so fewer points
    // than a cell's window take serve.
    const double reach = cellWidth_ / 5;
    const auto paperAround = [&](PointD at) {
        std::array<int, 3> xs{}, ys{};
        for (int k = 0; k < 3; ++k) {
            xs[static_cast<std::size_t>(k)] = Nearest16(at.x + (k - 1) * reach);
            ys[static_cast<std::size_t>(k)] = Nearest16(at.y + (k - 1) * reach);
        }
        int sum = 0;
        for (const int y : ys)
            for (const int x : xs) sum += GreyAt(x, y);
        return sum / 9.0;
    };
    // Every crossing is measured once, before the cells that share it ask for it, in one
    // sweep whose reads do not wait on each other.
    const int crossingRows = rows + head + 1;
    const auto index = [&](int u, int v) { return static_cast<std::size_t>((v + head) * (columns + 1) + u); };
    std::vector<double> crossing(static_cast<std::size_t>((columns + 1) * crossingRows), 0);
    for (int v = -head; v <= rows; ++v) {
        for (int u = 0; u <= columns; ++u) {
            if (paperU(u) == u && paperV(v) == v) crossing[index(u, v)] = paperAround(map.Map(u, v));
        }
    }
    const auto light = [&](int u, int v) { return crossing[index(paperU(u), paperV(v))]; };
    std::vector<double> cellLight;
    double brightest = 0;
    for (int column = 1; column <= columns; ++column) {
        for (int row = 1 - head; row <= rows; ++row) {
            cellLight.push_back(MiddleOfFour({light(column - 1, row - 1), light(column, row - 1), light(column - 1, row), light(column, row)}));
            brightest = std::max(brightest, cellLight.back());
        }
    }
    auto next = cellLight.begin();
    for (int column = 1; column <= columns; ++column) {
        for (int row = 1 - head; row <= rows; ++row, ++next) {
            if (*next > 0) darkness_.Set(column, row, Nearest16(darkness_.At(column, row) * brightest / *next));
        }
    }
}

bool Recogniser::ReadPlacedGrid(const Raster& image, const TemplateModel& model, const FrameQuad& innerEdge) {
    rescued_ = false;
    if (!ValidateTemplate(model).empty()) return Fail(RecognitionStage::kTemplate);
    if (image.Empty() || image.Width() > kMaxImageSide || image.Height() > kMaxImageSide)
        return Fail(RecognitionStage::kImage);
    BeginSheet(image);
    CalibrateMiddleRow();
    const bool read = [&] {
        const auto corner = [this](PointD p) { return Corner{Nearest16(p.x), Nearest16(p.y), true}; };
        cornerTL_ = corner(innerEdge.tl);
        cornerTR_ = corner(innerEdge.tr);
        cornerBL_ = corner(innerEdge.bl);
        cornerBR_ = corner(innerEdge.br);
        if (valueOutOfRange_) return Fail(RecognitionStage::kCorners);
        DetectOrientation();
        if (orientation_ == kOrientationUnknown) return Fail(RecognitionStage::kOrientation);
        if (brightestGrey_ == darkestGrey_) return Fail(RecognitionStage::kMarks);

        const std::array<PointD, 4> at = TemplateCornersInImage(Widened(innerEdge, sampleStep_ + 1.5), orientation_);
        const std::optional<Homography> map =
            Homography::RectangleToQuad(model.cardColumns, model.cardRows, at[0], at[1], at[2], at[3]);
        if (!map) return Fail(RecognitionStage::kSidePoints);
        placedGrid_ = map;
        // The window runs along image x: that is the template's columns upright or upside
        // down, its rows after a quarter turn.
        const bool turned = orientation_ < kMarkTopRight;
        for (int column = 1; column <= model.cardColumns; ++column) {
            for (int row = 1 - model.cardHeadRows; row <= model.cardRows; ++row) {
                const double u = column - 0.5, v = row - 0.5;
                const double alongColumns = Distance(map->Map(u - 0.5, v), map->Map(u + 0.5, v));
                const double alongRows = Distance(map->Map(u, v - 0.5), map->Map(u, v + 0.5));
                const double width = turned ? alongRows : alongColumns;
                const double height = turned ? alongColumns : alongRows;
                const PointD centre = map->Map(u, v);
                cellWidth_ = width;
                cellHeight_ = height;
                const Point16 p = RefineCentre({Nearest16(centre.x), Nearest16(centre.y)}, Nearest16(height / 6));
                centres_.Set(column, row, p);
                darkness_.Set(column, row, CellMeanGreyOver(p, width));
            }
        }
        EvenOutLight(model, *map);
        if (valueOutOfRange_) return Fail(RecognitionStage::kMarks);
        if (!FlattenShading(model)) return Fail(RecognitionStage::kShading);
        GridStatistics(model);
        lastExamineeNo_ = ReadExamineeNumber(darkness_, model);
        stage_ = RecognitionStage::kDone;
        rescued_ = true;
        return true;
    }();
    EndSheet();
    return read;
}

}  // namespace veltora
