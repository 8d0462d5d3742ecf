/*
 * Encodes the sample sheet as a JPEG, decodes it afresh outside each benchmark iteration's timing,
 * and reports the benchmark's processor time as a multiple of one decode. A benchmark builds a
 * DecodeEachIteration, calls Next once per iteration and SetCounters after its loop. The reporter
 * in RunWithDecodeRatio then computes "vs_decode" from the run's CPU time and "decode_cpu_ms".
 */
#include "support/decode_ratio.h"

#include "recognition/image_file.h"
#include "sources/jpeg_save.h"
#include "support/cpu_time.h"
#include "synthetic_sheet.h"

namespace veltora::bench {

std::vector<std::uint8_t> SampleSheetJpeg(const TemplateModel& model, double dpi) {
    std::vector<int> answers;
    // Each answer is a one-bit mask: question 5 gets 1 << 1 and question 4 gets 1 << 0.
    for (int q = 1; q <= model.questionsTotal; ++q) answers.push_back(1 << (q % 4));
    return EncodeJpegSystem(test::DrawSheet(test::SampleSheet(model, {3, 0, 7, 1, 9, 4}, answers, dpi)), 85);
}

const std::optional<Raster>& DecodeEachIteration::Next(benchmark::State& state) {
    state.PauseTiming();
    image_.reset();  // freeing the previous image is neither decoding nor the work measured
    // Process CPU time, so decoding done on other threads counts as well.
    const double start = CpuSeconds();
    image_ = DecodeImage(jpeg_);
    seconds_ += CpuSeconds() - start;
    state.ResumeTiming();
    return image_;
}

void DecodeEachIteration::SetCounters(benchmark::State& state) const {
    // kAvgIterations divides the summed seconds by the iteration count, so this is milliseconds
    // per decode.
    state.counters["decode_cpu_ms"] = benchmark::Counter(seconds_ * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["vs_decode"] = 0;
}

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Runs arrive const, so the counter is set on a copy.
        std::vector<Run> withRatio = runs;
        for (Run& run : withRatio) {
            const auto decode = run.counters.find("decode_cpu_ms");
            if (decode == run.counters.end() || run.iterations == 0) continue;
            // The adjusted CPU time is in the run's own unit; scaling by 1e3 over the unit's
            // multiplier gives milliseconds, e.g. 2500 µs becomes 2500·1e3/1e6 = 2.5 ms, and 2.5
            // over a 0.5 ms decode shows 5.
            const double cpuMs = run.GetAdjustedCPUTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            run.counters["vs_decode"] = cpuMs / decode->second.value;
        }
        ConsoleReporter::ReportRuns(withRatio);
    }
};

}  // namespace

int RunWithDecodeRatio(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Unknown flags stop the program before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace veltora::bench
