// What the window thread pays to hand a report to the worker (a copy of the tables)
// against what the worker then spends writing the workbook, for a class of 10000 rows:
// the ratio shows how little of the export the window waits for.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/app_context.h"
#include "reports/workbook_writer.h"
#include "scoring/results.h"
#include "scoring/workspace.h"

namespace {

namespace fs = std::filesystem;
using veltora::Workspace;

// 10000 examinees on a 60-question paper, every one with a marked sheet.
const Workspace& MarkedClass() {
    static const Workspace ws = [] {
        Workspace w;
        constexpr int kQuestions = 60;
        w.paper.ExtendTo(kQuestions, 1);
        w.templ.idDigitNumber = 8;
        for (int r = 1; r <= veltora::kMaxRosterRows; ++r) {
            const std::string number = std::to_string(30000000 + r);
            w.roster.SetCell(r, 1, number);
            w.roster.SetCell(r, 2, "Pupil " + std::to_string(r));
            const int s = w.AppendSheet("/scans/sheet " + std::to_string(r) + ".jpg");
            w.SetRec(s, veltora::kRecExamineeNo, number);
            w.SetRec(s, veltora::kRecScore, std::to_string(r % 61));
            for (int q = 1; q <= kQuestions; ++q) {
                w.SetAnswer(q, s, (q + r) % 5 == 0 ? "AC" : "B");
                w.SetQuestionScore(q, s, (q + r) % 3 == 0 ? 0.0f : 1.0f);
            }
        }
        w.rosterCount = veltora::kMaxRosterRows;
        veltora::ScoreProcessing(w);
        return w;
    }();
    return ws;
}

void CopyTables(benchmark::State& state) {
    const Workspace& ws = MarkedClass();
    for (auto _ : state) {
        Workspace copy(ws);
        benchmark::DoNotOptimize(copy.resultCount);
    }
}

void WriteWorkbook(benchmark::State& state) {
    const Workspace& ws = MarkedClass();
    const fs::path folder = fs::temp_directory_path() / "veltora-bench-report";
    fs::create_directories(folder);
    const veltora::AppContext ctx(VELTORA_HOME_DIR);
    for (auto _ : state) {
        if (veltora::WriteWorkbook(ctx, ws, "Bench", folder / "bench.xlsx")) state.SkipWithError("write failed");
    }
    fs::remove_all(folder);
}

BENCHMARK(CopyTables)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
