// A score set read from five member files and a journal of a save cut short, all cut from
// one input at the byte 0xFF 0x00 (absent parts leave their file missing); the set is then
// saved and read back.
#include <array>
#include <string_view>

#include "files/score_set_file.h"
#include "fuzz_folder.h"

using namespace veltora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::array<const char*, 6> kFiles = {"run.txt", "run.CHO", "run.DAN", "run.FEN", "run.JAN",
                                                          ".run.journal"};
    static constexpr std::string_view kCut("\xFF\x00", 2);
    const auto folder = fuzz::FuzzFolder() / "ChengJi";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string_view rest = fuzz::AsText(data, size);
    for (std::size_t i = 0; i < kFiles.size() && !rest.empty(); ++i) {
        const std::size_t cut = std::min(rest.find(kCut), rest.size());
        fuzz::WriteFile(folder / kFiles[i], rest.substr(0, cut));
        rest.remove_prefix(std::min(cut + kCut.size(), rest.size()));
    }
    Workspace ws;
    ReadScoreSet(ws, folder, "run");
    if (WriteScoreSet(ws, folder, "run")) ReadScoreSet(ws, folder, "run");
    return 0;
}
