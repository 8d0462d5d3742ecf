#pragma once
// Rendered sheets beyond the frame method's measured limits, for the rescue reading's
// benchmarks: filled in at random and then turned, tilted, photographed at a slant, blurred,
// made noisy or photographed with a phone on a desk.
#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

#include "reports/qt/sheet_renderer.h"
#include "scoring/workspace.h"

namespace veltora::bench {

struct Distortion {
    double rotate = 0;     // degrees; with keystone, alternately + and − by seed
    double keystone = 1;   // far-to-near ratio
    double noise = 0;      // grey σ
    double blur = 0;       // σ in pixels
    double fill = 0.9;     // share of a bubble a mark covers
    bool phone = false;    // a phone photo: see PhonePhoto
};

// The shipped templates of the assembled program folder, without their ending.
std::vector<std::string> ShippedTemplates();

// The sheet of `templateName` with random answers (blank, one option or two, by `seed`) and
// examinee number; `answers` receives them.
SheetSpec FilledSheet(const std::string& templateName, std::uint32_t seed, double fill, std::vector<std::string>& answers,
                      std::string& number);

// `design` rendered and distorted; a phone photo draws its slant (0.75..0.9), tilt (±10°),
// shadow edge and desk from `seed`, with noise σ 4 and JPEG quality 60.
QImage DistortedSheet(const SheetSpec& design, const Distortion& distortion, std::uint32_t seed);

// A workspace marking `model` with a paper of every question, one listed sheet.
Workspace MarkingWorkspace(const TemplateModel& model);

}  // namespace veltora::bench
