// Reading the pages of PDF and TIFF documents against decoding the same page as a JPEG
// file. Ten A4 sheets at 200 dpi (the sample template, different answers) are encoded as
// JPEG files; a PDF document (each page the decoded image, compressed, drawn at 200 dpi)
// and a TIFF document (colour, LZW) hold the very same pixels.
//
// PageVsJpeg/FORMAT/TO_FILE: one page per iteration, in order, from a document kept open:
//   FORMAT 0 PDF, 1 TIFF; TO_FILE 0 the page as an image, 1 the page also saved as the PNG
//   file a batch lists (what the workflow does per page before marking it). Counters:
//   "pages_per_s" (processor time) and "vs_jpeg", the page's processor time over the
//   baseline decode of the same page's JPEG bytes with the program's decoder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document_fixtures.h"
#include "recognition/image_file.h"
#include "sources/document_pages.h"
#include "sources/jpeg_save.h"
#include "sources/png_save.h"
#include "support/cpu_time.h"
#include "synthetic_sheet.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

constexpr int kPages = 10;

using bench::CpuSeconds;

// The ten pages' JPEG bytes and the two documents, made once.
struct Documents {
    std::vector<std::vector<std::uint8_t>> jpegs;
    fs::path folder;
    fs::path pdf, tiff;

    Documents() {
        const TemplateModel model = test::SampleTemplate();
        std::vector<Raster> pages;
        for (int p = 0; p < kPages; ++p) {
            std::vector<int> answers;
            for (int q = 1; q <= model.questionsTotal; ++q) answers.push_back(1 << ((q + p) % 4));
            jpegs.push_back(EncodeJpegSystem(test::DrawSheet(test::SampleSheet(model, {p, 0, 7, 1, 9, 4}, answers, 200)), 90));
            pages.push_back(*DecodeImage(jpegs.back()));
        }
        folder = fs::temp_directory_path() / ("veltora-bench-documents-" + std::to_string(::getpid()));
        fs::create_directories(folder / "pages");
        pdf = folder / "class.pdf";
        tiff = folder / "class.tif";
        const std::string bytes = test::PdfOfImages(pages);
        std::FILE* out = std::fopen(pdf.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        test::WriteTiff(tiff, pages, test::TiffLayout::kColourLzw);
    }
    ~Documents() {
        std::error_code error;
        fs::remove_all(folder, error);
    }
};

const Documents& TheDocuments() {
    static const Documents documents;
    return documents;
}

void PageVsJpeg(benchmark::State& state) {
    const Documents& documents = TheDocuments();
    const bool pdf = state.range(0) == 0;
    const bool toFile = state.range(1) == 1;
    OpenedDocument opened = OpenDocument(pdf ? documents.pdf : documents.tiff);
    if (!opened.pages || opened.pages->PageCount() != kPages) {
        state.SkipWithError(("cannot open the document: " + opened.error).c_str());
        return;
    }
    double pageSeconds = 0, jpegSeconds = 0;
    int index = 0;
    std::int64_t pages = 0;
    std::string error;
    for (auto _ : state) {
        double start = CpuSeconds();
        std::optional<Raster> page = opened.pages->Page(index, error);
        if (page && toFile) page = SavePng(*page, documents.folder / "pages" / "page.png", true) ? page : std::nullopt;
        pageSeconds += CpuSeconds() - start;
        if (!page) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.PauseTiming();
        start = CpuSeconds();
        std::optional<Raster> baseline = DecodeImage(documents.jpegs[static_cast<std::size_t>(index)]);
        jpegSeconds += CpuSeconds() - start;
        benchmark::DoNotOptimize(baseline);
        state.ResumeTiming();
        index = (index + 1) % kPages;
        ++pages;
    }
    state.counters["pages_per_s"] = static_cast<double>(pages) / pageSeconds;
    state.counters["vs_jpeg"] = pageSeconds / jpegSeconds;
    state.SetLabel(std::string(pdf ? "PDF" : "TIFF") + (toFile ? " page saved as PNG" : " page"));
}
BENCHMARK(PageVsJpeg)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltora

BENCHMARK_MAIN();
