// Marking against the floor that decoding sets. The baseline is libjpeg-turbo's plainest
// use: decode the file into a fresh RGB buffer, one row per call, nothing else. Sheets are
// drawn by veltora-sheet (every way round, some noise) and all times are processor times
// unless named wall.
//
// MarkingVsBaseline/DPI: marking one sheet of a batch (decode into the memory of the
//   sheet before, recognition, mark decision and scoring) against the baseline decode of
//   the same file, at 150, 200 and 300 dpi. Counter "vs_baseline" is the ratio.
// VeltoraMarkVsBaseline: whole veltora-mark processes over 200 sheets at 200 dpi with one
//   decoding job and with two, against the sum of the baseline decodes of the 200 files.
//   Counters: "jobsN_cpu_vs_baseline", "jobsN_wall_vs_baseline", "jobsN_sheets_per_s",
//   "speedup" (sheets per second with two jobs / with one), "jobsN_peak_MB" (the
//   process's peak resident memory) against "limit_MB" (three decoded sheets plus 20 MB).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <jpeglib.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app_context.h"
#include "files/file_lists.h"
#include "recognition/file_bytes.h"
#include "recognition/image_file.h"
#include "recognition/recogniser.h"
#include "scoring/paper_file.h"
#include "support/cpu_time.h"
#include "support/drawn_sheets.h"
#include "workflow/paper_commands.h"
#include "workflow/read_sheet.h"

extern char** environ;

