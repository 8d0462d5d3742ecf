#pragma once
// For the benchmarks that weigh work on one sheet against decoding the sheet's JPEG file:
// the sample sheet as a file, its decode timed apart from the work, and the ratio of the
// two in the console report.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "recognition/raster.h"
#include "template/template_model.h"

namespace veltora::bench {

// The sheet of the sample template `model` at `dpi` with examinee number 307194 and
// question q marked on option q % 4 (A to D), as a JPEG file of quality 85.
std::vector<std::uint8_t> SampleSheetJpeg(const TemplateModel& model, double dpi);

// Decodes the file afresh in every iteration of a benchmark, outside its timing, and keeps
// the processor time that took for counter "decode_cpu_ms".
class DecodeEachIteration {
public:
    explicit DecodeEachIteration(std::vector<std::uint8_t> jpeg) : jpeg_(std::move(jpeg)) {}
    // This iteration's image; nothing when the file does not decode.
    const std::optional<Raster>& Next(benchmark::State& state);
    // Sets "decode_cpu_ms", and "vs_decode" for RunWithDecodeRatio's report to fill in.
    void SetCounters(benchmark::State& state) const;
    std::size_t FileBytes() const { return jpeg_.size(); }

private:
    std::vector<std::uint8_t> jpeg_;
    std::optional<Raster> image_;
    double seconds_ = 0;
};

// Runs the benchmarks named on the command line; every run that has "decode_cpu_ms" shows
// "vs_decode", its processor time over the decode's.
int RunWithDecodeRatio(int argc, char** argv);

}  // namespace veltora::bench
