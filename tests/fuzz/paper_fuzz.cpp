// A test-paper file read, written back and read again, and checked against a template.
#include "fuzz_folder.h"
#include "scoring/paper_file.h"
#include "scoring/score_sheet.h"

using namespace veltora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::FuzzFolder() / "ShiJuan" / "Fuzz.CHO";
    const auto copy = fuzz::FuzzFolder() / "ShiJuan" / "Copy.CHO";
    fuzz::WriteFile(file, fuzz::AsText(data, size));
    Workspace ws;
    const PaperFileRead read = ReadPaper(ws.paper, file);
    QuestionCountProblem(read.statedQuestions, ws.templ);
    std::filesystem::remove(copy);
    if (WritePaper(ws.paper, copy)) ReadPaper(ws.paper, copy);
    // Scoring one sheet reads every table of the paper.
    ws.AppendSheet("sheet.jpg");
    ScoreSheet(ws, 1);
    return 0;
}
