#pragma once
// The program folder and its sub-folders. Stored data spell folder and file names with
// varying letter case, so every path below the program folder is resolved without regard
// to letter case.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltora {

// `--home DIR` on the command line, else the VELTORA_HOME environment variable, else
// ProgramFolderOfExecutable for the folder of the running executable. Files that could
// not be copied into a user's program folder are reported on the standard error.
std::filesystem::path FindProgramFolder(int argc, const char* const* argv);

// The folder of the executable itself when it is a writable program folder (a build or a
// copied folder). Otherwise (an installed program) the user's own program folder
// UserProgramFolder(), brought up to date with CopyShippedFiles from the shipped contents:
// the executable's folder when it is a read-only program folder, else
// `executableFolder`/../share/veltora. `problems` receives what could not be copied.
std::filesystem::path ProgramFolderOfExecutable(const std::filesystem::path& executableFolder,
                                                std::vector<std::string>& problems);

// $XDG_DATA_HOME/veltora, else $HOME/.local/share/veltora (the home folder of the account
// when HOME is unset); empty when no home folder is known.
std::filesystem::path UserProgramFolder();

// base / relative, where every component of `relative` (separated by '/' or '\') is
// matched against the existing entries without regard to letter case; a component with
// no match keeps its spelling (so the result also names files still to be created).
std::filesystem::path ResolvePath(const std::filesystem::path& base, std::string_view relative);

// Ordinary, non-hidden files directly in `folder` (no sub-folders); nothing when the count
// does not fit the 16-bit data model. A missing folder counts 0.
std::optional<std::int16_t> CountFolderEntries(const std::filesystem::path& folder);

}  // namespace veltora
