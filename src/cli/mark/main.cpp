// veltora-mark: marks a batch of answer-sheet images without the desktop interface, with
// the same marking commands the main window runs, then merges, ranks and analyses them.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/atomic_file.h"
#include "app/program_folder.h"
#include "cli/mark/annotate_output.h"
#include "cli/mark/mark_options.h"
#include "cli/mark/mark_reports.h"
#include "cli/mark/results_report.h"
#include "cli/mark/sheet_csv.h"
#include "cli/mark/sheet_dump.h"
#include "cli/mark/sheet_reasons.h"
#include "cli/mark/terminal_host.h"
#include "files/file_lists.h"
#include "files/file_names.h"
#include "files/roster_file.h"
#include "files/score_set_file.h"
#include "files/score_set_journal.h"
#include "scoring/paper_file.h"
#include "scoring/results.h"
#include "template/template_validation.h"
#include "workflow/marking_commands.h"
#include "workflow/paper_commands.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

// Exit statuses: 2 for an unusable command line or inputs, 1 for anything that failed while
// marking or writing.
constexpr int kBadArguments = 2;
constexpr int kFailed = 1;

// With the default status, `Fail(...) == 0` is always false, which later code uses to clear
// `written` while still printing the message.
int Fail(const std::string& message, int status = kFailed) {
    std::cerr << "veltora-mark: " << message << "\n";
    return status;
}

bool Exists(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error);
}

// A name in a data folder, with or without its `extension`, or a path when it names a
// folder of its own.
fs::path DataFile(const AppContext& ctx, std::string_view folder, const std::string& name, std::string_view extension) {
    // A name holding '/' is used as the path given, relative to the working directory.
    if (name.find('/') != std::string::npos) return name;
    const fs::path file = FileInFolder(ctx.Path(folder), name);
    // Example with extension E: "math" gives folder/math when that file exists, else folder/mathE.
    // A name already holding E is used as it is, even when absent.
    if (Exists(file) || FindIgnoringCase(name, extension) != std::string::npos) return file;
    return FileInFolder(ctx.Path(folder), name + std::string(extension));
}

// Loads the paper and the template it is printed on; "" or the reason it cannot be used.
std::string LoadPaper(Workspace& ws, const AppContext& ctx, const std::string& name) {
    const fs::path file = DataFile(ctx, kPaperFolder, name, kPaperExtension);
    if (!Exists(file)) return "test paper \"" + name + "\" not found in " + ctx.Path(kPaperFolder).string();
    const PaperFileRead read = ReadPaper(ws.paper, file);
    if (read.problem != ProfileFile::Problem::kNone) return "test paper \"" + name + "\": " + ProblemText(read.problem);
    ws.paper.paperName = file.string();

    const FileLists lists = FillFileLists(ctx);
    const int type = ws.paper.answerSheetType;
    const int templates = static_cast<int>(lists.templates.entries.size());
    // answerSheetType counts from 1 into the template list: type 2 picks entries[1], while type 3
    // with 2 templates is refused.
    if (type < 1 || type > templates)
        return "test paper \"" + name + "\" names answer-sheet type " + std::to_string(type) + ", but " +
               ctx.Path(kTemplateFolder).string() + " holds " + std::to_string(templates) + " template(s)";
    const std::string& templateName = lists.templates.entries[static_cast<std::size_t>(type - 1)];
    if (!ChooseAnswerSheetType(ws, ctx, lists.templates, type - 1))
        return "answer-sheet template \"" + templateName + "\" cannot be read";
    const std::vector<std::string> problems = ValidateTemplate(ws.templ);
    // Only the first validation problem is reported.
    if (!problems.empty()) return "answer-sheet template \"" + templateName + "\" cannot be used: " + problems.front();
    if (const std::string problem = QuestionCountProblem(read.statedQuestions, ws.templ); !problem.empty())
        return "test paper \"" + name + "\" cannot be marked on \"" + templateName + "\": " + problem;
    return "";
}

// Reads the roster; "" or the reason it cannot be used. A roster cut at the limit is said
// on the terminal and used.
std::string LoadRoster(Workspace& ws, const AppContext& ctx, Host& host, const std::string& name) {
    const fs::path file = DataFile(ctx, kRosterFolder, name, kRosterExtension);
    // A missing file gives an empty RosterRead, which the second check reports as not found; a
    // read problem is reported first.
    const RosterRead read = Exists(file) ? ReadRoster(ws, file) : RosterRead{};
    if (read.problem != ProfileFile::Problem::kNone) return "roster \"" + name + "\": " + ProblemText(read.problem);
    if (!read) return "roster \"" + name + "\" not found in " + ctx.Path(kRosterFolder).string();
    if (read.cut)
        host.ShowMessage("roster \"" + name + "\" holds more than " + std::to_string(kMaxRosterRows) +
                         " examinees; only the first " + std::to_string(kMaxRosterRows) + " were read");
    return "";
}

// The images of every folder (JPG, BMP and PNG files, then TIFF and PDF documents) and
// every file, in argument order.
std::vector<fs::path> CollectImages(const std::vector<fs::path>& inputs, std::string& error) {
    std::vector<fs::path> images;
    for (const fs::path& input : inputs) {
        std::error_code code;
        // The error_code keeps filesystem errors from throwing. Any path that is neither a folder
        // nor a regular file refuses the whole run, even after earlier inputs were collected.
        if (fs::is_directory(input, code)) {
            const auto found = ListBatchImages(input);
            images.insert(images.end(), found.begin(), found.end());
        } else if (fs::is_regular_file(input, code)) {
            images.push_back(input);
        } else {
            error = "no such image file or folder: " + input.string();
            return {};
        }
    }
    return images;
}

