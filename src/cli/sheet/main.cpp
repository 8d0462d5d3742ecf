// veltora-sheet: renders an answer sheet of any template, blank for printing or filled in
// and degraded like a scan or a photograph, for printing and for recognition tests.
#include <QBuffer>
#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_context.h"
#include "app/atomic_file.h"
#include "app/program_folder.h"
#include "app/text_to_number.h"
#include "app/trim_spaces.h"
#include "files/file_lists.h"
#include "files/file_names.h"
#include "reports/qt/qimage_raster.h"
#include "reports/qt/sheet_degradation.h"
#include "reports/qt/sheet_renderer.h"
#include "sources/jpeg_save.h"

namespace veltora {
namespace {

// Printed with every parse error, after the message.
constexpr const char* kUsage =
    "usage: veltora-sheet [--home DIR] --template NAME [--dpi N] [--answers \"A,BC,,D,...\"]\n"
    "                     [--examinee 12345678] [--turn 0|90|180|270] [--rotate DEG]\n"
    "                     [--keystone RATIO] [--light FALLOFF] [--blur SIGMA] [--noise SIGMA]\n"
    "                     [--jpeg-quality Q] [--jpeg-writer own|system] [--fill SHARE] [--seed N]\n"
    "                     --out FILE.png|.jpg|.pdf\n";

// Printed only for --help, together with kUsage and the list of templates.
constexpr const char* kOptionHelp =
    "Draws an answer sheet of a template of the program folder, blank or filled in, and\n"
    "for images optionally degraded like a scan or a photograph.\n"
    "  --home DIR         the program folder (default: the folder of this program)\n"
    "  --template NAME    the template DaTiKa/NAME.DTK (the ending may be left out)\n"
    "  --out FILE         .png or .jpg: an image; .pdf: a blank sheet to print\n"
    "  --dpi N            resolution, 50..600 (default 150)\n"
    "  --answers LIST     the answers of questions 1, 2, ... separated by commas; an empty\n"
    "                     item leaves its question blank, \"AB\" fills two options\n"
    "  --examinee DIGITS  the examinee number to fill in\n"
    "  --fill SHARE       the share of each bubble's area a mark covers, 0..1 (default 0.9)\n"
    "  --seed N           the same seed draws the same marks and noise (default 1)\n"
    "  --turn DEG         turn the sheet clockwise by 0, 90, 180 or 270 degrees\n"
    "  --rotate DEG       turn the sheet about its centre by -45..45 degrees\n"
    "  --keystone RATIO   a camera's slant view: the top edge RATIO times as long as the\n"
    "                     bottom one, 0.3..1\n"
    "  --light FALLOFF    light falling off from the top-left to the bottom-right corner,\n"
    "                     0..0.95\n"
    "  --blur SIGMA       Gaussian blur in pixels, 0..20\n"
    "  --noise SIGMA      grey noise, 0..100\n"
    "  --jpeg-quality Q   JPEG quality 1..100 (default 90); with .png, the JPEG artefacts\n"
    "  --jpeg-writer W    \"own\" (the program's encoder) or \"system\" (default)\n"
    "  --help, -h         this text\n";

// The usage, every option, and the templates of the program folder.
std::string Help(const AppContext& context) {
    // Lists the templates found in the template folder by base name, or " none" when there are
    // none.
    std::string help = std::string(kUsage) + kOptionHelp + "Templates in " + context.Path(kTemplateFolder).string() + ":";
    const std::vector<std::string> templates = ListFiles(context.Path(kTemplateFolder), kTemplateExtension);
    for (const std::string& name : templates) help += "\n  " + BaseNameOf(name, kTemplateExtension);
    return help + (templates.empty() ? " none\n" : "\n");
}

// The template name as given, without a ".DTK" ending.
std::string TemplateName(const std::string& given) {
    // For example "exam.dtk" becomes "exam", because the ending compares without case. A name that
    // is only ".DTK" is kept, because it must be longer than the ending.
    std::string name = TrimSpaces(given);
    const std::size_t ending = kTemplateExtension.size();
    if (name.size() > ending && EqualIgnoringCase(std::string_view(name).substr(name.size() - ending), kTemplateExtension))
        name.resize(name.size() - ending);
    return name;
}

// The inclusive range of a numeric option; `whole` rejects fractions.
struct NumberOption {
    double low;
    double high;
    bool whole;
};

// The numeric options and their accepted ranges.
const std::map<std::string, NumberOption>& NumberOptions() {
    // A function-local static, built on first use. The --seed range is the range of std::uint32_t,
    // so the cast in Degrade cannot overflow.
    static const std::map<std::string, NumberOption> options = {
        {"--dpi", {50, 600, false}},        {"--turn", {0, 270, true}},
        {"--rotate", {-45, 45, false}},     {"--keystone", {0.3, 1, false}},
        {"--light", {0, 0.95, false}},      {"--blur", {0, 20, false}},
        {"--noise", {0, 100, false}},       {"--jpeg-quality", {1, 100, true}},
        {"--fill", {0, 1, false}},          {"--seed", {0, 4294967295.0, true}},
    };
    return options;
}

const std::vector<std::string> kTextOptions = {"--home", "--template", "--answers", "--examinee", "--out",
                                               "--jpeg-writer"};

// The parsed command line: the text options by name and the numeric ones already range-checked.
struct Options {
    std::map<std::string, std::string> text;
    std::map<std::string, double> numbers;
    bool help = false;  // --help or -h: print the usage, nothing else

