/*
 * Builds answer sheets for the read-back tests. ShippedSheetSpec loads the blank design of a
 * shipped template. RandomAnswers chooses answers, MarkSheet marks them and the examinee number,
 * and FillShippedSheet chains these steps for one template. DamagedSheet renders the result and
 * spoils it. Failures throw runtime_error carrying the template name and the error text.
 */
#include "cli/damaged_sheet.h"

#include <random>
#include <stdexcept>

#include "app/app_context.h"
#include "cli/gui_application.h"
#include "reports/qt/sheet_degradation.h"
#include "support/temp_home.h"

namespace veltora::test {

SheetSpec ShippedSheetSpec(const std::string& templateName) {
    EnsureGuiApplication();
    const AppContext context(AssembledHome());
    std::string error;
    std::optional<SheetSpec> design = MakeSheetSpec(context, templateName, error);
    if (!design) throw std::runtime_error(templateName + ": " + error);
    return std::move(*design);
}

std::optional<std::string> MarkSheet(SheetSpec& design, const std::vector<std::string>& answers,
                                     std::string_view digits, std::string& error) {
    // Only the template's digit count is kept: for an 8-digit sheet, "2026010199" marks
    // "20260101". A shorter digits string is taken whole.
    const std::string number(digits.substr(0, static_cast<std::size_t>(design.model.idDigitNumber)));
    // Answers are marked before the number; whichever step fails first leaves its text in error.
    if (!MarkAnswers(design, answers, error) || !MarkExamineeNumber(design, number, error)) return std::nullopt;
    return number;
}

std::vector<std::string> RandomAnswers(const TemplateModel& model, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::string> answers;
    // Questions are numbered from 1, and each return set's option texts start at index 1.
    for (int q = 1; q <= model.questionsTotal; ++q) {
        const ItemLayout& item = model.questions[static_cast<std::size_t>(q)];
        const auto& texts = model.returnTable[static_cast<std::size_t>(item.returnSet)];
        // pick runs from 0 to fills+1. With 4 options, 0 to 3 give texts[1] to texts[4], 4 gives a
        // blank, and 5 gives texts[1]+texts[2].
        const int pick = static_cast<int>(random() % static_cast<unsigned>(item.fills + 2));
        answers.push_back(pick == item.fills ? "" : pick == item.fills + 1 ? texts[1] + texts[2] : texts[static_cast<std::size_t>(pick + 1)]);
    }
    return answers;
}

FilledSheet FillShippedSheet(const std::string& templateName, double dpi, std::uint32_t seed, std::string_view digits) {
    FilledSheet filled{ShippedSheetSpec(templateName), {}, ""};
    filled.design.dpi = dpi;
    filled.answers = RandomAnswers(filled.design.model, seed);
    std::string error;
    std::optional<std::string> number = MarkSheet(filled.design, filled.answers, digits, error);
    if (!number) throw std::runtime_error(templateName + ": " + error);
    filled.number = std::move(*number);
    return filled;
}

QImage DamagedSheet(const SheetSpec& design, const SheetDamage& damage) {
    // The quarter turn always runs; each later effect runs only when its value differs from the
    // neutral one (keystone 1, everything else 0).
    QImage image = TurnQuarter(RenderSheet(design), damage.turnClockwise);
    if (damage.rotate != 0) image = RotateAboutCentre(image, damage.rotate);
    if (damage.keystone < 1) image = Keystone(image, damage.keystone);
    if (damage.unevenLight > 0) image = UnevenLight(image, damage.unevenLight);
    if (damage.blur > 0) image = GaussianBlur(image, damage.blur);
    if (damage.noise > 0) image = AddNoise(image, damage.noise, damage.noiseSeed);
    if (damage.jpegQuality > 0) image = JpegRoundTrip(image, damage.jpegQuality);
    return image;
}

}  // namespace veltora::test
