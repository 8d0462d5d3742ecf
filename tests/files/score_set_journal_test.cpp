#include "files/score_set_journal.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "files/file_lists.h"
#include "files/score_set_file.h"
#include "support/temp_home.h"

// A save dies, or meets a failing file system, at a chosen step: every rename and unlink
// of this program passes through here, and a child process armed with a count leaves at
// once, as if killed, or has the call fail, when the count runs out. Unarmed, the calls
// go straight to the C library.
namespace {
int stepsBeforeTheFault = -1;
bool faultIsDeath = true;
constexpr int kDied = 86;

// True when this call is to fail.
bool CountStep() {
    if (stepsBeforeTheFault < 0 || stepsBeforeTheFault-- != 0) return false;
    if (faultIsDeath) _exit(kDied);
    errno = EIO;
    return true;
}

template <typename Function>
Function* Real(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" int rename(const char* from, const char* to) noexcept {
    if (CountStep()) return -1;
    static const auto real = Real<int(const char*, const char*)>("rename");
    return real(from, to);
}

extern "C" int unlink(const char* path) noexcept {
    if (CountStep()) return -1;
    static const auto real = Real<int(const char*)>("unlink");
    return real(path);
}

namespace veltora {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempHome;
using test::WriteBytes;

constexpr const char* kMembers[] = {"run.txt", "run.CHO", "run.DAN", "run.FEN", "run.JAN"};

// The bytes of the five members; a missing one is absent from the map.
std::map<std::string, std::string> SetBytes(const fs::path& folder) {
    std::map<std::string, std::string> bytes;
    for (const char* member : kMembers)
        if (fs::exists(folder / member)) bytes[member] = ReadBytes(folder / member);
    return bytes;
}

Workspace MarkedRun(int sheets, const std::string& answer) {
    Workspace ws;
    ws.paper.testTotal = 2;
    ws.paper.correctAnswer[1] = answer;
    for (int s = 1; s <= sheets; ++s) {
        ws.AppendSheet("/scans/" + std::to_string(s) + ".jpg");
        ws.SetAnswer(1, s, answer);
        ws.SetQuestionScore(1, s, static_cast<float>(s));
        ws.results.SetCell(++ws.resultCount, kResTotal, std::to_string(s));
    }
    return ws;
}

// Hidden files a save leaves only while it runs.
bool HoldsJournalOrBackup(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".journal") || name.ends_with(".old")) return true;
    }
    return false;
}

enum class Fault { kDeath, kFailure };

// Saves `ws` in a child process that meets `fault` at step `step`; its exit status: 0
// saved, 1 refused, kDied died.
int SaveWithFault(const Workspace& ws, const fs::path& folder, Fault fault, int step) {
    const pid_t child = fork();
    if (child == 0) {
        stepsBeforeTheFault = step;
        faultIsDeath = fault == Fault::kDeath;
        _exit(WriteScoreSet(ws, folder, "run") ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(ScoreSetSave, AFaultAtAnyStepLeavesTheOldSetOrTheNewOneNeverAMix) {
    TempHome home(false);
    const fs::path folder = home / "ChengJi";
    const fs::path reference = home / "reference";
    fs::create_directories(reference);
    const Workspace oldRun = MarkedRun(2, "A");
    const Workspace newRun = MarkedRun(3, "BC");
    ASSERT_TRUE(WriteScoreSet(newRun, reference, "run"));
    const auto newSet = SetBytes(reference);

    for (const Fault fault : {Fault::kDeath, Fault::kFailure}) {
        for (const bool setExisted : {true, false}) {
            const std::string scenario = std::string(fault == Fault::kDeath ? "killed" : "failing") +
                                         (setExisted ? " over an old set" : " with no old set");
            int step = 0;
            for (bool faultMet = true; faultMet; ++step) {
                fs::remove_all(folder);
                fs::create_directories(folder);
                if (setExisted) {
                    ASSERT_TRUE(WriteScoreSet(oldRun, folder, "run"));
                }
                const auto oldSet = SetBytes(folder);

                const int status = SaveWithFault(newRun, folder, fault, step);
                ASSERT_TRUE(status == 0 || status == 1 || status == kDied) << status;
                // A refused save has put the old set back before it returned.
                if (status == 1) {
                    EXPECT_EQ(SetBytes(folder), oldSet) << scenario << ", step " << step;
                }
                RecoverScoreSets(folder);
                const auto found = SetBytes(folder);
                EXPECT_TRUE(found == oldSet || found == newSet) << scenario << ", step " << step;
                EXPECT_FALSE(HoldsJournalOrBackup(folder)) << scenario << ", step " << step;
                // Past the last step the save runs to its end.
                faultMet = status == kDied || (fault == Fault::kFailure && step < 16);
                if (!faultMet) {
                    EXPECT_EQ(found, newSet) << scenario;
                }
            }
            // Every rename of the five members and the journal's removal were steps.
            EXPECT_GT(step, 7) << scenario;
        }
    }
}

TEST(ScoreSetSave, LeftoversOfKilledSavesAreRemovedWhenOldAndOursOnly) {
    TempHome home(false);
    const fs::path folder = home / "ChengJi";
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const struct {
        const char* name;
        bool old;
        bool removed;
    } files[] = {
        {".run.DAN.a1B2c3", true, true},             // a staged member
        {"..run.CHO.Zz9yX8.tmp1234567", true, true},  // the paper's writer's temporary file
        {".run.FEN.old", false, true},               // a backup whose save was committed
        {".run.DAN.q1W2e3", false, false},           // may belong to a save running now
        {".notes.a1B2c3", true, false},              // not a member of a set
        {".run.DAN.a1B2", true, false},              // not our pattern
        {"run.DAN", true, false},
    };
    for (const auto& file : files) {
        WriteBytes(folder / file.name, "x");
        if (file.old) fs::last_write_time(folder / file.name, old);
    }
    // Listing the score sets is one of the places that clears them.
    FillFileLists(AppContext(home.Path()));
    for (const auto& file : files) EXPECT_EQ(fs::exists(folder / file.name), !file.removed) << file.name;
}

}  // namespace
}  // namespace veltora
