#pragma once
// The fuzz targets read files from disk as the program does. Each process works in one
// private folder of its own, made on first use and holding the data folders.
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace veltora::fuzz {

// The folder, with "DaTiKa", "ShiJuan", "MingCe" and "ChengJi" below it.
const std::filesystem::path& FuzzFolder();

// Replaces `file` with `bytes`.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace veltora::fuzz
