/*
 * Checks how a score becomes a sequence of sound files and how those files are played. SpeakNumber
 * turns a number into names for digits, tens, hundreds and the decimal point. SpokenScoreFiles
 * maps that sequence onto the files found in a folder. PlayInTurn hands them to a SoundPlayer one
 * at a time, starting each one only from the previous sound's end callback, and calls its own done
 * callback after the last.
 */
#include "reports/spoken_score.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "support/temp_home.h"

namespace veltora {
namespace {

struct ScoreCase {
    double score;
    std::vector<std::string> sounds;  // without ".wav"
};

class SpeakNumberTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(SpeakNumberTest, ReadsTheNumberTheChineseWay) {
    std::vector<std::string> expected;
    for (const std::string& s : GetParam().sounds) expected.push_back(s + ".wav");
    EXPECT_EQ(SpeakNumber(GetParam().score), expected) << GetParam().score;
}

// A lone ten is just "10" (15 is 10, 5) while higher tens take a count first (20 is 2, 10); after
// a hundred a zero ten is spoken (101 is 1, 100, 0, 1) and a one ten keeps its count (110 is 1,
// 100, 1, 10). Up to two decimals follow "dian". More decimals (87.125), 1000 and above, negatives
// and NaN give no sounds at all.
INSTANTIATE_TEST_SUITE_P(
    Scores, SpeakNumberTest,
    ::testing::Values(ScoreCase{0, {"0"}}, ScoreCase{7, {"7"}}, ScoreCase{10, {"10"}}, ScoreCase{15, {"10", "5"}},
                      ScoreCase{20, {"2", "10"}}, ScoreCase{87.5, {"8", "10", "7", "dian", "5"}},
                      ScoreCase{99.75, {"9", "10", "9", "dian", "7", "5"}}, ScoreCase{100, {"1", "100"}},
                      ScoreCase{101, {"1", "100", "0", "1"}}, ScoreCase{110, {"1", "100", "1", "10"}},
                      ScoreCase{120, {"1", "100", "2", "10"}}, ScoreCase{0.5, {"0", "dian", "5"}},
                      ScoreCase{87.125, {}}, ScoreCase{1000, {}},
                      ScoreCase{999.99, {"9", "100", "9", "10", "9", "dian", "9", "9"}},
                      ScoreCase{0.1 + 0.2, {"0", "dian", "3"}},  // single precision hides the noise
                      ScoreCase{-5, {}}, ScoreCase{-0.5, {}},
                      ScoreCase{std::numeric_limits<double>::quiet_NaN(), {}}));

// Holds each sound until the test ends it, so that playing the next one before the end
// would show.
struct RecordingPlayer : SoundPlayer {
    std::vector<std::string> played;
    std::function<void()> playing;  // the end of the sound now playing
    void Play(const std::filesystem::path& file, std::function<void()> ended) override {
        // A new sound starting while the previous end callback is still held means PlayInTurn did
        // not wait for it.
        EXPECT_FALSE(playing) << file << " started before the sound before it ended";
        played.push_back(file.filename().string());
        playing = std::move(ended);
    }
    // Ends every sound in turn until the announcement is over.
    void EndAll() {
        while (playing) std::exchange(playing, {})();
    }
};

struct AnnouncementCase {
    double score;
    std::vector<std::string> sounds;  // without ".wav"
};

class PlayInTurnTest : public ::testing::TestWithParam<AnnouncementCase> {};

TEST_P(PlayInTurnTest, PlaysTheShippedSoundsOneAfterAnotherThenSaysItIsDone) {
    RecordingPlayer player;
    bool done = false;
    // The sounds come from the assembled home's sys folder; PlayInTurn starts only the first
    // sound, so done stays false until EndAll runs the end callbacks, unless there is nothing to
    // play.
    PlayInTurn(SpokenScoreFiles(GetParam().score, test::AssembledHome() / "sys"), player, [&] { done = true; });
    EXPECT_EQ(done, GetParam().sounds.empty()) << "an announcement ends only after its last sound";
    player.EndAll();
    EXPECT_TRUE(done);
    std::vector<std::string> expected;
    for (const std::string& s : GetParam().sounds) expected.push_back(s + ".wav");
    EXPECT_EQ(player.played, expected);
}

// 105 shows the zero spoken between hundred and units; 1000 has no sounds, so done is set at once
// and nothing is played.
INSTANTIATE_TEST_SUITE_P(Scores, PlayInTurnTest,
                         ::testing::Values(AnnouncementCase{87.5, {"8", "10", "7", "dian", "5"}},
                                           AnnouncementCase{105, {"1", "100", "0", "5"}},
                                           AnnouncementCase{999.99, {"9", "100", "9", "10", "9", "dian", "9", "9"}},
                                           AnnouncementCase{1000, {}}));

TEST(SpokenScoreFiles, MissingFilesAreLeftOutAndNamesMatchInAnyCase) {
    test::TempHome home(false);
    // Only four of the five sounds for 87.5 are written, one with an upper-case extension, so
    // "7.wav" is skipped and "10.WAV" keeps its own spelling in the result.
    for (const char* name : {"8.wav", "10.WAV", "dian.wav", "5.wav"}) test::WriteBytes(home / "sys" / name, "RIFF");
    std::vector<std::string> names;
    for (const auto& file : SpokenScoreFiles(87.5, home / "sys")) names.push_back(file.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"8.wav", "10.WAV", "dian.wav", "5.wav"}));  // "7.wav" is missing
}

}  // namespace
}  // namespace veltora
