// Reading one A4 answer sheet (recognition plus the mark decision and scoring with a
// paper) against decoding the same sheet's JPEG file, at 150, 200 and 300 dpi. The counter
// "vs_decode" is reading / decode processor time; the goal is at most 0.1: recognition
// reads single pixels only.
#include <benchmark/benchmark.h>

#include <string>

#include "recognition/recogniser.h"
#include "scoring/workspace.h"
#include "support/decode_ratio.h"
#include "synthetic_sheet.h"
#include "workflow/read_sheet.h"

namespace veltora {
namespace {

// A workspace marking the sample template with a paper of one point per question, one
// listed sheet to record the answers on.
Workspace MarkingWorkspace(const TemplateModel& model) {
    Workspace ws;
    ws.templ = model;
    ws.paper.ExtendTo(model.questionsTotal, 1);
    for (int q = 1; q <= model.questionsTotal; ++q) {
        ws.paper.correctAnswer[static_cast<std::size_t>(q)] = std::string(1, static_cast<char>('A' + q % 4));
        ws.paper.mark[static_cast<std::size_t>(q)] = 1;
    }
    ws.currentSheet = static_cast<std::int16_t>(ws.AppendSheet("sheet.jpg"));
    return ws;
}

void RecognitionVsDecode(benchmark::State& state) {
    const TemplateModel model = test::SampleTemplate();
    bench::DecodeEachIteration decode(bench::SampleSheetJpeg(model, static_cast<double>(state.range(0))));
    Workspace ws = MarkingWorkspace(model);
    Recogniser recogniser;
    bool recognised = true;
    for (auto _ : state) {
        const std::optional<Raster>& image = decode.Next(state);
        recognised = recognised && image && ReadSheet(ws, recogniser, *image);
    }
    if (!recognised) state.SkipWithError("the sheet was not recognised");
    else if (ws.lastScoreText.empty() || std::stod(ws.lastScoreText) != model.questionsTotal)
        state.SkipWithError(("the sheet scored " + ws.lastScoreText).c_str());
    decode.SetCounters(state);
    state.SetLabel(std::to_string(decode.FileBytes() / 1024) + " KiB JPEG");
}
BENCHMARK(RecognitionVsDecode)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltora

int main(int argc, char** argv) { return veltora::bench::RunWithDecodeRatio(argc, argv); }
