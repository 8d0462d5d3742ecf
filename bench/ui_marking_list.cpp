// The marking list at its limit of 10000 sheets, shown in a table view: one refill (model
// reset, the view laying out again) and one row redrawn, each against marking one sheet
// (decode, recognition, mark decision) of a drawn 150-dpi sheet. Counters: "per_sheet" =
// the list operation's time / marking one sheet.
#include <QApplication>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_context.h"
#include "files/file_lists.h"
#include "scoring/paper_file.h"
#include "ui/marking_list_model.h"
#include "workflow/image_prefetcher.h"
#include "workflow/paper_commands.h"
#include "workflow/read_sheet.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

// Qt must have exactly one QApplication, and it keeps references to argc and argv, so all three
// are function statics built on first call. The offscreen platform is chosen only when
// QT_QPA_PLATFORM is unset, so the benchmark runs without a display.
QApplication& Application() {
    static int argc = 1;
    static char name[] = "bench_ui_marking_list";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}

// Seconds of marking one drawn sheet, the mean of a few.
double MarkOneSheetSeconds() {
    // Measured once per process and shared by both benchmarks; 0.0 when veltora-sheet cannot draw
    // the sheet.
    static const double seconds = [] {
        const AppContext ctx(VELTORA_HOME_DIR);
        const fs::path file = fs::temp_directory_path() / "veltora-bench-sheet.jpg";
        const std::string command = std::string("'") + VELTORA_HOME_DIR + "/veltora-sheet' --home '" + VELTORA_HOME_DIR +
                                    "' --template XuanZe60_KaoHao8 --dpi 150 --answers A,B,C,D --examinee 20250301 --out '" +
                                    file.string() + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0) return 0.0;
        Workspace ws;
        FileLists lists = FillFileLists(ctx);
        const auto& templates = lists.templates.entries;
        const auto found = std::find(templates.begin(), templates.end(), "XuanZe60_KaoHao8");
        // The sheet type is chosen by the template's position in the listed templates.
        ChooseAnswerSheetType(ws, ctx, lists.templates, static_cast<int>(found - templates.begin()));
        ws.paper.testTotal = 60;
        Recogniser recogniser;
        constexpr int kRounds = 10;
        // Wall time, so each round includes decoding the file as well as reading it.
        const auto start = std::chrono::steady_clock::now();
        for (int round = 0; round < kRounds; ++round) {
            DecodedImage decoded = DecodeImageFile(file);
            // Reset every round so each read goes to sheet 1.
            ws.currentSheet = 1;
            if (decoded.image) ReadSheet(ws, recogniser, *decoded.image);
        }
        fs::remove(file);
        // Mean of the ten rounds: 1.2 s in total gives 0.12 s per sheet.
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRounds;
    }();
    return seconds;
}

struct FullList {
    // The model's constructor is handed ws and context, which are declared before it and so are
    // built first. The list is filled once here, so no timed Refill is the first fill.
    FullList() : context(fs::temp_directory_path()), model(ws, context, nullptr) {
        for (int sheet = 1; sheet <= kMaxSheets; ++sheet) ws.AppendSheet("/class/sheet" + std::to_string(sheet) + ".jpg");
        view.setModel(&model);
        view.resize(900, 400);
        view.show();
        model.Refill();
    }
    Workspace ws;
    AppContext context;
    MarkingListModel model;
    QTableView view;
};

void ReportPerSheet(benchmark::State& state, double seconds) {
    // Mean seconds per iteration over seconds per marked sheet: a 0.03 s refill against 0.12 s
    // marking gives 0.25.
    state.counters["per_sheet"] = seconds / state.iterations() / MarkOneSheetSeconds();
}

void BM_RefillTenThousand(benchmark::State& state) {
    Application();
    FullList list;
    double seconds = 0;
    // Timed by hand, so per_sheet covers exactly the refill plus the queued layout and paint work.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        list.model.Refill();
        // Runs the queued events, so the view's response to the reset falls inside the timed span.
        QApplication::processEvents();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ReportPerSheet(state, seconds);
}
BENCHMARK(BM_RefillTenThousand)->Unit(benchmark::kMillisecond);

void BM_RedrawOneRowOfTenThousand(benchmark::State& state) {
    Application();
    FullList list;
    double seconds = 0;
    int row = 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Rows cycle 1 to 20 and stay within the 400-pixel-high view.
        list.model.RedrawRow(row);
        QApplication::processEvents();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        row = row % 20 + 1;  // rows on screen, so the view really paints them
    }
    ReportPerSheet(state, seconds);
}
BENCHMARK(BM_RedrawOneRowOfTenThousand)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veltora

BENCHMARK_MAIN();
