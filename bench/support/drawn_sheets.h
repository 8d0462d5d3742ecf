#pragma once
// Sheet image files drawn by the built veltora-sheet, for the benchmarks that mark whole
// folders.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace veltora::bench {

// `distinct` sheets of template XuanZe60_KaoHao8 drawn at `dpi` with `answers` (as
// veltora-sheet takes them), each way round with some noise, copied to `count` files in
// `folder`. Empty when veltora-sheet cannot draw.
std::vector<std::filesystem::path> DrawSheets(const std::filesystem::path& folder, int dpi, std::string_view answers,
                                              int count, int distinct);

// A folder of this process's own in the temporary folder, named after `name`.
std::filesystem::path FreshFolder(const std::string& name);

}  // namespace veltora::bench
