#pragma once
// Saving a picture losslessly as PNG: grey when every pixel is grey (a scanned or drawn
// document page), else colour. Written for speed over size: a sheet is mostly white.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "recognition/raster.h"

namespace veltora {

// The PNG file of `picture`, or nothing (with the reason) when it is empty or cannot be
// encoded.
std::optional<std::vector<std::uint8_t>> EncodePng(const Raster& picture, std::string* error = nullptr);

// Writes EncodePng's bytes through a temporary file; `replace` false refuses (false) when
// `file` exists.
bool SavePng(const Raster& picture, const std::filesystem::path& file, bool replace, std::string* error = nullptr);

}  // namespace veltora
