/*
 * Reads the scanner's settings, starts the scanner program as a detached process, and finds JPEG
 * files in the watched folder. ListJpegNames supplies every listing. ScannerFolderWatch keeps the
 * last listing in known_, so Start must run before the first Look; otherwise every file already in
 * the folder is reported as new.
 */
#include "sources/scanner_folder.h"

#include <algorithm>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include "app/ascii_case.h"
#include "app/profile.h"
#include "app/trim_spaces.h"

namespace veltora {

namespace fs = std::filesystem;

namespace {

// The comparison is made on the lowered extension, so "Scan.JPG" gives ".jpg" and matches, while
// ".jpeg" or a name without an extension does not.
bool IsJpegName(const fs::path& name) {
    std::string extension = name.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".jpg";
}

fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the root folder, so the watched folder is never an
    // empty path.
    return home && *home ? fs::path(home) : fs::path("/");
}

}  // namespace

ScannerSettings ReadScannerSettings(const fs::path& scanerIni) {
    const ProfileFile ini(scanerIni);
    ScannerSettings settings;
    settings.programFile = ini.Read("0", "ProgramFile");
    const std::string folder = ini.Read("main", "DefaultPath");
    settings.watchedFolder = folder.empty() ? HomeFolder() : fs::path(folder);
    return settings;
}

// A path that is empty or is not a regular file (including one whose check fails) starts nothing.
bool StartScannerProgram(const std::string& programFile) {
    std::error_code ignored;
    if (programFile.empty() || !fs::is_regular_file(programFile, ignored)) return false;
    // Everything the child needs is prepared before fork: between fork and exec only
    // async-signal-safe calls are allowed.
    std::string program = programFile;
    char* const argv[] = {program.data(), nullptr};
    // Fork twice so the program is nobody's child here and leaves no zombie behind.
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // The grandchild starts a new session and runs the program. The first child exits at once,
        // so the waitpid below returns quickly and never waits for the program itself.
        if (::fork() == 0) {
            ::setsid();
            ::execv(argv[0], argv);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return true;
}

std::vector<std::string> ListJpegNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code code;
    // A failure to open the folder or to advance ends the loop and keeps the names gathered so
    // far. An entry whose type cannot be read is skipped.
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        std::error_code ignored;
        if (IsJpegName(it->path().filename()) && it->is_regular_file(ignored))
            names.push_back(it->path().filename().string());
    }
    return names;
}

void ScannerFolderWatch::Start() { known_ = ListJpegNames(folder_); }

// Each current name is trimmed and compared with every trimmed known name, ignoring letter case.
// Example: with known {"a.jpg"}, the listing {"A.JPG", "b.jpg"} returns {"b.jpg"}.
std::vector<std::string> ScannerFolderWatch::Look() {
    std::vector<std::string> current = ListJpegNames(folder_);
    std::vector<std::string> fresh;
    for (const std::string& name : current) {
        const std::string trimmed = TrimSpaces(name);
        const bool known = std::any_of(known_.begin(), known_.end(), [&](const std::string& k) {
            return EqualIgnoringCase(TrimSpaces(k), trimmed);
        });
        if (!known) fresh.push_back(name);
    }
    // Replacing known_ with the whole listing means a file that was removed and later reappears
    // under the same name counts as new again.
    known_ = std::move(current);
    return fresh;
}

}  // namespace veltora
