// The rescue reading's cost, against decoding the same sheet's JPEG file (150 and 300 dpi):
// on a sheet it rescues (photographed at a slant, 0.7, tilted 5°) the method's reading and
// the rescue's (frame finder and grid), and on a sheet the method reads (upright, tilted
// 2°) the whole reading with the rescue switched on (the self-check runs) and off. Counter
// "vs_decode" is processor time per reading / per decode; the goals are a rescue of at most
// three times the method, and no measurable overhead on a sheet the method reads.
#include <benchmark/benchmark.h>

#include <ctime>
#include <optional>

#include "recognition/image_file.h"
#include "recognition/opencv/rescue_frame_finder.h"
#include "recognition/self_check.h"
#include "reports/qt/qimage_raster.h"
#include "sources/jpeg_save.h"
#include "support/rescue_sheets.h"
#include "workflow/read_sheet.h"

namespace veltora {
namespace {

constexpr const char* kTemplate = "XuanZe60_KaoHao8";

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

struct Sheet {
    TemplateModel model;
    Raster image;
    double decodeSeconds = 0;  // per decode of its JPEG file
};

Sheet MakeSheet(double dpi, const bench::Distortion& distortion) {
    bench::EnsureGuiApplication();
    std::vector<std::string> answers;
    std::string number;
    SheetSpec design = bench::FilledSheet(kTemplate, 3, distortion.fill, answers, number);
    design.dpi = dpi;
    const std::vector<std::uint8_t> jpeg = EncodeJpegSystem(ToRaster(bench::DistortedSheet(design, distortion, 3)), 85);
    Sheet sheet{design.model, *DecodeImage(jpeg), 0};
    constexpr int kDecodes = 10;
    const double start = CpuSeconds();
    for (int i = 0; i < kDecodes; ++i) benchmark::DoNotOptimize(DecodeImage(jpeg));
    sheet.decodeSeconds = (CpuSeconds() - start) / kDecodes;
    return sheet;
}

const bench::Distortion kSlanted{.rotate = 5, .keystone = 0.7};
const bench::Distortion kInside{.rotate = 2};

// Runs `read` as the timed body and reports its processor time against decoding.
template <class Read>
void Measure(benchmark::State& state, const Sheet& sheet, Read read) {
    double seconds = 0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        benchmark::DoNotOptimize(read());
        seconds += CpuSeconds() - start;
    }
    const double perReading = seconds / static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = perReading * 1e3;
    state.counters["decode_ms"] = sheet.decodeSeconds * 1e3;
    state.counters["vs_decode"] = perReading / sheet.decodeSeconds;
}

void MethodOnRescuedSheet(benchmark::State& state) {
    const Sheet sheet = MakeSheet(static_cast<double>(state.range(0)), kSlanted);
    Recogniser recogniser;
    Measure(state, sheet, [&] {
        const bool read = recogniser.RecogniseSheet(sheet.image, sheet.model);
        return read && CheckPlacedGrid(recogniser, sheet.model).passed;
    });
}

void RescueOnRescuedSheet(benchmark::State& state) {
    const Sheet sheet = MakeSheet(static_cast<double>(state.range(0)), kSlanted);
    Recogniser recogniser;
    Measure(state, sheet, [&] {
        const std::optional<FrameQuad> frame = FindFrameInnerEdge(sheet.image);
        return frame && recogniser.ReadPlacedGrid(sheet.image, sheet.model, *frame);
    });
}

void ReadInsideLimits(benchmark::State& state) {
    const Sheet sheet = MakeSheet(static_cast<double>(state.range(0)), kInside);
    Workspace ws = bench::MarkingWorkspace(sheet.model);
    Recogniser recogniser;
    RescuePass rescue;
    rescue.enabled = state.range(1) != 0;
    Measure(state, sheet, [&] { return ReadSheet(ws, recogniser, sheet.image, rescue); });
    if (rescue.runs > 0) state.SkipWithError("the rescue ran on a sheet the method reads");
}

BENCHMARK(MethodOnRescuedSheet)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(RescueOnRescuedSheet)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadInsideLimits)->ArgNames({"dpi", "rescue"})->ArgsProduct({{150, 300}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltora

BENCHMARK_MAIN();
