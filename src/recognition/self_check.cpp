#include "recognition/self_check.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "recognition/grey_level.h"
#include "recognition/rescue_quad.h"

namespace veltora {
namespace {

PointD At(const Corner& c) { return {static_cast<double>(c.x), static_cast<double>(c.y)}; }

// The largest distance, in cells of its side, between a side's grid-line ends and the same
// lines under the perspective map of the four corners: along the frame and, for head rows,
// beyond it.
void MeasureLawDrift(const Recogniser& r, const TemplateModel& model, double& frame, double& outside) {
    const bool turned = r.Orientation() < kMarkTopRight;
    const int down = turned ? model.cardColumns : model.cardRows;    // cells along the left side
    const int across = turned ? model.cardRows : model.cardColumns;  // cells along the top side
    const std::optional<Homography> map = Homography::RectangleToQuad(
        across, down, At(r.CornerTL()), At(r.CornerTR()), At(r.CornerBL()), At(r.CornerBR()));
    frame = outside = 0;
    if (!map) {
        frame = outside = HUGE_VAL;
        return;
    }
    const auto compare = [&](Side side, int cells, auto place) {
        const SidePointArray& points = r.SidePoints(side);
        for (int i = SidePointArray::kFirst; i <= SidePointArray::kLast; ++i) {
            if (!points[i].set) continue;
            const PointD expected = place(i), next = place(i + 1);
            const double pitch = std::hypot(next.x - expected.x, next.y - expected.y);
            if (!(pitch > 0)) return;
            double& drift = i >= 0 && i <= cells ? frame : outside;
            drift = std::max(drift, std::hypot(points[i].x - expected.x, points[i].y - expected.y) / pitch);
        }
    };
    compare(Side::kLeft, down, [&](int i) { return map->Map(0, i); });
    compare(Side::kRight, down, [&](int i) { return map->Map(across, i); });
    compare(Side::kTop, across, [&](int i) { return map->Map(i, 0); });
    compare(Side::kBottom, across, [&](int i) { return map->Map(i, down); });
}

// The worst half-line's mean distance of its edge samples from the line, in sample steps.
double SideResidual(const Recogniser& r) {
    double worst = 0;
    for (int number = 1; number <= 8; ++number) {
        const LineRecord& line = r.BorderLine(number);
        double sum = 0;
        int count = 0;
        for (int j = 1; j < static_cast<int>(r.FineSamplesOf(number).size()); ++j) {
            const ProbeResult& p = r.FineSamplesOf(number)[static_cast<std::size_t>(j)];
            if (!p.found) continue;
            sum += std::abs(p.y - line.a * p.x - line.b) / std::sqrt(1 + line.a * line.a);
            ++count;
        }
        if (count > 0) worst = std::max(worst, sum / count / r.SampleStep());
    }
    return worst;
}

// The mean grey of a window of ±0.2 `pitch` (5 × 5 samples) around `p`.
double PaperGrey(const Raster& image, PointD p, double pitch) {
    double sum = 0;
    for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j)
            sum += GreyOf(image.ColourAt(static_cast<int>(std::lround(p.x + i * pitch / 10)),
                                         static_cast<int>(std::lround(p.y + j * pitch / 10))));
    return sum / 25;
}

// Whether the light along one line of crossings steps by `step`: a fall (or a rise) to a
// level that the next crossing on the darker side keeps, so a single dark crossing does not
// count.
bool Steps(const std::vector<double>& light, double step) {
    const int n = static_cast<int>(light.size());
    const auto at = [&](int k) { return light[static_cast<std::size_t>(k)]; };
    for (int k = 0; k + 1 < n; ++k) {
        if (at(k) - at(k + 1) >= step && (k + 2 >= n || at(k) - at(k + 2) >= step)) return true;
        if (at(k + 1) - at(k) >= step && (k == 0 || at(k + 1) - at(k - 1) >= step)) return true;
    }
    return false;
}

// The lines of crossings inside the frame (as the corners' perspective places them) along
// which the paper's light steps. Bubbles keep 0.4 pitch away from every crossing.
int LightSteps(const Recogniser& r, const TemplateModel& model, const Raster& image) {
    const bool turned = r.Orientation() < kMarkTopRight;
    const int down = turned ? model.cardColumns : model.cardRows;
    const int across = turned ? model.cardRows : model.cardColumns;
    const std::optional<Homography> map = Homography::RectangleToQuad(
        across, down, At(r.CornerTL()), At(r.CornerTR()), At(r.CornerBL()), At(r.CornerBR()));
    if (!map || across < 3 || down < 3) return 0;
    std::vector<std::vector<double>> light(static_cast<std::size_t>(across - 1));
    double brightest = 0;
    for (int u = 1; u < across; ++u) {
        for (int v = 1; v < down; ++v) {
            const PointD p = map->Map(u, v), next = map->Map(u + 1, v);
            light[static_cast<std::size_t>(u - 1)].push_back(PaperGrey(image, p, std::hypot(next.x - p.x, next.y - p.y)));
            brightest = std::max(brightest, light[static_cast<std::size_t>(u - 1)].back());
        }
    }
    const double step = kLightStep * brightest;
    int lines = 0;
    for (const std::vector<double>& column : light) lines += Steps(column, step) ? 1 : 0;
    for (std::size_t v = 0; v + 1 < static_cast<std::size_t>(down); ++v) {
        std::vector<double> row;
        for (const std::vector<double>& column : light) row.push_back(column[v]);
        lines += Steps(row, step) ? 1 : 0;
    }
    return lines;
}

}  // namespace

double CalibrationShade(const Recogniser& recogniser, const TemplateModel& model) {
    if (!model.calibrationCell) return 0;
    const GridLevels& levels = recogniser.Levels();
    const int block = recogniser.Darkness().At(model.calibrationCell->column, model.calibrationCell->row);
    return levels.max > levels.min ? static_cast<double>(block - levels.min) / (levels.max - levels.min) : 1.0;
}

SelfCheck CheckPlacedGrid(const Recogniser& recogniser, const TemplateModel& model) {
    SelfCheck check;
    MeasureLawDrift(recogniser, model, check.lawDrift, check.headDrift);
    check.sideResidual = SideResidual(recogniser);
    check.calibrationShade = CalibrationShade(recogniser, model);
    if (check.lawDrift > kMaxLawDrift) check.reason = "the grid drifts from the frame's perspective";
    else if (check.headDrift > kMaxHeadDrift) check.reason = "the head rows drift from the frame's perspective";
    else if (check.sideResidual > kMaxSideResidual) check.reason = "the frame's sides are not straight";
    else if (check.calibrationShade > kMaxCalibrationShade) check.reason = "the calibration block does not read as ink";
    check.passed = check.reason.empty();
    return check;
}

SelfCheck CheckPlacedGrid(const Recogniser& recogniser, const TemplateModel& model, const Raster& image) {
    SelfCheck check = CheckPlacedGrid(recogniser, model);
    check.lightSteps = LightSteps(recogniser, model, image);
    if (check.passed && check.lightSteps > kMaxLightSteps) {
        check.reason = "the light on the paper steps across the grid";
        check.passed = false;
    }
    return check;
}

}  // namespace veltora