namespace veltora {
namespace {

namespace fs = std::filesystem;

constexpr int kBatchSheets = 200;
constexpr int kDistinctSheets = 8;
constexpr const char* kPaper = "YingYu_DanYuan3.CHO";
constexpr const char* kAnswers = "A,B,C,D,AB,,C,D";

using bench::CpuSeconds;

// The baseline: what a program that only decodes does. Returns one sample so the work
// cannot be optimised away.
int BaselineDecode(const std::vector<std::uint8_t>& jpeg) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const std::size_t stride = std::size_t{info.output_width} * 3;
    const auto rgb = std::make_unique_for_overwrite<JSAMPLE[]>(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.get() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return rgb[stride / 2];
}

using bench::FreshFolder;

std::vector<std::uint8_t> Bytes(const fs::path& file) { return ReadFileBytes(file, std::uintmax_t{1} << 30).value(); }

void MarkingVsBaseline(benchmark::State& state) {
    const int dpi = static_cast<int>(state.range(0));
    const fs::path folder = FreshFolder("floor");
    const std::vector<fs::path> files = bench::DrawSheets(folder, dpi, kAnswers, 4, 4);
    if (files.empty()) {
        state.SkipWithError("veltora-sheet could not draw the sheets (build it first)");
        fs::remove_all(folder);
        return;
    }
    std::vector<std::vector<std::uint8_t>> jpegs;
    for (const fs::path& file : files) jpegs.push_back(Bytes(file));
    fs::remove_all(folder);

    const AppContext ctx(VELTORA_HOME_DIR);
    Workspace ws;
    ReadPaper(ws.paper, ctx.Path(std::string("ShiJuan/") + kPaper));
    ChooseAnswerSheetType(ws, ctx, FillFileLists(ctx).templates, ws.paper.answerSheetType - 1);
    ws.currentSheet = static_cast<std::int16_t>(ws.AppendSheet("bench"));
    Recogniser recogniser;

    double baseline = 0, marking = 0;
    int sink = 0, recognised = 0;
    std::size_t next = 0;
    // Each sheet is decoded into the memory of the one before, as a batch does.
    std::optional<Raster> image;
    const RasterSupply previous = [&](std::size_t) { return image ? std::exchange(*image, Raster{}) : Raster{}; };
    for (auto _ : state) {
        const std::vector<std::uint8_t>& jpeg = jpegs[next++ % jpegs.size()];
        const double start = CpuSeconds();
        sink += BaselineDecode(jpeg);
        const double middle = CpuSeconds();
        image = DecodeImage(jpeg, nullptr, previous);
        recognised += image && ReadSheet(ws, recogniser, *image);
        marking += CpuSeconds() - middle;
        baseline += middle - start;
    }
    benchmark::DoNotOptimize(sink);
    if (recognised != static_cast<int>(state.iterations())) state.SkipWithError("a sheet was not recognised");
    const double n = static_cast<double>(state.iterations());
    state.counters["baseline_ms"] = baseline * 1e3 / n;
    state.counters["marking_ms"] = marking * 1e3 / n;
    state.counters["vs_baseline"] = marking / baseline;
    state.SetLabel(std::to_string(jpegs.front().size() / 1024) + " KiB JPEG");
}
BENCHMARK(MarkingVsBaseline)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

struct ProcessRun {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMegabytes = 0;
    bool succeeded = false;
};

// Runs veltora-mark over `folder` with `jobs` decoding jobs, its output thrown away. The
// kernel counts the peak memory of the process that starts a program into the program's
// peak, so this one gives back its free memory and resets its own peak first.
ProcessRun RunVeltoraMark(const fs::path& folder, int jobs) {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::string tool = std::string(VELTORA_HOME_DIR) + "/veltora-mark";
    std::vector<std::string> words{tool, "--home", VELTORA_HOME_DIR, "--paper", kPaper,
                                   "--jobs", std::to_string(jobs), folder.string()};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) == child) {
            run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
            run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
            run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

void VeltoraMarkVsBaseline(benchmark::State& state) {
    const fs::path folder = FreshFolder("batch");
    const std::vector<fs::path> files = bench::DrawSheets(folder, 200, kAnswers, kBatchSheets, kDistinctSheets);
    if (files.empty()) {
        state.SkipWithError("veltora-sheet could not draw the sheets (build it first)");
        fs::remove_all(folder);
        return;
    }
    double baseline = 0;
    ProcessRun one, two;
    int sink = 0;
    bool succeeded = true;
    for (auto _ : state) {
        const double start = CpuSeconds();
        for (const fs::path& file : files) sink += BaselineDecode(Bytes(file));
        baseline += CpuSeconds() - start;
        for (auto [jobs, total] : {std::pair{1, &one}, std::pair{2, &two}}) {
            const ProcessRun run = RunVeltoraMark(folder, jobs);
            succeeded = succeeded && run.succeeded;
            total->wallSeconds += run.wallSeconds;
            total->cpuSeconds += run.cpuSeconds;
            total->peakMegabytes = std::max(total->peakMegabytes, run.peakMegabytes);
        }
    }
    benchmark::DoNotOptimize(sink);
    const std::optional<Raster> sheet = LoadImageFile(files.front());
    fs::remove_all(folder);
    if (!succeeded || !sheet) {
        state.SkipWithError("veltora-mark failed (build it first)");
        return;
    }
    const double sheets = kBatchSheets * static_cast<double>(state.iterations());
    const double sheetMegabytes = static_cast<double>(sheet->Width()) * sheet->Height() * 4 / (1024.0 * 1024.0);
    for (auto [name, run] : {std::pair{"jobs1", &one}, std::pair{"jobs2", &two}}) {
        const std::string prefix = name;
        state.counters[prefix + "_cpu_vs_baseline"] = run->cpuSeconds / baseline;
        state.counters[prefix + "_wall_vs_baseline"] = run->wallSeconds / baseline;
        state.counters[prefix + "_sheets_per_s"] = sheets / run->wallSeconds;
        state.counters[prefix + "_peak_MB"] = run->peakMegabytes;
    }
    state.counters["speedup"] = one.wallSeconds / two.wallSeconds;
    state.counters["limit_MB"] = 3 * sheetMegabytes + 20;
}
BENCHMARK(VeltoraMarkVsBaseline)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace veltora

BENCHMARK_MAIN();
