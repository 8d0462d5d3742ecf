#pragma once
// The scanner-folder monitor's logic: a high-speed scanner's own program drops JPEG files
// into a folder; every look at the folder hands each new file to the caller, which reads
// it as the next sheet. Files present when monitoring starts are never read.
#include <filesystem>
#include <string>
#include <vector>

namespace veltora {

struct ScannerSettings {
    std::string programFile;              // the scanner's own program; "" starts nothing
    std::filesystem::path watchedFolder;  // where it writes its JPEG files
};

// "scaner.ini" (read only): section "0" key "ProgramFile", section "main" key
// "DefaultPath". An empty "DefaultPath" watches the user's home folder.
ScannerSettings ReadScannerSettings(const std::filesystem::path& scanerIni);

// Starts `programFile` as a separate process without waiting for it, when it names an
// existing file. False when nothing was started.
bool StartScannerProgram(const std::string& programFile);

// Names of the "*.jpg" files of `folder` (extension in any letter case), in the order the
// file system lists them. A missing folder lists nothing.
std::vector<std::string> ListJpegNames(const std::filesystem::path& folder);

class ScannerFolderWatch {
public:
    explicit ScannerFolderWatch(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Starting monitoring: everything in the folder now is known and never read.
    void Start();

    // One look: the names listed now that equal no known name (letter case ignored), in
    // listing order; afterwards the known names are the names listed now. Every look
    // checks every name, whatever the count: a file removed and another added between two
    // looks still brings the new one, and 1.jpg is new beside a known 11.jpg.
    std::vector<std::string> Look();

    const std::filesystem::path& Folder() const { return folder_; }
    const std::vector<std::string>& KnownNames() const { return known_; }

private:
    std::filesystem::path folder_;
    std::vector<std::string> known_;
};

// A file the scanner program may still be writing fails to load; it is tried again after
// about a second, up to this many times, before it is read as an empty picture.
inline constexpr int kScannerLoadRetries = 20;
inline constexpr int kScannerRetryPauseMs = 1000;

}  // namespace veltora
