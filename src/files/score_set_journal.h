#pragma once
// Saving the five files of a score set as one change: after a crash or a kill at any
// moment of a save, the set is either all old or all new, never a mix.
//
// While a save runs, the score folder is locked (flock on the folder itself), so any
// journal found by a process holding the lock belongs to a save that died. A save:
//   1. writes the journal ".<set>.journal", naming each member and whether it existed;
//   2. keeps every existing member as a backup ".<member>.old" (a hard link, no copy);
//   3. renames the five new files over the members;
//   4. removes the journal (from here on the save has happened), then the backups.
// Recovery puts the backups of a set with a journal back and removes its members that
// did not exist before.
#include <filesystem>
#include <string_view>
#include <vector>

namespace veltora {

// Holds the lock of a score folder for its lifetime; waits while another process holds it.
class ScoreFolderLock {
public:
    explicit ScoreFolderLock(const std::filesystem::path& folder);
    ~ScoreFolderLock();
    ScoreFolderLock(const ScoreFolderLock&) = delete;
    ScoreFolderLock& operator=(const ScoreFolderLock&) = delete;

    // False when the folder could not be opened (a missing folder) or locked.
    bool Ok() const { return locked_; }
    // Makes the folder's entries (new names, renames, removals) durable.
    bool SyncEntries() const;

private:
    int fd_ = -1;
    bool locked_ = false;
};

// With the lock held: rolls back every save of `folder` that left a journal, removes
// backups no journal needs, and removes the temporary files of killed saves (recognised
// by name and older than a few minutes, so that files of a running save are never taken).
void RecoverScoreSetsLocked(const std::filesystem::path& folder);

// Locks `folder` and recovers it; nothing happens when the folder does not exist. Run
// before score sets are listed, opened or saved, and at start-up.
void RecoverScoreSets(const std::filesystem::path& folder);

// The journal of one save, for a caller that holds the folder lock.
class ScoreSetJournal {
public:
    ScoreSetJournal(const std::filesystem::path& folder, std::string_view baseName);
    // Rolls back a save that began and was not committed.
    ~ScoreSetJournal();
    ScoreSetJournal(const ScoreSetJournal&) = delete;
    ScoreSetJournal& operator=(const ScoreSetJournal&) = delete;

    // Steps 1 and 2 for `members` (files of the folder); false, with nothing left behind,
    // when the journal or a backup could not be made.
    bool Begin(const std::vector<std::filesystem::path>& members, const ScoreFolderLock& lock);
    // Step 4 after the caller renamed the new files over the members; false when the
    // journal could not be removed (the save is then rolled back at the next recovery).
    bool Commit(const ScoreFolderLock& lock);

private:
    std::filesystem::path folder_;
    std::filesystem::path journal_;
    std::vector<std::filesystem::path> members_;
    bool begun_ = false;
    bool committed_ = false;
};

}  // namespace veltora
