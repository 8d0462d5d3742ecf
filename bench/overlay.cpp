// What showing the marked-up sheet costs when a row is selected: the sheet read again on a
// copy of the marking recogniser and turned into its overlay, against decoding the same
// sheet's JPEG file (which selecting a row does anyway). The counter "vs_decode" is overlay
// / decode processor time: well below 1, the overlay can stay on the window thread.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "recognition/image_file.h"
#include "recognition/recogniser.h"
#include "sources/jpeg_save.h"
#include "synthetic_sheet.h"
#include "workflow/annotate_sheets.h"

namespace veltora {
namespace {

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

void OverlayVsDecode(benchmark::State& state) {
    const double dpi = static_cast<double>(state.range(0));
    Workspace ws;
    ws.templ = test::SampleTemplate();
    ws.paper.ExtendTo(ws.templ.questionsTotal, 1);
    std::vector<int> answers;
    for (int q = 1; q <= ws.templ.questionsTotal; ++q) {
        answers.push_back(1 << (q % 4));
        ws.paper.correctAnswer[static_cast<std::size_t>(q)] = std::string(1, static_cast<char>('A' + q % 3));
    }
    const std::vector<std::uint8_t> jpeg =
        EncodeJpegSystem(test::DrawSheet(test::SampleSheet(ws.templ, {3, 0, 7, 1, 9, 4}, answers, dpi)), 85);
    const Recogniser marking;
    double decodeSeconds = 0;
    bool recognised = true;
    std::optional<Raster> image;
    for (auto _ : state) {
        state.PauseTiming();
        image.reset();
        const double start = CpuSeconds();
        image = DecodeImage(jpeg);
        decodeSeconds += CpuSeconds() - start;
        state.ResumeTiming();
        Recogniser reader = marking;
        const SheetOverlay overlay = ReadOverlay(MakeOverlayBasis(ws), reader, *image);
        recognised = recognised && overlay.recognised;
        benchmark::DoNotOptimize(overlay.questions.data());
    }
    if (!recognised) state.SkipWithError("the sheet was not recognised");
    state.counters["decode_cpu_ms"] = benchmark::Counter(decodeSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["vs_decode"] = 0;  // filled in by the reporter below
}
BENCHMARK(OverlayVsDecode)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> withRatio = runs;
        for (Run& run : withRatio) {
            const auto decode = run.counters.find("decode_cpu_ms");
            if (decode == run.counters.end() || run.iterations == 0) continue;
            run.counters["vs_decode"] = run.GetAdjustedCPUTime() / decode->second.value;
        }
        ConsoleReporter::ReportRuns(withRatio);
    }
};

}  // namespace
}  // namespace veltora

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    veltora::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
