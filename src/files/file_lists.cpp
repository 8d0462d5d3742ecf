/*
 * Builds the main window's drop-down lists from folders under the context's paths and restores the
 * paper and roster positions saved in a settings file. The paper, roster and score-set lists come
 * from ListWithBlank, so position 0 is the blank entry and stored files start at 1. The template
 * list has no blank entry. Saved positions pass through RememberedPosition, which turns a value
 * that names no entry into -1, and SaveListPositions writes the two selections back in that form.
 */
#include "files/file_lists.h"

#include <optional>
#include <string>

#include "app/profile.h"
#include "app/rounding.h"
#include "app/text_to_number.h"
#include "files/file_names.h"
#include "files/score_set_journal.h"

namespace veltora {

namespace {

constexpr std::string_view kUserSection = "USER";
constexpr std::string_view kPaperKey = "SHIJUAN";
constexpr std::string_view kRosterKey = "MINGCE";

FileList ListWithBlank(const AppContext& ctx, std::string_view folder, std::string_view extension) {
    FileList list;
    list.entries.emplace_back(kBlankDocument);
    for (auto& name : ListFiles(ctx.Path(folder), extension)) list.entries.push_back(std::move(name));
    return list;
}

FileList TemplateList(const AppContext& ctx) {
    FileList list;
    for (auto& name : ListFiles(ctx.Path(kTemplateFolder), kTemplateExtension)) {
        std::string base = BaseNameOf(name, kTemplateExtension);
        // A file named only ".DTK" keeps its whole name rather than an empty one.
        list.entries.push_back(base.empty() ? std::move(name) : std::move(base));
    }
    return list;
}

// The entry a remembered value names, or -1 when it names none.
int RememberedPosition(const std::string& value, const FileList& list) {
    // Example with the blank entry and two files (count 3): "2" gives 2, the second file; "3",
    // "-1" or a value outside the 16-bit range gives -1.
    const double number = TextToNumber(value);
    const auto position = NearestInt16(number);
    const int count = static_cast<int>(list.entries.size());
    if (!position || number >= count || *position < 0 || *position >= count) return -1;
    return *position;
}

}  // namespace

const std::string& FileList::SelectedEntry() const {
    // A static empty string, so the returned reference outlives the call.
    static const std::string none;
    return HasSelection() ? entries[static_cast<std::size_t>(selected)] : none;
}

bool FileList::Select(int position) {
    if (position < 0 || position >= static_cast<int>(entries.size())) return false;
    selected = position;
    return true;
}

int FileList::Add(std::string entry) {
    entries.push_back(std::move(entry));
    return static_cast<int>(entries.size()) - 1;
}

bool FileList::RemoveAndSelectFirst(int position) {
    if (position < 0 || position >= static_cast<int>(entries.size())) return false;
    entries.erase(entries.begin() + position);
    // Erasing shifts the later positions, so the old selection could now name a different entry;
    // selecting 0 avoids that, and -1 is used when the list is now empty.
    selected = entries.empty() ? -1 : 0;
    return true;
}

FileLists FillFileLists(const AppContext& ctx) {
    FileLists lists;
    lists.papers = ListWithBlank(ctx, kPaperFolder, kPaperExtension);
    lists.rosters = ListWithBlank(ctx, kRosterFolder, kRosterExtension);
    lists.templates = TemplateList(ctx);

    // A user settings file without a paper position (first start) defers to the defaults.
    ProfileFile settings(ctx.RegFile());
    std::string paperValue = settings.Read(kUserSection, kPaperKey);
    if (TextToNumber(paperValue) == 0) {
        // The roster position below is read from whichever file the paper position came from.
        settings = ProfileFile(ctx.SysFile());
        paperValue = settings.Read(kUserSection, kPaperKey);
    }
    lists.papers.selected = RememberedPosition(paperValue, lists.papers);
    lists.rosters.selected = RememberedPosition(settings.Read(kUserSection, kRosterKey), lists.rosters);

    // A save that died is rolled back before its set is offered.
    RecoverScoreSets(ctx.Path(kScoreFolder));
    lists.scoreSets = ListWithBlank(ctx, kScoreFolder, kScoreSetExtension);
    // Entry 0, the blank entry, is always present here.
    lists.scoreSets.selected = 0;
    return lists;
}

bool SaveListPositions(const AppContext& ctx, const FileLists& lists) {
    // Both positions go into one rewrite of the file.
    const auto file = ctx.RegFile();
    std::optional<ProfileFile> settings = ProfileFile::Load(file);
    // The && chain stops at the first failure: a failed load writes nothing, and the file is saved
    // only after both values were set. A missing selection is written as -1.
    return settings && settings->Write(kUserSection, kPaperKey, std::to_string(lists.papers.selected)) &&
           settings->Write(kUserSection, kRosterKey, std::to_string(lists.rosters.selected)) && settings->Save(file);
}

}  // namespace veltora
