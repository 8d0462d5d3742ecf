// The rescue reading's cost at 150, 200 and 300 dpi, against decoding the same sheet's JPEG
// file and against the method's own reading. Each iteration decodes the file and reads the
// image just decoded part by part, as the program does, timing every part, so that the load
// of a shared machine weighs on all of them alike and the ratios hold where times do not.
//   RescuedSheet: a sheet photographed at a slant (0.7, tilted 5°), which the method reads
//   off a drifting grid and the rescue reads again. "method" is the method's reading with
//   its self-check, "frame" the rescue's frame finder, "grid" its reading of the grid on the
//   quadrilateral found, and "rescue" the two together.
//   MethodsSheet: a sheet the method reads (upright, tilted 2°). "method" is the method's
//   reading, "check" the self-check, the one thing the rescue adds there.
// Counters: each part's processor time per decode ("*_vs_decode"), and the rescue's or the
// check's against the method's ("*_vs_method"). The goals: a rescue of at most three times
// the method on the sheet it rescues, and a check too small to measure on the other.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

#include "gui_application.h"
#include "recognition/image_file.h"
#include "recognition/opencv/rescue_frame_finder.h"
#include "recognition/self_check.h"
#include "reports/qt/qimage_raster.h"
#include "sources/jpeg_save.h"
#include "support/cpu_time.h"
#include "support/rescue_sheets.h"
#include "workflow/read_sheet.h"

namespace veltora {
namespace {

constexpr const char* kTemplate = "XuanZe60_KaoHao8";

struct Sheet {
    TemplateModel model;
    std::vector<std::uint8_t> jpeg;
};

Sheet MakeSheet(double dpi, const bench::Distortion& distortion) {
    test::EnsureGuiApplication();
    std::vector<std::string> answers;
    std::string number;
    SheetSpec design = bench::FilledSheet(kTemplate, 3, distortion.fill, answers, number);
    design.dpi = dpi;
    return {design.model, EncodeJpegSystem(ToRaster(bench::DistortedSheet(design, distortion, 3)), 85)};
}

// Processor seconds per part, summed over the iterations.
class PartTimes {
public:
    template <class Part>
    auto Time(const std::string& name, Part part) {
        const double start = bench::CpuSeconds();
        auto result = part();
        seconds_[name] += bench::CpuSeconds() - start;
        return result;
    }
    // `whole`, when given, is reported as the sum of the parts after the method.
    void Report(benchmark::State& state, const std::string& whole = "") const {
        const double decode = seconds_.at("decode"), method = seconds_.at("method");
        double sum = 0;
        for (const auto& [name, seconds] : seconds_) {
            if (name == "decode") continue;
            state.counters[name + "_vs_decode"] = seconds / decode;
            if (name == "method") continue;
            state.counters[name + "_vs_method"] = seconds / method;
            sum += seconds;
        }
        if (whole.empty()) return;
        state.counters[whole + "_vs_decode"] = sum / decode;
        state.counters[whole + "_vs_method"] = sum / method;
    }

private:
    std::map<std::string, double> seconds_;
};

const bench::Distortion kSlanted{.rotate = 5, .keystone = 0.7};
const bench::Distortion kInside{.rotate = 2};

void RescuedSheet(benchmark::State& state) {
    const Sheet sheet = MakeSheet(static_cast<double>(state.range(0)), kSlanted);
    Recogniser recogniser;
    PartTimes times;
    bool rescued = true;
    for (auto _ : state) {
        const Raster image = *times.Time("decode", [&] { return DecodeImage(sheet.jpeg); });
        benchmark::DoNotOptimize(times.Time("method", [&] {
            return recogniser.RecogniseSheet(image, sheet.model) && CheckPlacedGrid(recogniser, sheet.model).passed;
        }));
        const std::optional<FrameQuad> frame = times.Time("frame", [&] { return FindFrameInnerEdge(image); });
        rescued = frame && times.Time("grid", [&] { return recogniser.ReadPlacedGrid(image, sheet.model, *frame); }) && rescued;
    }
    if (!rescued) state.SkipWithError("the rescue did not read the slanted sheet");
    times.Report(state, "rescue");
}

void MethodsSheet(benchmark::State& state) {
    const Sheet sheet = MakeSheet(static_cast<double>(state.range(0)), kInside);
    Recogniser recogniser;
    PartTimes times;
    bool passed = true;
    for (auto _ : state) {
        const Raster image = *times.Time("decode", [&] { return DecodeImage(sheet.jpeg); });
        benchmark::DoNotOptimize(times.Time("method", [&] { return recogniser.RecogniseSheet(image, sheet.model); }));
        passed = times.Time("check", [&] { return CheckPlacedGrid(recogniser, sheet.model).passed; }) && passed;
    }
    if (!passed) state.SkipWithError("the self-check failed a sheet the method reads");
    times.Report(state);
}

// The whole reading of a sheet the method reads, with the rescue switched on and off: the
// rescue pass must never run there.
void ReadInsideLimits(benchmark::State& state) {
    const Sheet sheet = MakeSheet(static_cast<double>(state.range(0)), kInside);
    const Raster image = *DecodeImage(sheet.jpeg);
    Workspace ws = bench::MarkingWorkspace(sheet.model);
    Recogniser recogniser;
    RescuePass rescue;
    rescue.enabled = state.range(1) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(ReadSheet(ws, recogniser, image, rescue));
    if (rescue.runs > 0) state.SkipWithError("the rescue ran on a sheet the method reads");
}

BENCHMARK(RescuedSheet)->ArgName("dpi")->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(MethodsSheet)->ArgName("dpi")->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadInsideLimits)->ArgNames({"dpi", "rescue"})->ArgsProduct({{150, 300}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltora

BENCHMARK_MAIN();
