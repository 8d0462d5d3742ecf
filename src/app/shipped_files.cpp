/*
 * Copies a package's shipped contents into a user's program folder, while a record file in the
 * target remembers the content hash of every file it copied. CopyShippedFiles reads that record
 * and walks the shipped tree. For each non-executable regular file it compares three hashes: the
 * shipped one, the recorded one and the one now on disk. The outcome decides whether to copy the
 * file, adopt it into the record or leave it alone. Files go through WriteFileAtomically, and the
 * record is rewritten once, after the walk, and only when it changed.
 */
#include "app/shipped_files.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "app/atomic_file.h"
#include "app/program_folder.h"

namespace veltora {

namespace fs = std::filesystem;

namespace {

using ShippedRecord = std::map<std::string, std::uint64_t>;  // relative path -> content hash

// Nothing when the file cannot be opened or the read fails hard; an empty file yields an empty
// string, not nothing.
std::optional<std::string> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(content).str();
}

// FNV-1a: enough to tell whether a file is still the one the program copied.
std::uint64_t ContentHash(std::string_view bytes) {
    // The 64-bit FNV offset basis and prime; an empty input hashes to the basis itself.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return hash;
}

// Nothing when the file cannot be read, and the caller then leaves that destination alone rather
// than guessing whether it changed.
std::optional<std::uint64_t> FileHash(const fs::path& file) {
    const std::optional<std::string> content = ReadWhole(file);
    if (!content) return std::nullopt;
    return ContentHash(*content);
}

// A missing record reads as empty, so every shipped file looks never copied. Only the first space
// splits a line, so a path may hold spaces. A line with no space, or nothing after it, is skipped,
// and a hash that does not parse as hex reads as 0. A later line for the same path overrides an
// earlier one.
ShippedRecord ReadRecord(const fs::path& file) {
    ShippedRecord record;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t space = line.find(' ');
        if (space == std::string::npos || space + 1 == line.size()) continue;
        std::uint64_t hash = 0;
        std::istringstream(line.substr(0, space)) >> std::hex >> hash;
        record[line.substr(space + 1)] = hash;
    }
    return record;
}

// One "HASH PATH" line per entry in path order (std::map), the hash in lowercase hex without
// leading zeros, the form ReadRecord parses back.
std::string RecordText(const ShippedRecord& record) {
    std::ostringstream text;
    for (const auto& [path, hash] : record) text << std::hex << hash << ' ' << path << '\n';
    return text.str();
}

// Any file with the owner's execute bit counts as an executable and is never copied; a status
// error counts as not executable.
bool IsExecutable(const fs::directory_entry& entry) {
    std::error_code error;
    const fs::perms permissions = entry.status(error).permissions();
    return !error && (permissions & fs::perms::owner_exec) != fs::perms::none;
}

}  // namespace

std::vector<std::string> CopyShippedFiles(const fs::path& shipped, const fs::path& target) {
    std::vector<std::string> problems;
    std::error_code error;
    // Without the target folder nothing can be placed, so this one problem is returned at once.
    if (fs::create_directories(target, error); error) {
        problems.push_back(target.string() + ": " + error.message());
        return problems;
    }
    const fs::path recordFile = target / kShippedRecordName;
    const ShippedRecord before = ReadRecord(recordFile);
    // Starting from the old record keeps the entries of files that are no longer shipped.
    ShippedRecord after = before;

    // The walk visits a folder before its contents, so every file's folder is made first.
    for (fs::recursive_directory_iterator it(shipped, error), end; !error && it != end; it.increment(error)) {
        // Record paths use '/' so they compare equal from run to run; a shipped record file is
        // never copied over the user's own.
        const std::string relative = it->path().lexically_relative(shipped).generic_string();
        if (relative == kShippedRecordName) continue;
        // An existing entry in another letter case is reused, so a file whose name differs only in
        // case still counts as present.
        const fs::path destination = ResolvePath(target, relative);
        std::error_code entryError;
        // Folders are made but never recorded; a failure is reported and the walk goes on.
        if (it->is_directory(entryError)) {
            if (fs::create_directories(destination, entryError); entryError)
                problems.push_back(destination.string() + ": " + entryError.message());
            continue;
        }
        if (!it->is_regular_file(entryError) || IsExecutable(*it)) continue;

        const std::optional<std::string> content = ReadWhole(it->path());
        if (!content) {
            problems.push_back(it->path().string() + ": cannot be read");
            continue;
        }
        const std::uint64_t shippedHash = ContentHash(*content);
        const auto copied = before.find(relative);
        // symlink_status sees a dangling link as present; being unreadable, it is then left alone.
        const bool present = fs::exists(fs::symlink_status(destination, entryError));
        bool copy = false;
        if (!present) {
            copy = copied == before.end();  // a shipped file the user removed stays removed
        } else if (const std::optional<std::uint64_t> current = FileHash(destination)) {
            if (copied == before.end()) {
                // A file the program did not put there is the user's, unless it is the
                // shipped one itself (an older folder copied over by hand).
                if (*current == shippedHash) after[relative] = shippedHash;
            } else {
                // Example: recorded A, on disk A, shipped B gives a copy. On disk C (the user's
                // edit) is kept, and shipped A again needs nothing.
                copy = *current == copied->second && shippedHash != copied->second;
            }
        }
        if (!copy) continue;
        // The record changes only after a successful write, so a failed copy still looks never
        // copied on the next run.
        if (WriteFileAtomically(destination, *content)) {
            after[relative] = shippedHash;
        } else {
            problems.push_back(destination.string() + ": cannot be written");
        }
    }
    // An error from the walk itself stops it early and is reported once for the whole shipped
    // folder; what was done so far is still recorded.
    if (error) problems.push_back(shipped.string() + ": " + error.message());
    // A run that changes nothing leaves the record file untouched.
    if (after != before && !WriteFileAtomically(recordFile, RecordText(after)))
        problems.push_back(recordFile.string() + ": cannot be written");
    return problems;
}

}  // namespace veltora
