/*
 * Checks and collects the veltora-mark command line into a MarkOptions value. ParseMarkOptions
 * walks argv once and hands each valued option to a helper. Every output file and folder is
 * checked here, before any marking starts, so that a run cannot fail at its end for lack of a
 * place to write. The helpers for --docx and --annotate may create the output folder while
 * parsing. The first problem found stops the parse and is returned as text; the paper and at least
 * one input are required at the end.
 */
#include "cli/mark/mark_options.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "files/file_names.h"
#include "workflow/image_prefetcher.h"

namespace veltora {

namespace {

// Accepts only the whole text as a decimal number within 1..kMaxDecodeJobs. For example "4"
// passes, while "4x", " 4" and "+4" fail, because from_chars rejects a sign or blank and the end
// check rejects trailing text.
bool ParseJobs(std::string_view text, int& jobs) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    return failure == std::errc() && end == text.data() + text.size() && jobs >= 1 && jobs <= kMaxDecodeJobs;
}

// An output file must be writable before a long run starts: its folder exists and takes
// a new file (the file is written beside its target and renamed), and it is no folder.
// "" or the reason it is not.
std::string OutputFileProblem(const std::filesystem::path& file) {
    std::error_code error;
    // A bare name such as "out.csv" has an empty parent, so the current folder is checked.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    // When the check itself fails, is_directory gives false through `error`, so an unreadable
    // folder is reported as missing.
    if (!std::filesystem::is_directory(folder, error)) return "the folder of \"" + file.string() + "\" does not exist";
    if (std::filesystem::is_directory(file, error)) return "\"" + file.string() + "\" is a folder";
    // mkstemp replaces the trailing XXXXXX in place, so the buffer must be a writable copy.
    // Creating a real file proves the folder accepts new files, which is what the write-and-rename
    // of the output needs.
    std::string probe = (folder / ".veltora-mark-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return "cannot write \"" + file.string() + "\": " + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    // The probe file was closed and removed above, so the check leaves nothing behind.
    return "";
}

// The file option `name` sets, or null for other options.
std::optional<std::filesystem::path>* OutputFile(MarkOptions& options, std::string_view name) {
    // Gives the parser one branch for all three file options; the returned pointer aims into
    // `options`, which must outlive it.
    if (name == "--csv") return &options.csvFile;
    if (name == "--dump") return &options.dumpFile;
    if (name == "--xlsx") return &options.xlsxFile;
    return nullptr;
}

// The files of option `name` go into `folder`, made when it does not exist yet. "" or the
// reason it cannot be.
std::string OutputFolderProblem(std::string_view name, const std::string& folder) {
    std::error_code error;
    // Reached for example by "--docx :1", whose folder part is empty.
    if (folder.empty()) return std::string(name) + " needs a folder";
    if (!std::filesystem::is_directory(folder, error)) {
        // The folder is made now, so the --docx or --annotate output has a place to go before
        // marking begins.
        std::filesystem::create_directories(folder, error);
        std::error_code notThere;
        // Checked again with a separate error_code so that `error` still holds the
        // create_directories failure for the message.
        if (!std::filesystem::is_directory(folder, notThere))
            return std::string(name) + ": the folder \"" + folder + "\" cannot be made" +
                   (error ? ": " + error.message() : "");
    }
    return "";
}

// "1,3": the tables to tick, each of 1..kWordTables at least once.
bool ParseTableList(std::string_view list, WordTables& tables) {
    // Starts from no tables, so only the listed ones are ticked; listing a table twice is allowed.
    tables = {};
    // Using `<=` makes the last item after the final comma count. For "1,3" the items are "1" and
    // "3". For "1," the last item is empty, and "" gives one empty item, so both are rejected.
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        const std::string_view item = list.substr(at, comma - at);
        int table = 0;
        const auto [end, failure] = std::from_chars(item.data(), item.data() + item.size(), table);
        if (item.empty() || failure != std::errc() || end != item.data() + item.size() || table < 1 ||
            table > kWordTables)
            return false;
        tables[static_cast<std::size_t>(table - 1)] = true;
        at = comma + 1;
    }
    return true;
}

// "DIR" or "DIR:LIST"; the list follows the last colon, so a folder with a colon in its
// name needs an explicit list.
std::string ParseDocx(const std::string& value, MarkOptions& options) {
    // With no colon, rfind gives npos, and substr(0, npos) keeps the whole value as the folder.
    const std::size_t colon = value.rfind(':');
    const std::string folder = value.substr(0, colon);
    if (colon == std::string::npos) {
        // With no list, all tables are written. For example "out" gives out with every table, and
        // "out:2,4" gives out with tables 2 and 4.
        options.docxTables.fill(true);
    } else if (!ParseTableList(std::string_view(value).substr(colon + 1), options.docxTables)) {
        return "--docx needs the tables as numbers from 1 to " + std::to_string(kWordTables) +
               " separated by commas, not \"" + value.substr(colon + 1) + "\"";
    }
    options.docxFolder = folder;
    // The folder is checked, and made if needed, only after the list parses.
    return OutputFolderProblem("--docx", folder);
}

}  // namespace