    // Gives `fallback` for an option not given, so defaults live at the place of use.
    double Number(const std::string& name, double fallback) const {
        const auto found = numbers.find(name);
        return found == numbers.end() ? fallback : found->second;
    }
    // Looks only at numeric options.
    bool Has(const std::string& name) const { return numbers.count(name) > 0; }
};

// Requires strtod to consume the whole text. For example "1.5" passes, and "1.5x" and "" fail.
bool IsNumber(const std::string& text) {
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return !text.empty() && end != nullptr && *end == '\0';
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            options.help = true;
            return options;
        }
        // Every name must be a known text or numeric option, so stray words such as file names are
        // rejected as unknown.
        const bool isText = std::find(kTextOptions.begin(), kTextOptions.end(), name) != kTextOptions.end();
        const auto number = NumberOptions().find(name);
        if (!isText && number == NumberOptions().end()) {
            error = "unknown option \"" + name + "\"";
            return std::nullopt;
        }
        // An option name where the value should be means the value was left out.
        if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string value = argv[++i];
        if (isText) {
            options.text[name] = value;
            continue;
        }
        const NumberOption& range = number->second;
        // Text that is not a number becomes -1e300, which is below every low bound, so it fails
        // the range check below.
        const double parsed = IsNumber(value) ? TextToNumber(value) : -1e300;
        // For example "--turn 90.5" fails as not whole, and "--blur 25" fails as above 20.
        if (parsed < range.low || parsed > range.high || (range.whole && parsed != std::floor(parsed))) {
            error = name + " needs " + (range.whole ? "a whole number" : "a number") + " from " +
                    QString::number(range.low).toStdString() + " to " + QString::number(range.high).toStdString() +
                    ", not \"" + value + "\"";
            return std::nullopt;
        }
        options.numbers[name] = parsed;
    }
    // Checked after the loop, so the required options may come in any order.
    for (const char* required : {"--template", "--out"})
        if (!options.text.count(required)) {
            error = std::string(required) + " is required";
            return std::nullopt;
        }
    // The range already limits --turn to whole numbers 0..270. This check leaves only 0, 90, 180
    // and 270, so 45 is rejected.
    if (options.Has("--turn") && static_cast<int>(options.Number("--turn", 0)) % 90 != 0) {
        error = "--turn needs 0, 90, 180 or 270";
        return std::nullopt;
    }
    if (options.text.count("--jpeg-writer") && options.text["--jpeg-writer"] != "own" &&
        options.text["--jpeg-writer"] != "system") {
        error = "--jpeg-writer needs \"own\" or \"system\"";
        return std::nullopt;
    }
    return options;
}

