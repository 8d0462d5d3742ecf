/*
 * Builds folders of sheet images by running veltora-sheet through the shell once per distinct
 * variant. Those drawings are then copied round-robin into `count` numbered files, so a large
 * folder costs only `distinct` draws. FreshFolder supplies a temporary path for each process to
 * hold them.
 */
#include "support/drawn_sheets.h"

#include <unistd.h>

#include <cstdlib>

namespace veltora::bench {

namespace fs = std::filesystem;

std::vector<fs::path> DrawSheets(const fs::path& folder, int dpi, std::string_view answers, int count, int distinct) {
    fs::create_directories(folder);
    const std::string tool = std::string(VELTORA_HOME_DIR) + "/veltora-sheet";
    std::vector<fs::path> drawn;
    // Variant i turns by 90·(i % 4) degrees and uses seed i + 1, so variants 0 to 3 face four
    // different ways.
    for (int i = 0; i < distinct; ++i) {
        const fs::path file = folder / ("drawn" + std::to_string(i) + ".jpg");
        const std::string command = "'" + tool + "' --home '" + VELTORA_HOME_DIR +
                                    "' --template XuanZe60_KaoHao8 --dpi " + std::to_string(dpi) + " --answers " +
                                    std::string(answers) + " --examinee 2025030" + std::to_string(i + 1) +
                                    " --turn " + std::to_string(90 * (i % 4)) + " --noise 3 --seed " +
                                    std::to_string(i + 1) + " --out '" + file.string() + "' 2>/dev/null";
        // A draw that fails gives an empty list instead of a partial set.
        if (std::system(command.c_str()) != 0) return {};
        drawn.push_back(file);
    }
    std::vector<fs::path> sheets;
    for (int i = 0; i < count; ++i) {
        const fs::path file = folder / ("sheet" + std::to_string(1000 + i) + ".jpg");
        // With distinct 3 and count 7, files sheet1000 to sheet1006 copy drawn0, 1, 2, 0, 1, 2, 0.
        fs::copy_file(drawn[static_cast<std::size_t>(i % distinct)], file, fs::copy_options::overwrite_existing);
        sheets.push_back(file);
    }
    return sheets;
}

fs::path FreshFolder(const std::string& name) {
    // The process id keeps two benchmark processes from sharing a folder.
    return fs::temp_directory_path() / ("veltora-bench-" + name + "-" + std::to_string(::getpid()));
}

}  // namespace veltora::bench