// Says why on failure and returns the result, so callers can fold it into `written`.
bool Write(const fs::path& file, const std::string& text) {
    if (WriteFileAtomically(file, text)) return true;
    Fail("cannot write " + file.string());
    return false;
}

int Run(int& argc, char** argv) {
    std::string error;
    const auto options = ParseMarkOptions(argc, argv, error);
    // The usage text follows the parse error.
    if (!options) return Fail(error + "\n" + kMarkUsage, kBadArguments);
    if (options->help) {
        std::cout << kMarkUsage;
        return 0;
    }
    const std::vector<fs::path> images = CollectImages(options->inputs, error);
    if (!error.empty()) return Fail(error, kBadArguments);
    if (images.empty()) {
        std::string inputs;
        for (const fs::path& input : options->inputs) inputs += " " + input.string();
        // Lists every input given, each after a blank.
        return Fail("no JPG, BMP or PNG image and no PDF or TIFF document in" + inputs);
    }

    // The program folder is found only after the inputs check out, so a refused command line never
    // copies shipped files.
    AppContext ctx(FindProgramFolder(argc, argv));
    RecoverScoreSets(ctx.Path(kScoreFolder));
    Workspace ws;
    // Repeatable sorts: equal keys (equal totals, equal statuses) come out in the same
    // order on every run, so two runs over the same sheets print the same tables.
    ws.sortRandom = MakeUnitRandom(1);
    TerminalHost host(std::cerr, isatty(STDERR_FILENO) != 0);
    if (const std::string problem = LoadPaper(ws, ctx, options->paper); !problem.empty()) return Fail(problem);
    if (options->roster) {
        if (const std::string problem = LoadRoster(ws, ctx, host, *options->roster); !problem.empty())
            return Fail(problem);
    }

    std::unique_ptr<AnnotateOutput> annotate;
    // Created before marking, because Write runs inside afterSheet for each sheet.
    if (options->annotateFolder) annotate = std::make_unique<AnnotateOutput>(*options->annotateFolder, argc, argv);
    // Turns false on any output failure and decides the exit status; marking itself never stops
    // for it.
    bool written = true;

    MarkingState state;
    state.decodeJobs = options->jobs;
    state.rescue.enabled = options->rescue;
    std::string dump;
    std::map<int, std::string> failures;  // by entry: why the sheet was not recognised
    int decoded = 0;
    // Called once per sheet during MarkImages, capturing locals by reference. Failures are kept by
    // entry for SheetReasons, and a sheet reported twice keeps its last reason.
    state.afterSheet = [&](const SheetMarked& sheet) {
        if (options->dumpFile) dump += SheetDumpLine(ws, state.recogniser, sheet);
        decoded += sheet.decoded ? 1 : 0;
        const std::string& image = ws.Rec(sheet.entry, kRecImage);
        if (std::string failure = RecognitionFailure(sheet, state.recogniser, image); !failure.empty()) {
            host.ShowMessage(image + ": " + failure);
            failures[sheet.entry] = std::move(failure);
        }
        if (annotate) {
            if (const std::string failure = annotate->Write(ws, ctx, state, sheet); !failure.empty())
                written = Fail(failure) == 0;
        }
    };
    // Marking runs here; afterSheet fills dump, decoded and failures along the way.
    const BatchOutcome outcome = MarkImages(ws, state, ctx, host, images);

    // A refusal from ScoreProcessing is shown, looked up under "main" through LangText, but does
    // not fail the run.
    if (const std::string refused = ScoreProcessing(ws); !refused.empty()) host.ShowMessage(ctx.LangText("main", refused));
    const std::vector<std::string> reasons = SheetReasons(ws, ctx, failures, options->roster.has_value());
    // Sheets not recognised are derived as added minus recognised, e.g. 12 added and 9 recognised
    // print 3.
    std::cout << "Sheets: " << outcome.added << " marked, " << outcome.recognised << " recognised, "
              << outcome.added - outcome.recognised << " not recognised\n\n"
              << ResultsTable(ws, ctx) << "\n"
              << StatisticsTable(ws, ctx);
    if (const std::string look = NeedsALook(ws, reasons); !look.empty()) std::cout << "\n" << look;
    if (state.rescue.runs > 0)
        std::cout << "\nRescue reading: tried on " << state.rescue.runs << " sheet(s), read " << state.rescue.rescued
                  << "\n";

    // `saved` stays false when no name was given, and it also chooses the paper name the reports
    // use.
    const bool saved = options->saveName && WriteScoreSet(ws, ctx.Path(kScoreFolder), *options->saveName);
    if (options->saveName && !saved)
        written = Fail("cannot save the score set \"" + *options->saveName + "\" in " + ctx.Path(kScoreFolder).string()) == 0;
    // The write comes before `&& written`, so every output is still attempted after an earlier
    // failure.
    if (options->csvFile) written = Write(*options->csvFile, SheetsCsv(ws, reasons)) && written;
    if (options->dumpFile) written = Write(*options->dumpFile, dump) && written;
    for (const std::string& failure : WriteMarkReports(ctx, ws, *options, MarkPaperName(*options, saved)))
        written = Fail(failure) == 0;
    // Example: 10 images read and none decoded fails the run although the tables were printed;
    // with no image read, this check stays silent.
    if (decoded == 0 && outcome.read > 0)
        written = Fail("none of the " + std::to_string(outcome.read) + " images could be read") == 0;
    return written ? 0 : kFailed;
}

}  // namespace
}  // namespace veltora

int main(int argc, char** argv) { return veltora::Run(argc, argv); }
