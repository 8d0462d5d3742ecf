/*
 * Replaces each PDF or TIFF document in a list of images by PNG files of its pages in the Bmp
 * folder, so later steps see only image files. ListDocumentPages walks the list and runs
 * ReadDocument for one document at a time on a jthread. The two threads share a ReadingProgress,
 * which the calling thread polls to show progress, process events and pass on a stop request.
 * ReadDocument saves pages through SaveNewPage until the room is used and records problems by
 * kind, reported once per kind at the end.
 */
#include "workflow/page_files.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "app/ascii_case.h"
#include "sources/document_pages.h"
#include "sources/png_save.h"
#include "workflow/marking_keys.h"
#include "workflow/marking_steps.h"

namespace veltora {

namespace fs = std::filesystem;

namespace {

enum class Trouble { kDamaged, kPassword, kNoRoom, kNotSaved };

// The order of this table is the order in which the per-kind messages are shown.
constexpr std::pair<Trouble, std::string_view> kTroubleKeys[] = {
    {Trouble::kDamaged, kDocumentDamagedKey},
    {Trouble::kPassword, kDocumentPasswordKey},
    {Trouble::kNoRoom, kDocumentPastRoomKey},
    {Trouble::kNotSaved, kDocumentPagesNotSavedKey},
};

// A name longer than this is cut (at a character boundary), so that the page number and
// ending still fit in a file name.
constexpr std::size_t kMaxStemBytes = 200;

// The longest a second document of the same name may look for a free copy number.
constexpr int kMaxCopies = 1000;

struct DocumentPagesRead {
    std::vector<fs::path> pages;
    // One reason per kind: a later problem of a kind already recorded keeps the first reason
    // (try_emplace).
    std::map<Trouble, std::string> troubles;  // with the reason
};

// What the reading thread has done, for the calling thread to show.
struct ReadingProgress {
    std::mutex mutex;
    std::condition_variable changed;
    std::string document;
    int done = 0;
    int total = 0;
    bool finished = false;

