#pragma once
// Keeping a user's own program folder in step with the contents a package installs, so
// that an installed program has a writable folder without ever losing the user's work.
#include <filesystem>
#include <string>
#include <vector>

namespace veltora {

// The record of shipped files in a user's program folder: one line per file the program
// copied there, "HASH PATH", HASH being the content it copied.
inline constexpr const char* kShippedRecordName = ".shipped";

// Brings `target` up to date with the folders and files of `shipped` (names matched
// without regard to letter case; executables are not copied):
// - every shipped folder exists;
// - a shipped file never copied before is copied when `target` has no such file;
// - a file still as the program copied it is replaced by a newer shipped version;
// - a file the user changed or removed stays as the user left it.
// Returns one line for every folder or file that could not be made; the rest is done.
std::vector<std::string> CopyShippedFiles(const std::filesystem::path& shipped, const std::filesystem::path& target);

}  // namespace veltora
