/*
 * Turns a total into the list of recorded sound files that speak it, keeps only the files that
 * exist in the sound folder, and plays them one after another. SpeakNumber works on the padded
 * text of the total: the whole part becomes hundreds, tens and units, and each digit after the
 * point is spoken on its own. PlayInTurn chains the files through the player's ended callbacks, so
 * each file starts only after the one before it has ended.
 */
#include "reports/spoken_score.h"

#include <cmath>
#include <memory>

#include "app/number_text.h"
#include "app/program_folder.h"
#include "app/text_to_number.h"

namespace veltora {

namespace {

// The int overload takes computed digits; the char overload names the file after the character
// itself, so '5' gives "5.wav".
std::string DigitFile(int digit) { return std::to_string(digit) + ".wav"; }
std::string DigitFile(char digit) { return std::string(1, digit) + ".wav"; }

// An announcement being played: the file to play next, and what to do after the last.
struct Turns {
    std::vector<std::filesystem::path> files;
    std::size_t next = 0;
    std::function<void()> done;
};

// The lambda holds a copy of the shared pointer, so the Turns stay alive until the last callback.
// When no files are left, `done` runs; with an empty list it runs at once, inside the call.
void PlayNextTurn(const std::shared_ptr<Turns>& turns, SoundPlayer& player) {
    if (turns->next == turns->files.size()) {
        if (turns->done) turns->done();
        return;
    }
    // `next` moves on before Play, so a player that calls `ended` at once still moves to the
    // following file.
    const std::filesystem::path& file = turns->files[turns->next++];
    player.Play(file, [turns, &player] { PlayNextTurn(turns, player); });
}

}  // namespace

std::vector<std::string> SpeakNumber(double score) {
    // The negated test also rejects NaN.
    if (!(score >= 0) || score > 999.99) return {};
    const std::string text = PaddedNumberText(static_cast<float>(score));  // " 87.5", " .5", " 100"
    const std::size_t point = text.find('.');
    if (point != std::string::npos && text.size() > point + 3) return {};  // a third decimal

    // The whole part comes from the same text as the decimals, so both parts describe one number.
    // For 87.5: hundreds 0, tens 8, units 7, giving "8 10 7"; 105 gives "1 100 0 5".
    const int n = static_cast<int>(std::floor(TextToNumber(text)));
    const int hundreds = n / 100;
    const int tens = (n - 100 * hundreds) / 10;
    const int units = n - 100 * hundreds - 10 * tens;
    std::vector<std::string> files;
    if (hundreds != 0) {
        files.push_back(DigitFile(hundreds));
        files.push_back("100.wav");
    }
    if (tens == 0) {
        if (hundreds != 0 && units != 0) files.push_back("0.wav");  // 101: the zero between
    } else if (tens == 1 && hundreds == 0) {
        files.push_back("10.wav");  // 10..19 start with "ten"
    } else {
        files.push_back(DigitFile(tens));
        files.push_back("10.wav");
    }
    if (units != 0) {
        files.push_back(DigitFile(units));
    } else if (hundreds == 0 && tens == 0) {
        files.push_back("0.wav");  // the number zero itself
    }
    if (point != std::string::npos) {
        files.push_back("dian.wav");
        for (std::size_t k = point + 1; k < text.size(); ++k) files.push_back(DigitFile(text[k]));
    }
    return files;
}

// The error_code overload never throws: a file that is missing or cannot be checked is skipped.
std::vector<std::filesystem::path> SpokenScoreFiles(double score, const std::filesystem::path& soundFolder) {
    std::vector<std::filesystem::path> files;
    for (const std::string& name : SpeakNumber(score)) {
        std::filesystem::path file = ResolvePath(soundFolder, name);
        std::error_code ignored;
        if (std::filesystem::is_regular_file(file, ignored)) files.push_back(std::move(file));
    }
    return files;
}

void PlayInTurn(std::vector<std::filesystem::path> files, SoundPlayer& player, std::function<void()> done) {
    PlayNextTurn(std::make_shared<Turns>(Turns{std::move(files), 0, std::move(done)}), player);
}

}  // namespace veltora
