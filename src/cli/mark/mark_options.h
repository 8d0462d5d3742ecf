/*
 * Declares the options of veltora-mark, the usage text that describes them and the parser that
 * fills them. ParseMarkOptions returns a MarkOptions, or nothing with the reason in its `error`
 * argument. Optional members stay empty when their option is absent.
 */
#pragma once
// The command line of veltora-mark.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "reports/word_report.h"

namespace veltora {

// Printed as is; the ranges and defaults it states are the text's own, while the parser enforces
// kMaxDecodeJobs and the other checks.
inline constexpr const char* kMarkUsage =
    "usage: veltora-mark [--home DIR] --paper NAME.CHO [--roster NAME.TXT] [--jobs N]\n"
    "                    [--save NAME] [--csv FILE] [--dump FILE] [--xlsx FILE]\n"
    "                    [--docx DIR[:1,2,3,4]] [--annotate DIR] [--no-rescue] FOLDER|FILE...\n"
    "Marks the JPG, then the BMP and PNG files and then the TIFF and PDF documents of each\n"
    "FOLDER (and each FILE given) with the test paper NAME.CHO of the paper folder, merges\n"
    "them with the roster of the roster folder, prints the results and statistics, and\n"
    "lists the sheets that need a look (not recognised, an invalid or duplicate examinee\n"
    "number, a number not on the roster). Every page of a document (PDF pages drawn in grey\n"
    "at 200 dpi) is first saved as a PNG file in the program's Bmp folder and marked as a\n"
    "sheet of its own.\n"
    "NAME may be given with or without its ending (.CHO, .TXT).\n"
    "  --jobs N     decode N images ahead on worker threads (1..16, default 1)\n"
    "  --save NAME  save the score set NAME in the score folder\n"
    "  --csv FILE   one row per sheet: image, status, examinee number, score, answers and\n"
    "               the reason the sheet needs a look\n"
    "  --dump FILE  one JSON object per sheet with the recognition values and the\n"
    "               margin (share of the grid's range) of every question and digit\n"
    "  --no-rescue  read sheets by the frame method alone: no second reading of a sheet the\n"
    "               method cannot read or reads implausibly (turned far, photographed at a\n"
    "               slant, noisy)\n"
    "  --xlsx FILE  the report workbook: results, statistics, paper analysis, answers and\n"
    "               points per question, wrong answers per examinee and per question\n"
    "  --docx DIR[:LIST]\n"
    "               the word-processor reports of the tables in LIST (default 1,2,3,4):\n"
    "               1 results, 2 wrong answers, 3 score analysis (bands of the paper's\n"
    "               band width), 4 paper analysis; table n goes to DIR/PAPER_n.docx (DIR\n"
    "               is made when missing)\n"
    "  --annotate DIR\n"
    "               one JPEG per sheet in DIR (made when missing), named after its image:\n"
    "               the sheet with the frame and grid found, every bubble's reading,\n"
    "               wrong answers in red with the key's bubbles dashed, doubtful ones\n"
    "               in amber, the examinee number read and the score\n"
    "Reports are named after the score set saved with --save, otherwise after the paper;\n"
    "a report that cannot be made is not written at all.\n";

// Fields without a default stay empty unless their option is given. The checks on values are done
// by ParseMarkOptions, not by this type.
struct MarkOptions {
    std::string paper;
    // Empty when --roster was not given.
    std::optional<std::string> roster;
    // The number of images decoded ahead on worker threads, within 1..kMaxDecodeJobs once parsed.
    int jobs = 1;
    // When set, a plain name accepted by IsStorableBaseName.
    std::optional<std::string> saveName;
    std::optional<std::filesystem::path> csvFile;
    std::optional<std::filesystem::path> dumpFile;
    std::optional<std::filesystem::path> xlsxFile;
    // Set together with docxTables by --docx; docxTables matters only when this holds a folder.
    std::optional<std::filesystem::path> docxFolder;
    // Entry n - 1 ticks table n. All entries are false until --docx fills them.
    WordTables docxTables{};
    std::optional<std::filesystem::path> annotateFolder;
    // Folders and files in command-line order.
    std::vector<std::filesystem::path> inputs;
    // Cleared by --no-rescue.
    bool rescue = true;
    // When set, parsing stopped at --help or -h and the other fields may be incomplete.
    bool help = false;
};

// The options, or nothing with the reason in `error`. `--home` is accepted and left to
// FindProgramFolder.
std::optional<MarkOptions> ParseMarkOptions(int argc, const char* const* argv, std::string& error);

}  // namespace veltora
