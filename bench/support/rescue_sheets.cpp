/*
 * Makes sheets for the rescue reading benchmarks. The shipped templates are found in the program
 * folder. A chosen template is filled with seeded random answers and an examinee number. The sheet
 * is rendered and distorted, and a workspace is set up to mark it. FilledSheet's design is what
 * DistortedSheet renders. MarkingWorkspace takes the design's model.
 */
#include "rescue_sheets.h"

#include <random>
#include <stdexcept>

#include "app/app_context.h"
#include "files/file_lists.h"
#include "files/file_names.h"
#include "reports/qt/sheet_degradation.h"

namespace veltora::bench {

std::vector<std::string> ShippedTemplates() {
    const AppContext context(VELTORA_HOME_DIR);
    std::vector<std::string> names;
    // Names are the template files' base names with the template extension removed.
    for (const std::string& file : ListFiles(context.Path(kTemplateFolder), kTemplateExtension))
        names.push_back(BaseNameOf(file, kTemplateExtension));
    return names;
}

SheetSpec FilledSheet(const std::string& templateName, std::uint32_t seed, double fill, std::vector<std::string>& answers,
                      std::string& number) {
    const AppContext context(VELTORA_HOME_DIR);
    std::string error;
    std::optional<SheetSpec> design = MakeSheetSpec(context, templateName, error);
    // An unknown or unusable template throws with the error MakeSheetSpec gave.
    if (!design) throw std::runtime_error(error);
    design->fillShare = fill;
    design->seed = seed;
    std::mt19937 random(seed);
    answers.clear();
    // Questions are indexed from 1, and each draw advances the one seeded generator, so the same
    // seed and template repeat the same answers.
    for (int q = 1; q <= design->model.questionsTotal; ++q) {
        const ItemLayout& item = design->model.questions[static_cast<std::size_t>(q)];
        const auto& texts = design->model.returnTable[static_cast<std::size_t>(item.returnSet)];
        // With fills 4, pick 0 to 3 gives the single option texts[1] to texts[4], 4 gives a blank
        // and 5 gives the first two options together.
        const int pick = static_cast<int>(random() % static_cast<unsigned>(item.fills + 2));
        answers.push_back(pick == item.fills       ? ""
                          : pick == item.fills + 1 ? texts[1] + texts[2]
                                                   : texts[static_cast<std::size_t>(pick + 1)]);
    }
    number.clear();
    // The digits come from the same generator after the answers.
    for (int d = 0; d < design->model.idDigitNumber; ++d) number += static_cast<char>('0' + random() % 10);
    if (!MarkAnswers(*design, answers, error) || !MarkExamineeNumber(*design, number, error))
        throw std::runtime_error(error);
    return *design;
}

QImage DistortedSheet(const SheetSpec& design, const Distortion& d, std::uint32_t seed) {
    // Every random draw below depends only on the seed.
    std::mt19937 random(seed * 7919u + 17u);
    const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    QImage image = RenderSheet(design);
    // The phone path returns early, so it ignores the rotate, keystone, blur and noise fields.
    if (d.phone) {
        image = OnDesk(image, uniform(0.8, 0.9), QColor(95, 80, 65));
        image = RotateAboutCentre(image, uniform(-10, 10));
        image = Keystone(image, uniform(0.75, 0.9));
        image = UnevenLight(image, 0.4);
        image = ShadowEdge(image, uniform(0.55, 0.8), uniform(-20, 20), 0.35, 12);
        image = AddNoise(image, 4, seed);
        return JpegRoundTrip(image, 60);
    }
    // The sign alternates only when a keystone is applied: rotate 5, keystone 0.8 and seed 3 give
    // −5°.
    const double rotate = d.keystone < 1 && seed % 2 == 1 ? -d.rotate : d.rotate;
    // Each step is skipped at its neutral value (rotate 0, keystone 1, blur 0, noise 0), and
    // rotation comes before the slant.
    if (rotate != 0) image = RotateAboutCentre(image, rotate);
    if (d.keystone < 1) image = Keystone(image, d.keystone);
    if (d.blur > 0) image = GaussianBlur(image, d.blur);
    if (d.noise > 0) image = AddNoise(image, d.noise, seed);
    return image;
}

Workspace MarkingWorkspace(const TemplateModel& model) {
    Workspace ws;
    ws.templ = model;
    ws.paper.ExtendTo(model.questionsTotal, 1);
    for (int q = 1; q <= model.questionsTotal; ++q) {
        // Every question's correct answer is "A", worth 1.
        ws.paper.correctAnswer[static_cast<std::size_t>(q)] = std::string(1, 'A');
        ws.paper.mark[static_cast<std::size_t>(q)] = 1;
    }
    // The index AppendSheet returns becomes the current sheet, so marking reads into the listed
    // sheet.
    ws.currentSheet = static_cast<std::int16_t>(ws.AppendSheet("sheet.jpg"));
    return ws;
}

}  // namespace veltora::bench
