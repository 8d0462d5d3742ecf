/*
 * Gives each fuzz process one private temporary folder, made with mkdtemp and holding the four
 * data folders, and writes fuzz input into files there.
 */
#include "fuzz_folder.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace veltora::fuzz {

const std::filesystem::path& FuzzFolder() {
    // A static local runs its initialiser once, on the first call; later calls return the same
    // folder.
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "veltora-fuzz-XXXXXX").string();
        // mkdtemp fills in the XXXXXX of pattern in place; without a folder no target can run, so
        // failure aborts.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        for (const char* data : {"DaTiKa", "ShiJuan", "MingCe", "ChengJi"})
            std::filesystem::create_directories(std::filesystem::path(pattern) / data);
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    // trunc drops the previous contents, so a shorter input leaves no old bytes at the end.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace veltora::fuzz
