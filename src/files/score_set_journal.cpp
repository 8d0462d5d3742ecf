#include "files/score_set_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "app/ascii_case.h"
#include "files/file_names.h"

namespace veltora {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kJournalHeading = "score set save";
constexpr std::string_view kJournalEnd = "end";
constexpr std::string_view kExisted = "old ";
constexpr std::string_view kAdded = "new ";
constexpr std::string_view kJournalEnding = ".journal";
constexpr std::string_view kBackupEnding = ".old";
constexpr std::string_view kMemberExtensions[] = {".txt", ".CHO", ".DAN", ".FEN", ".JAN"};
// A staged member gets six random characters; the paper's writer adds ".tmp" and digits.
constexpr std::size_t kStagedSuffix = 7;
constexpr std::string_view kProfileTemporary = ".tmp";
// Far longer than any save takes: a temporary file this old belongs to no running save.
constexpr auto kLeftoverAge = std::chrono::minutes(10);

struct JournalEntry {
    bool existed = false;
    std::string name;
};

fs::path JournalOf(const fs::path& folder, std::string_view baseName) {
    return folder / ("." + std::string(baseName) + std::string(kJournalEnding));
}

fs::path BackupOf(const fs::path& member) {
    return member.parent_path() / ("." + member.filename().string() + std::string(kBackupEnding));
}

// The set a member's name belongs to ("run" for "run.DAN"), or nothing for other names.
std::optional<std::string_view> SetOfMember(std::string_view name) {
    for (const std::string_view extension : kMemberExtensions) {
        if (name.size() > extension.size() &&
            EqualIgnoringCase(name.substr(name.size() - extension.size()), extension))
            return name.substr(0, name.size() - extension.size());
    }
    return std::nullopt;
}

// The set of a backup ".<member>.old", or nothing for other names.
std::optional<std::string_view> SetOfBackup(std::string_view name) {
    if (!name.starts_with('.') || !name.ends_with(kBackupEnding)) return std::nullopt;
    return SetOfMember(name.substr(1, name.size() - 1 - kBackupEnding.size()));
}

// ".<member>.XXXXXX", a member staged beside its target, or "..<that>.tmpDIGITS", the
// temporary file the paper's writer puts beside the staged paper.
bool IsSaveLeftover(std::string_view name) {
    if (name.starts_with("..")) {
        const std::size_t tmp = name.rfind(kProfileTemporary);
        if (tmp == std::string_view::npos) return false;
        const std::string_view digits = name.substr(tmp + kProfileTemporary.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
        name = name.substr(1, tmp - 1);
    }
    if (!name.starts_with('.') || name.size() < 1 + kStagedSuffix + 1) return false;
    const std::string_view suffix = name.substr(name.size() - kStagedSuffix);
    for (std::size_t i = 1; i < suffix.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(suffix[i]))) return false;
    return suffix.front() == '.' && SetOfMember(name.substr(1, name.size() - 1 - kStagedSuffix)).has_value();
}

bool IsOlderThanLeftoverAge(const fs::path& file) {
    std::error_code error;
    const auto written = fs::last_write_time(file, error);
    return !error && fs::file_time_type::clock::now() - written > kLeftoverAge;
}

// The members a journal names; nothing when it is incomplete, which means it was still
// being written and no member has been touched yet.
std::optional<std::vector<JournalEntry>> ReadJournal(const fs::path& journal) {
    std::ifstream in(journal, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != kJournalHeading) return std::nullopt;
    std::vector<JournalEntry> entries;
    while (std::getline(in, line)) {
        if (line == kJournalEnd) return entries;
        const bool existed = line.starts_with(kExisted);
        if (!existed && !line.starts_with(kAdded)) return std::nullopt;
        entries.push_back({existed, line.substr(kExisted.size())});
    }
    return std::nullopt;
}

// Puts the members back as they were before the save; true when every one is.
bool RollBack(const fs::path& folder, const std::vector<JournalEntry>& entries) {
    bool whole = true;
    for (const JournalEntry& entry : entries) {
        // Only members of this folder, never a name that leads elsewhere.
        if (!IsPlainFileName(entry.name) || entry.name.starts_with('.')) continue;
        const fs::path member = folder / entry.name;
        if (!entry.existed) {
            whole = (::unlink(member.c_str()) == 0 || errno == ENOENT) && whole;
            continue;
        }
        const fs::path backup = BackupOf(member);
        if (::access(backup.c_str(), F_OK) != 0) continue;  // the member was not touched yet
        // Before its rename the member is the backup's own file, and rename leaves both.
        whole = ::rename(backup.c_str(), member.c_str()) == 0 && whole;
        ::unlink(backup.c_str());
    }
    return whole;
}

}  // namespace

