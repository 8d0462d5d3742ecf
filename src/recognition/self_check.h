#pragma once
// A plausibility check of the grid the method placed on a sheet it recognised, from what
// every template guarantees: the four corners of the frame's inner edge and the number of
// cells along each side; and, where the template prints a calibration block, that its cell
// reads as ink black. A sheet photographed at a slant beyond the method's reach is still
// "recognised", but its spacing law then drifts away from the perspective the corners imply
// and the answers are read off the wrong cells; such a result fails here.
#include <string>

#include "recognition/recogniser.h"

namespace veltora {

struct SelfCheck {
    // The furthest a grid-line end lies from where the perspective of the four corners puts
    // it, in cells of its side: along the frame, and beyond it where head rows continue the
    // grid (the spacing law's error grows with each row it is carried out).
    double lawDrift = 0;
    double headDrift = 0;
    // The mean distance of a side's edge samples from the half-line fitted to them, in
    // sample steps, worst half-line.
    double sideResidual = 0;
    // How far the calibration block's cell reads above the answer grid's darkest cell, as a
    // share of the grid's range; 0 without a block.
    double calibrationShade = 0;
    // Lines of grid crossings inside the frame along which the light on the paper steps
    // (a shadow's edge), which the method's straight-line shading correction cannot follow;
    // measured only by the check that is given the image.
    int lightSteps = 0;
    bool passed = false;
    std::string reason;  // why it failed, "" when it passed
};

// Measured on rendered sheets of the shipped templates, 150 and 200 dpi, upright and tilted
// 4°: up to a slant of 0.87 (the method's last one without loss) the grid drifts at most
// 0.29 cell along the frame (a tall 100-question frame) and 0.38 cell eleven head rows out;
// the first answers read wrong came at 0.38 along the frame, the first wrong examinee
// number at 0.59 in the head rows.
inline constexpr double kMaxLawDrift = 0.32;
inline constexpr double kMaxHeadDrift = 0.45;
inline constexpr double kMaxSideResidual = 2.0;
// The block pins the grid's darkest level, so a grid placed right reads it at 0 (phone
// photographs read right: at most 0.16, shadows included); a grid placed a cell or more
// off reads paper or a bubble there (0.65 and more on the phone photographs).
inline constexpr double kMaxCalibrationShade = 0.4;

// A step of the paper's light between neighbouring crossings, as a share of the brightest
// paper: a smooth fall-off within the method's limits changes it by about 2 % a pitch, the
// edge of a phone's shadow by 35 %. One line may step where a stray stroke crosses it.
inline constexpr double kLightStep = 0.15;
inline constexpr int kMaxLightSteps = 1;

// The calibration-block part of the check, for any reading of `model` just made.
double CalibrationShade(const Recogniser& recogniser, const TemplateModel& model);

// Precondition: `recogniser` has just recognised a sheet of `model` by the method.
SelfCheck CheckPlacedGrid(const Recogniser& recogniser, const TemplateModel& model);
// The same with the light on the paper of `image`, the sheet just recognised.
SelfCheck CheckPlacedGrid(const Recogniser& recogniser, const TemplateModel& model, const Raster& image);

}  // namespace veltora