std::string Extension(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // Lower-cased, so "SHEET.JPG" is accepted as ".jpg".
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// The scan and camera effects, in the order they happen to a real sheet.
QImage Degrade(QImage image, const Options& options) {
    // Rendering gets its own seed in Run; noise uses seed + 1, which wraps to 0 for the largest
    // seed.
    const auto seed = static_cast<std::uint32_t>(options.Number("--seed", 1));
    // Turn, rotation, slant, light, blur, then noise: optics act on the sheet before the sensor
    // adds its noise. Effects not given are skipped, and a missing turn means 0.
    image = TurnQuarter(image, static_cast<int>(options.Number("--turn", 0)));
    if (options.Has("--rotate")) image = RotateAboutCentre(image, options.Number("--rotate", 0));
    if (options.Has("--keystone")) image = Keystone(image, options.Number("--keystone", 1));
    if (options.Has("--light")) image = UnevenLight(image, options.Number("--light", 0));
    if (options.Has("--blur")) image = GaussianBlur(image, options.Number("--blur", 0));
    if (options.Has("--noise")) image = AddNoise(image, options.Number("--noise", 0), seed + 1);
    return image;
}

bool SaveImage(const QImage& image, const std::filesystem::path& file, const Options& options, std::string& error) {
    const int quality = static_cast<int>(options.Number("--jpeg-quality", 90));
    // A JPEG is encoded directly at the given quality, by the program's encoder or the system's.
    if (Extension(file) == ".jpg" || Extension(file) == ".jpeg") {
        const auto it = options.text.find("--jpeg-writer");
        const JpegWriter writer = it != options.text.end() && it->second == "own" ? JpegWriter::Own : JpegWriter::System;
        if (const auto failure = SaveJpeg(ToRaster(image), file, quality, writer)) {
            error = "cannot write " + file.string() + ": " + failure->Description();
            return false;
        }
        return true;
    }
    // A PNG keeps the JPEG artefacts asked for.
    const QImage stored = options.Has("--jpeg-quality") ? JpegRoundTrip(image, quality) : image;
    // The PNG is encoded in memory first and then written in one go by WriteFileAtomically.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (stored.isNull() || !stored.save(&buffer, "PNG") ||
        !WriteFileAtomically(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

// Exits with 2 for a bad command line, 1 when the template, the marks or the output fail, and 0 on
// success.
int Run(int argc, char** argv) {
    std::string error;
    const auto options = ParseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "veltora-sheet: " << error << "\n" << kUsage;
        return 2;
    }
    if (options->help) {
        // Help needs the program folder to list its templates, so it is built only here.
        std::cout << Help(AppContext(FindProgramFolder(argc, argv)));
        return 0;
    }
    const std::filesystem::path out = options->text.at("--out");
    const std::string extension = Extension(out);
    const bool pdf = extension == ".pdf";
    // Checked before the template is loaded, so a wrong ending fails fast.
    if (!pdf && extension != ".png" && extension != ".jpg" && extension != ".jpeg") {
        std::cerr << "veltora-sheet: --out must end in .png, .jpg or .pdf\n";
        return 2;
    }
    // A PDF is a blank sheet to print, so the scan and camera effects are refused for it. --dpi,
    // --fill and --seed are still accepted.
    for (const char* effect : {"--turn", "--rotate", "--keystone", "--light", "--blur", "--noise", "--jpeg-quality"})
        if (pdf && options->Has(effect)) {
            std::cerr << "veltora-sheet: " << effect << " applies to image output (.png, .jpg) only\n";
            return 2;
        }

    const AppContext context(FindProgramFolder(argc, argv));
    auto design = MakeSheetSpec(context, TemplateName(options->text.at("--template")), error);
    if (!design) {
        std::cerr << "veltora-sheet: " << error << "\n";
        return 1;
    }
    // The defaults here match kOptionHelp: 150 dpi, a 0.9 fill share and seed 1.
    design->dpi = options->Number("--dpi", 150);
    design->fillShare = options->Number("--fill", 0.9);
    design->seed = static_cast<std::uint32_t>(options->Number("--seed", 1));
    const auto answers = options->text.find("--answers");
    const auto examinee = options->text.find("--examinee");
    // Answers are marked before the examinee number, and the first failure stops the run with its
    // message.
    if ((answers != options->text.end() && !MarkAnswers(*design, SplitAnswers(answers->second), error)) ||
        (examinee != options->text.end() && !MarkExamineeNumber(*design, examinee->second, error))) {
        std::cerr << "veltora-sheet: " << error << "\n";
        return 1;
    }

    // A PDF is written from the sheet design; an image is rendered, degraded and then saved.
    const bool written = pdf ? WriteSheetPdf(*design, out) : SaveImage(Degrade(RenderSheet(*design), *options), out, *options, error);
    if (!written) {
        // Falls back to a generic message when the writer left `error` empty.
        std::cerr << "veltora-sheet: " << (error.empty() ? "cannot write " + out.string() : error) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace veltora

// Without a display, Qt would need a platform plugin; "offscreen" is used unless the environment
// already names one.
int main(int argc, char** argv) {
    // The tool draws without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created before Run, so Qt drawing and image encoding have the application object they
    // expect.
    QGuiApplication application(argc, argv);
    return veltora::Run(argc, argv);
}