    void Report(const std::string& name, int pagesDone, int pages) {
        {
            const std::lock_guard lock(mutex);
            document = name;
            done = pagesDone;
            total = pages;
        }
        changed.notify_one();
    }
};

std::string Stem(const fs::path& document) {
    std::string stem = document.stem().string();
    if (stem.size() <= kMaxStemBytes) return stem;
    std::size_t cut = kMaxStemBytes;
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return stem.substr(0, cut);
}

// Saves `page` as a new file, never over another: the first free copy number from `copy`
// on. The file written, or nothing.
std::optional<fs::path> SaveNewPage(const Raster& page, const fs::path& folder, const fs::path& document, int number,
                                    int& copy, std::string& error) {
    // copy is the caller's and carries over between pages, so once page 1 needs copy 2 the later
    // pages start at 2. A failed save where the file exists counts as a name in use and tries the
    // next number; a failed save with no such file ends the search with SavePng's error.
    for (; copy <= kMaxCopies; ++copy) {
        const fs::path file = folder / PageFileName(document, number, copy);
        if (SavePng(page, file, false, &error)) return file;
        std::error_code code;
        if (!fs::exists(file, code)) return std::nullopt;
    }
    error = "no free name for " + PageFileName(document, number, 1);
    return std::nullopt;
}

DocumentPagesRead ReadDocument(const fs::path& document, int room, const fs::path& folder, ReadingProgress& progress,
                               std::stop_token stop) {
    DocumentPagesRead read;
    OpenedDocument opened = OpenDocument(document);
    if (opened.problem != DocumentProblem::kNone)
        read.troubles[opened.problem == DocumentProblem::kPasswordProtected ? Trouble::kPassword : Trouble::kDamaged] =
            opened.error;
    if (!opened.pages) return read;
    const int pages = opened.pages->PageCount();
    if (pages > room) read.troubles[Trouble::kNoRoom] = std::to_string(pages) + " pages";
    // Example: a document of 12 pages with room 7 records "12 pages" as the no-room reason and
    // saves pages 1 to 7.
    const int wanted = std::min(pages, room);
    const std::string name = document.filename().string();
    int copy = 1;
    for (int index = 0; index < wanted && !stop.stop_requested(); ++index) {
        progress.Report(name, index, wanted);
        std::string error;
        const std::optional<Raster> page = opened.pages->Page(index, error);
        if (!page) {
            read.troubles.try_emplace(Trouble::kDamaged, error);
            continue;
        }
        // The page number stays index + 1 even after a skipped page, so file names keep the
        // document's own numbering.
        const std::optional<fs::path> file = SaveNewPage(*page, folder, document, index + 1, copy, error);
        if (!file) {
            read.troubles.try_emplace(Trouble::kNotSaved, error);
            break;  // the folder takes no more
        }
        read.pages.push_back(*file);
    }
    progress.Report(name, wanted, wanted);
    return read;
}

}  // namespace

bool IsDocumentFile(const fs::path& file) {
    const std::string ending = file.extension().string();
    return EqualIgnoringCase(ending, ".pdf") || EqualIgnoringCase(ending, ".tif") || EqualIgnoringCase(ending, ".tiff");
}

std::string PageFileName(const fs::path& document, int page, int copy) {
    std::string number = std::to_string(page);
    if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
    return Stem(document) + (copy > 1 ? "~" + std::to_string(copy) : "") + "-" + number + ".png";
}

std::vector<fs::path> ListDocumentPages(const std::vector<fs::path>& images, int room, const AppContext& ctx,
                                        Host& host, MarkingState& state) {
    // Without any document the list is returned as it is and no folder is made.
    if (std::none_of(images.begin(), images.end(), IsDocumentFile)) return images;
    const fs::path folder = ctx.Path("Bmp");
    std::error_code code;
    fs::create_directories(folder, code);

    // Each document is read on its own thread while this one shows the progress.
    std::vector<fs::path> listed;
    std::map<Trouble, std::vector<std::string>> troubled;  // the documents, each with its reason
    for (const fs::path& image : images) {
        // The room left counts every entry listed so far, plain images included: with room 10 and
        // 3 entries before a document, that document may add 7 pages.
        const int left = std::max(0, room - static_cast<int>(listed.size()));
        if (!IsDocumentFile(image)) {
            listed.push_back(image);
            continue;
        }
        if (state.stopRequested) continue;  // a document not begun before a stop is not listed
        if (left == 0) {
            troubled[Trouble::kNoRoom].push_back(image.string());
            continue;
        }
        ReadingProgress progress;
        DocumentPagesRead read;
        // The lambda captures read and progress by reference; both outlive the thread, which is
        // joined before they are used. finished is set only after ReadDocument has returned.
        std::jthread reader([&](std::stop_token stop) {
            read = ReadDocument(image, left, folder, progress, stop);
            {
                const std::lock_guard lock(progress.mutex);
                progress.finished = true;
            }
            progress.changed.notify_one();
        });
        int shown = -1;
        for (bool finished = false; !finished;) {
            std::string document;
            int done = 0, total = 0;
            {
                std::unique_lock lock(progress.mutex);
                // The wait times out after 50 ms, so events are processed and a stop is passed on
                // even while one page takes long; the label changes only when the page count does.
                progress.changed.wait_for(lock, std::chrono::milliseconds(50));
                finished = progress.finished;
                document = progress.document;
                done = progress.done;
                total = progress.total;
            }
            if (total > 0 && done != shown) {
                host.Progress(done, total, document + " " + std::to_string(done) + "/" + std::to_string(total));
                shown = done;
            }
            host.ProcessEvents();
            if (state.stopRequested) reader.request_stop();
        }
        reader.join();
        listed.insert(listed.end(), read.pages.begin(), read.pages.end());
        for (const auto& [trouble, reason] : read.troubles)
            troubled[trouble].push_back(image.string() + (reason.empty() ? "" : " (" + reason + ")"));
    }

    // One message per kind, in table order: the kind's text, then one line per document with its
    // reason in parentheses when it has one.
    for (const auto& [trouble, key] : kTroubleKeys) {
        const auto documents = troubled.find(trouble);
        if (documents == troubled.end()) continue;
        std::string text = MainText(ctx, key);
        for (const std::string& document : documents->second) text += "\n" + document;
        host.ShowMessage(text);
    }
    return listed;
}

}  // namespace veltora