ScoreFolderLock::ScoreFolderLock(const fs::path& folder)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    int result;
    while ((result = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
    }
    locked_ = result == 0;
}

ScoreFolderLock::~ScoreFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

bool ScoreFolderLock::SyncEntries() const { return locked_ && ::fsync(fd_) == 0; }

void RecoverScoreSetsLocked(const fs::path& folder) {
    std::vector<fs::path> journals, backups, leftovers;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with('.') && name.ends_with(kJournalEnding)) {
            journals.push_back(it->path());
        } else if (SetOfBackup(name)) {
            backups.push_back(it->path());
        } else if (IsSaveLeftover(name)) {
            leftovers.push_back(it->path());
        }
    }
    // Sets a journal still names (their roll-back failed) keep their backups for the next try.
    std::vector<std::string> unfinished;
    for (const fs::path& journal : journals) {
        const auto entries = ReadJournal(journal);
        if (!entries || RollBack(folder, *entries)) {
            ::unlink(journal.c_str());
        } else {
            const std::string name = journal.filename().string();
            unfinished.push_back(name.substr(1, name.size() - 1 - kJournalEnding.size()));
        }
    }
    for (const fs::path& backup : backups) {
        const std::string name = backup.filename().string();
        const std::string_view set = *SetOfBackup(name);
        if (std::none_of(unfinished.begin(), unfinished.end(),
                         [set](const std::string& name) { return EqualIgnoringCase(name, set); }))
            ::unlink(backup.c_str());
    }
    for (const fs::path& leftover : leftovers)
        if (IsOlderThanLeftoverAge(leftover)) ::unlink(leftover.c_str());
}

void RecoverScoreSets(const fs::path& folder) {
    const ScoreFolderLock lock(folder);
    if (lock.Ok()) RecoverScoreSetsLocked(folder);
}

ScoreSetJournal::ScoreSetJournal(const fs::path& folder, std::string_view baseName)
    : folder_(folder), journal_(JournalOf(folder, baseName)) {}

ScoreSetJournal::~ScoreSetJournal() {
    if (!begun_ || committed_) return;
    const auto entries = ReadJournal(journal_);
    if (!entries || RollBack(folder_, *entries)) ::unlink(journal_.c_str());
}

bool ScoreSetJournal::Begin(const std::vector<fs::path>& members, const ScoreFolderLock& lock) {
    std::string text = std::string(kJournalHeading) + "\n";
    for (const fs::path& member : members) {
        const std::string name = member.filename().string();
        if (name.find('\n') != std::string::npos) return false;  // would break the journal's lines
        text += std::string(::access(member.c_str(), F_OK) == 0 ? kExisted : kAdded) + name + "\n";
    }
    text += std::string(kJournalEnd) + "\n";

    // A journal left in place means a set recovery could not put back: never overwrite it.
    const int fd = ::open(journal_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    const bool journalled = rest.empty() && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !journalled || !lock.SyncEntries()) {
        ::unlink(journal_.c_str());
        return false;
    }
    begun_ = true;
    members_ = members;
    for (const fs::path& member : members) {
        if (::access(member.c_str(), F_OK) != 0) continue;
        if (::link(member.c_str(), BackupOf(member).c_str()) != 0) return false;  // rolled back
    }
    return lock.SyncEntries();
}

bool ScoreSetJournal::Commit(const ScoreFolderLock& lock) {
    if (!begun_ || !lock.SyncEntries() || ::unlink(journal_.c_str()) != 0) return false;
    committed_ = true;
    lock.SyncEntries();
    for (const fs::path& member : members_) ::unlink(BackupOf(member).c_str());
    return true;
}

}  // namespace veltora
