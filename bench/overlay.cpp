// What showing the marked-up sheet costs when a row is selected: the sheet read again on a
// copy of the marking recogniser and turned into its overlay, against decoding the same
// sheet's JPEG file (which selecting a row does anyway). The counter "vs_decode" is overlay
// / decode processor time: well below 1, the overlay can stay on the window thread.
#include <benchmark/benchmark.h>

#include <string>

#include "recognition/recogniser.h"
#include "support/decode_ratio.h"
#include "synthetic_sheet.h"
#include "workflow/annotate_sheets.h"

namespace veltora {
namespace {

void OverlayVsDecode(benchmark::State& state) {
    Workspace ws;
    ws.templ = test::SampleTemplate();
    ws.paper.ExtendTo(ws.templ.questionsTotal, 1);
    for (int q = 1; q <= ws.templ.questionsTotal; ++q)
        ws.paper.correctAnswer[static_cast<std::size_t>(q)] = std::string(1, static_cast<char>('A' + q % 3));
    bench::DecodeEachIteration decode(bench::SampleSheetJpeg(ws.templ, static_cast<double>(state.range(0))));
    const Recogniser marking;
    bool recognised = true;
    for (auto _ : state) {
        const std::optional<Raster>& image = decode.Next(state);
        Recogniser reader = marking;
        const SheetOverlay overlay = ReadOverlay(MakeOverlayBasis(ws, RescuePass{}), reader, *image);
        recognised = recognised && overlay.recognised;
        benchmark::DoNotOptimize(overlay.questions.data());
    }
    if (!recognised) state.SkipWithError("the sheet was not recognised");
    decode.SetCounters(state);
}
BENCHMARK(OverlayVsDecode)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltora

int main(int argc, char** argv) { return veltora::bench::RunWithDecodeRatio(argc, argv); }
