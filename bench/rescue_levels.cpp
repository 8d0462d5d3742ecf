// What the rescue reading adds beyond the frame method's measured limits: per level,
// rendered sheets of every shipped template (fixed seeds, answers blank, single and double),
// read with the rescue off and on. Counters per mode: the share of answers read right
// (answers of sheets not recognised count as wrong), the sheets recognised, the sheets read
// wrong (an answer or the examinee number) and of those the ones without a doubt flag, the
// sheets read right that were flagged all the same (a reading grown less sure shows there
// first), and the sheets the rescue read. A sheet's doubt flag is the program's own assessment; the
// paper's key has as many letters as the answer drawn (one for a blank), as a real key has
// for its kind of question, so a key letter count flags only a reading that gained options.
// Each level runs once; the times say nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gui_application.h"
#include "recognition/raster.h"
#include "reports/qt/qimage_raster.h"
#include "scoring/sheet_doubt.h"
#include "support/rescue_sheets.h"
#include "workflow/read_sheet.h"

namespace veltora {
namespace {

constexpr int kSheetsPerTemplate = 20;

struct Level {
    const char* name;
    bench::Distortion distortion;
};

const Level kLevels[] = {
    {"rotate10", {.rotate = 10}},
    {"rotate15", {.rotate = 15}},
    {"rotate25", {.rotate = 25}},
    {"keystone0.8_rot5", {.rotate = 5, .keystone = 0.8}},
    {"keystone0.7_rot5", {.rotate = 5, .keystone = 0.7}},
    {"keystone0.6_rot5", {.rotate = 5, .keystone = 0.6}},
    {"noise8", {.noise = 8}},
    {"noise12", {.noise = 12}},
    {"blur4", {.blur = 4}},
    {"blur5", {.blur = 5}},
    {"blur6", {.blur = 6}},
    {"fill45", {.fill = 0.45}},
    {"fill60", {.fill = 0.6}},
    {"phone", {.phone = true}},
};

struct Tally {
    int answers = 0, right = 0, recognised = 0, wrong = 0, wrongUnflagged = 0, rightFlagged = 0, rescued = 0;
};

void Read(const Raster& image, const SheetSpec& design, const std::vector<std::string>& answers,
          const std::string& number, bool rescueOn, Tally& tally) {
    Workspace ws = bench::MarkingWorkspace(design.model);
    for (std::size_t q = 1; q <= answers.size(); ++q) {
        const auto& options = design.model.returnTable[static_cast<std::size_t>(design.model.questions[q].returnSet)];
        ws.paper.correctAnswer[q] = answers[q - 1].empty() ? options[1] : answers[q - 1];
    }
    Recogniser recogniser;
    RescuePass rescue;
    rescue.enabled = rescueOn;
    const bool recognised = ReadSheet(ws, recogniser, image, rescue);
    tally.answers += static_cast<int>(answers.size());
    if (!recognised) return;
    ++tally.recognised;
    tally.rescued += recogniser.Rescued() ? 1 : 0;
    bool wrong = recogniser.LastExamineeNo() != number;
    for (std::size_t q = 0; q < answers.size(); ++q) {
        const bool right = ws.Answer(static_cast<int>(q + 1), ws.currentSheet) == answers[q];
        tally.right += right ? 1 : 0;
        wrong = wrong || !right;
    }
    const bool flagged = AssessSheets(ws).front().Doubtful();
    tally.wrong += wrong ? 1 : 0;
    tally.wrongUnflagged += wrong && !flagged ? 1 : 0;
    tally.rightFlagged += !wrong && flagged ? 1 : 0;
}

void Report(benchmark::State& state, const char* mode, const Tally& t) {
    const std::string prefix(mode);
    state.counters[prefix + "_answers_right_pct"] = t.answers > 0 ? 100.0 * t.right / t.answers : 0;
    state.counters[prefix + "_recognised"] = t.recognised;
    state.counters[prefix + "_wrong"] = t.wrong;
    state.counters[prefix + "_wrong_unflagged"] = t.wrongUnflagged;
    state.counters[prefix + "_right_flagged"] = t.rightFlagged;
    state.counters[prefix + "_rescued"] = t.rescued;
}

void ReadLevel(benchmark::State& state, const Level& level) {
    test::EnsureGuiApplication();
    Tally off, on;
    int sheets = 0;
    for (auto _ : state) {
        for (const std::string& name : bench::ShippedTemplates()) {
            for (int seed = 1; seed <= kSheetsPerTemplate; ++seed) {
                std::vector<std::string> answers;
                std::string number;
                const SheetSpec design = bench::FilledSheet(name, static_cast<std::uint32_t>(seed), level.distortion.fill, answers, number);
                const Raster image = ToRaster(bench::DistortedSheet(design, level.distortion, static_cast<std::uint32_t>(seed)));
                Read(image, design, answers, number, false, off);
                Read(image, design, answers, number, true, on);
                ++sheets;
            }
        }
    }
    state.counters["sheets"] = sheets;
    Report(state, "off", off);
    Report(state, "on", on);
}

}  // namespace
}  // namespace veltora

int main(int argc, char** argv) {
    for (const veltora::Level& level : veltora::kLevels)
        benchmark::RegisterBenchmark(level.name, veltora::ReadLevel, level)->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