std::optional<MarkOptions> ParseMarkOptions(int argc, const char* const* argv, std::string& error) {
    MarkOptions options;
    bool paperGiven = false;
    // Options are read left to right, and a repeated option keeps its last value.
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        // Help wins at once; the options read so far are returned and the rest of argv is not
        // checked.
        if (name == "--help" || name == "-h") {
            options.help = true;
            return options;
        }
        // Anything not starting with "--" is an image folder or file, including single-dash words
        // such as "-x" and a lone "-".
        if (name.size() < 2 || name.substr(0, 2) != "--") {
            options.inputs.emplace_back(argv[i]);
            continue;
        }
        // The only option with no value; every later branch takes argv[i + 1].
        if (name == "--no-rescue") {
            options.rescue = false;
            continue;
        }
        if (i + 1 >= argc) {
            error = std::string(name) + " needs a value";
            return std::nullopt;
        }
        const std::string value = argv[++i];
        // The value is consumed so that it is not taken as an input.
        if (name == "--home") continue;
        if (name == "--paper") {
            options.paper = value;
            paperGiven = true;
        } else if (name == "--roster") {
            options.roster = value;
        } else if (name == "--jobs") {
            if (!ParseJobs(value, options.jobs)) {
                error = "--jobs needs a whole number from 1 to " + std::to_string(kMaxDecodeJobs) + ", not \"" + value + "\"";
                return std::nullopt;
            }
        } else if (name == "--save") {
            if (!IsStorableBaseName(value)) {
                error = "--save needs a plain name without \"\\\", \"/\", \":\" or \".\", not \"" + value + "\"";
                return std::nullopt;
            }
            options.saveName = value;
        } else if (std::optional<std::filesystem::path>* file = OutputFile(options, name)) {
            if (const std::string problem = OutputFileProblem(value); !problem.empty()) {
                error = std::string(name) + ": " + problem;
                return std::nullopt;
            }
            *file = value;
        } else if (name == "--docx") {
            error = ParseDocx(value, options);
            if (!error.empty()) return std::nullopt;
        } else if (name == "--annotate") {
            error = OutputFolderProblem(name, value);
            if (!error.empty()) return std::nullopt;
            options.annotateFolder = value;
        } else {
            error = "unknown option \"" + std::string(name) + "\"";
            return std::nullopt;
        }
    }
    // An empty value counts as missing, so "--paper ''" is rejected too.
    if (!paperGiven || options.paper.empty()) {
        error = "--paper is required";
        return std::nullopt;
    }
    if (options.inputs.empty()) {
        error = "no image folder or file given";
        return std::nullopt;
    }
    return options;
}

}  // namespace veltora
