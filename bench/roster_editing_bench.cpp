// The roster editor's bulk commands against reading the same class from its roster file:
// pasting 10000 spreadsheet rows, and deleting half of a 10000-row roster in one block or
// inserting at its top, as ratios to ReadRoster of those 10000 examinees.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "files/roster_file.h"
#include "workflow/roster_editing.h"

namespace {

namespace fs = std::filesystem;
using veltora::Workspace;

constexpr int kClass = veltora::kMaxRosterRows;

std::string SpreadsheetRows() {
    std::string text;
    for (int row = 1; row <= kClass; ++row)
        text += std::to_string(20250000 + row) + "\tname " + std::to_string(row) + "\t" + std::to_string(row % 7) + "\r\n";
    return text;
}

Workspace FullRoster() {
    Workspace ws;
    veltora::PasteRoster(ws, SpreadsheetRows());
    return ws;
}

void ReadRosterFile(benchmark::State& state) {
    const fs::path file = fs::temp_directory_path() / "veltora-bench-roster.txt";
    veltora::WriteRoster(FullRoster(), file);
    Workspace ws;
    for (auto _ : state) benchmark::DoNotOptimize(veltora::ReadRoster(ws, file));
    fs::remove(file);
}

void PasteClass(benchmark::State& state) {
    const std::string text = SpreadsheetRows();
    for (auto _ : state) {
        Workspace ws;
        benchmark::DoNotOptimize(veltora::PasteRoster(ws, text));
    }
}

void DeleteHalfInOneBlock(benchmark::State& state) {
    const Workspace full = FullRoster();
    for (auto _ : state) {
        state.PauseTiming();
        Workspace ws = full;
        state.ResumeTiming();
        benchmark::DoNotOptimize(veltora::DeleteExaminees(ws, 1, kClass / 2));
    }
}

void InsertAtTheTop(benchmark::State& state) {
    Workspace ws = FullRoster();
    veltora::DeleteExaminees(ws, kClass, kClass);
    for (auto _ : state) {
        veltora::InsertExaminee(ws, 0, true);
        state.PauseTiming();
        veltora::DeleteExaminees(ws, 1, 1);
        state.ResumeTiming();
    }
}

BENCHMARK(ReadRosterFile)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteClass)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteHalfInOneBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(InsertAtTheTop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
