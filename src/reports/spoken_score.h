#pragma once
// Announcing a sheet's total aloud from recorded sound files, in the order a number is
// read in Chinese: 87.5 is "8 10 7 dian 5". The files live in the sys folder: "0.wav" ..
// "9.wav", "10.wav" (ten), "100.wav" (hundred), "dian.wav" (decimal point).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace veltora {

// The sound files that announce `score`, in playing order. Nothing (silence, no beep in
// its place) for a total above 999.99, with three or more decimals, negative, or not a
// number: such totals have no spoken form in the recorded set.
std::vector<std::string> SpeakNumber(double score);

// Plays one sound file at a time without blocking its caller; `ended` is called once, after
// the sound has ended or could not be played.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void Play(const std::filesystem::path& file, std::function<void()> ended) = 0;
};

// The files of `soundFolder` (matched without regard to letter case) that announce `score`,
// in playing order. A missing file is left out and the rest still play.
std::vector<std::filesystem::path> SpokenScoreFiles(double score, const std::filesystem::path& soundFolder);

// Plays `files` through `player`, each one once the one before it has ended, and then calls
// `done` (at once when there is nothing to play). `player` must outlive the playing.
void PlayInTurn(std::vector<std::filesystem::path> files, SoundPlayer& player, std::function<void()> done);

}  // namespace veltora
