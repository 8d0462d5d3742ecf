/*
 * Paper commands of the main window over the list of files in the paper folder. ChoosePaper loads
 * a chosen entry into ws.paper. Saving, saving as and deleting go through the shared document
 * commands, which receive a StoredDocument bundling the paper folder and extension, a writer, the
 * changed flag and ChoosePaper as the way to select an entry again. Pasting cleans the clipboard
 * text before the paper parses it, and the hand-off pair finds and then consumes a paper another
 * program left.
 */
#include "workflow/paper_commands.h"

#include <cstdlib>
#include <system_error>

#include "files/file_names.h"
#include "files/record_writer.h"
#include "scoring/paper_file.h"
#include "scoring/paper_paste.h"
#include "template/template_loader.h"
#include "workflow/document_commands.h"
#include "workflow/paper_editing.h"

namespace veltora {

namespace {

constexpr std::string_view kHandOffName = "tg_key.txt";

std::filesystem::path PaperFile(const AppContext& ctx, const std::string& entry) {
    return FileInFolder(ctx.Path(kPaperFolder), Trimmed(entry));
}

// The lambdas hold references to ws, ctx and papers, so the bundle is built and used within a
// single command.
StoredDocument PaperDocument(Workspace& ws, const AppContext& ctx, FileList& papers) {
    return {kPaperFolder, kPaperExtension, kPaperExtension,
            [&ws](const std::filesystem::path& file) { return WritePaper(ws.paper, file); }, ws.paperChanged,
            [&](int position) { return ChoosePaper(ws, ctx, papers, position); }};
}

}  // namespace

bool ChoosePaper(Workspace& ws, const AppContext& ctx, FileList& papers, int position, std::string* messageKey) {
    if (messageKey) messageKey->clear();
    if (!papers.Select(position)) return false;
    const std::string& entry = papers.entries[static_cast<std::size_t>(position)];
    if (position > 0 && !IsPlainFileName(Trimmed(entry))) return false;
    // The paper now is what its file (or the blank document) holds: nothing to save.
    ws.paperChanged = false;
    if (position == 0) {
        ws.BlankPaper();
        return true;
    }
    const std::filesystem::path file = PaperFile(ctx, entry);
    const PaperFileRead read = ReadPaper(ws.paper, file);
    ws.paper.paperName = file.string();
    // The unreadable key is set after the cut key, so a file that is both too long and faulty
    // reports the unreadable message.
    if (messageKey && read.statedQuestions > kMaxQuestions) *messageKey = kPaperCutKey;
    if (messageKey && (!read.found || !read.statesCount || read.problem != ProfileFile::Problem::kNone))
        *messageKey = kPaperUnreadableKey;
    return true;
}

bool ChooseAnswerSheetType(Workspace& ws, const AppContext& ctx, const FileList& templates, int position) {
    if (position < 0 || position >= static_cast<int>(templates.entries.size())) return false;
    // The type is set before the template loads and stays set when loading fails; entry 0 becomes
    // type 1.
    ws.paper.answerSheetType = static_cast<std::int16_t>(position + 1);
    return LoadTemplate(ctx, templates.entries[static_cast<std::size_t>(position)], ws.templ);
}

std::string SavePaper(Workspace& ws, const AppContext& ctx, FileList& papers, Host& host) {
    return SaveDocument(PaperDocument(ws, ctx, papers), ctx, papers, host);
}

std::string SavePaperAs(Workspace& ws, const AppContext& ctx, FileList& papers, Host& host) {
    return SaveDocumentAs(PaperDocument(ws, ctx, papers), ctx, papers, host);
}

std::string DeletePaper(Workspace& ws, const AppContext& ctx, FileList& papers, Host& host) {
    return DeleteDocument(PaperDocument(ws, ctx, papers), ctx, papers, host);
}

bool PastePaperQuestions(Workspace& ws, const AppContext& ctx, std::string_view clipboardText, Host& host) {
    // Control characters other than tabs and line ends belong to no spreadsheet's text
    // (binary data copied by mistake): dropped, so that no answer carries them into the file.
    std::string text;
    for (std::size_t i = 0; i < clipboardText.size(); ++i) {
        const char c = clipboardText[i];
        // A carriage return is kept only as part of a CR LF pair, and bytes from 0x80 up pass the
        // unsigned test, so non-ASCII text stays. Example: a\rb\r\n becomes ab\r\n.
        const bool lineEnd = c == '\n' || (c == '\r' && i + 1 < clipboardText.size() && clipboardText[i + 1] == '\n');
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || lineEnd) text += c;
    }
    if (!PasteQuestions(ws, text)) {
        host.ShowMessage(ctx.LangText(kPasteSection, kPasteNoListKey) + "  ");
        return false;
    }
    // When PasteLeavesLinesOut reports dropped lines, the too-many-questions message is shown, but
    // the paste still returns true.
    if (PasteLeavesLinesOut(text)) host.ShowMessage(ctx.LangText("main", kTooManyQuestionsKey));
    return true;
}

std::optional<std::filesystem::path> HandOffFile() {
    // An empty variable counts as unset, for HOME as well.
    if (const char* named = std::getenv("VELTORA_HANDOFF"); named != nullptr && *named != '\0')
        return std::filesystem::path(named);
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / kHandOffName;
    return std::nullopt;
}

bool TakeHandOffPaper(Workspace& ws, FileList& papers, const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return false;
    // Entry 0 is selected directly rather than through ChoosePaper, and the paper starts blank so
    // nothing of the previous one mixes in. The result of ReadPaper is not checked.
    if (!papers.entries.empty()) papers.selected = 0;
    ws.BlankPaper();
    ReadPaper(ws.paper, file);
    ws.paper.paperName = std::string(kHandOffName);
    // Taken once: a file that cannot be deleted would hand the paper over at every start.
    std::filesystem::remove(file, error);
    return true;
}

}  // namespace veltora
