/*
 * Carries out the score-set commands on the list of the score folder. Open reads the selected set
 * into the workspace, save and save-as write it through WriteAndReport, and delete removes the
 * set's files and its list entry. Save falls back to save-as when no stored file is selected. A
 * save-as under a new name adds that name to the list and opens it, so the list and the workspace
 * agree.
 */
#include "workflow/score_set_commands.h"

#include <utility>

#include "files/file_names.h"
#include "files/record_writer.h"
#include "files/score_set_file.h"
#include "workflow/file_command_keys.h"
#include "workflow/save_as_name.h"

namespace veltora {

namespace {

// The question of the delete command is fixed English text, not a language text.
constexpr std::string_view kDeletePrompt = "Will you really delete the achievenemt file: ";
constexpr const char* kDeleteTitle = "Note!";

std::filesystem::path ScoreFolder(const AppContext& ctx) { return ctx.Path(kScoreFolder); }

std::string SelectedBaseName(const FileList& scoreSets) {
    return BaseNameOf(scoreSets.SelectedEntry(), kScoreSetExtension);
}

std::string WriteAndReport(Workspace& ws, const AppContext& ctx, const std::string& baseName,
                           std::string_view savedKey) {
    // The scores-changed flag is cleared only after a successful write. A failure keeps it set.
    if (!WriteScoreSet(ws, ScoreFolder(ctx), baseName)) return std::string(kSaveFailedKey);
    ws.scoresChanged = false;
    return std::string(savedKey);
}

// " .txt .DAN": the endings of the members that were not read. Answers and points are
// read only together with the marking records.
std::string MissingMembers(const ScoreSetRead& read) {
    std::string missing;
    // The array order fixes the text order: a set missing only answers and points gives " .DAN
    // .FEN".
    const std::pair<bool, const char*> members[] = {{read.results, ".txt"}, {read.paper, ".CHO"},
                                                    {read.records, ".JAN"}, {read.answers, ".DAN"},
                                                    {read.points, ".FEN"}};
    for (const auto& [found, ending] : members)
        if (!found) missing += std::string(" ") + ending;
    return missing;
}

}  // namespace

ScoreSetOutcome OpenScoreSet(Workspace& ws, const AppContext& ctx, FileList& scoreSets, int position) {
    // Entry 0 is selected but never read, and the result has no message and opened false.
    if (!scoreSets.Select(position) || position == 0) return {};
    ScoreSetOutcome outcome{"", true};
    outcome.missingMembers = MissingMembers(ReadScoreSet(ws, ScoreFolder(ctx), SelectedBaseName(scoreSets)));
    // Missing members still count as opened and only change the message.
    if (!outcome.missingMembers.empty()) outcome.messageKey = kIncompleteSetKey;
    return outcome;
}

ScoreSetOutcome SaveScoreSet(Workspace& ws, const AppContext& ctx, FileList& scoreSets, Host& host) {
    if (!scoreSets.SelectsStoredFile()) return SaveScoreSetAs(ws, ctx, scoreSets, host);
    const std::string baseName = Trimmed(SelectedBaseName(scoreSets));
    // The name is trimmed before the check, so surrounding blanks cause no refusal.
    if (!IsStorableBaseName(baseName)) return {std::string(kBadSetNameKey)};
    return {WriteAndReport(ws, ctx, baseName, "")};
}

ScoreSetOutcome SaveScoreSetAs(Workspace& ws, const AppContext& ctx, FileList& scoreSets, Host& host) {
    const SaveAsName chosen = AskSaveAsName(host, ctx, ScoreFolder(ctx), kScoreSetExtension);
    if (chosen.step == SaveAsName::Step::Cancelled) return {};
    if (chosen.step == SaveAsName::Step::Refused) return {std::string(kBadFileNameKey)};

    ScoreSetOutcome outcome{WriteAndReport(ws, ctx, chosen.name, kFileSavedKey)};
    // Overwriting an existing name leaves the list alone. Only a new name is added, then opened at
    // the position Add returns.
    if (outcome.messageKey == kFileSavedKey && !chosen.exists) {
        outcome.opened = OpenScoreSet(ws, ctx, scoreSets, scoreSets.Add(chosen.name + std::string(kScoreSetExtension))).opened;
    }
    return outcome;
}

ScoreSetOutcome DeleteScoreSet(const AppContext& ctx, FileList& scoreSets, Host& host) {
    if (!scoreSets.SelectsStoredFile()) return {std::string(kBlankSetKey)};
    const std::string baseName = SelectedBaseName(scoreSets);
    if (!host.AskYesNo(std::string(kDeletePrompt) + baseName, kDeleteTitle)) return {};
    if (!DeleteScoreSetFiles(ScoreFolder(ctx), baseName)) return {std::string(kDeleteFailedKey)};
    // The current selection is the entry whose files were just deleted.
    scoreSets.RemoveAndSelectFirst(scoreSets.selected);
    return {};
}

}  // namespace veltora
