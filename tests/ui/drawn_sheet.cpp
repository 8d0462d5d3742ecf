/*
 * Renders a test sheet from the shipped XuanZe60_KaoHao8 design at 100 dpi, with the given
 * examinee number and split answers marked using the given seed. A step that fails records a test
 * failure with its error and returns an empty image.
 */
#include "drawn_sheet.h"

#include <gtest/gtest.h>

#include "reports/qt/sheet_renderer.h"

namespace veltora::test {

QImage DrawnSheet(const AppContext& context, std::string_view number, std::string_view answers, std::uint32_t seed) {
    std::string error;
    std::optional<SheetSpec> design = MakeSheetSpec(context, "XuanZe60_KaoHao8", error);
    if (!design) {
        ADD_FAILURE() << error;
        return {};
    }
    design->dpi = 100;
    design->seed = seed;
    if (!MarkExamineeNumber(*design, number, error) || !MarkAnswers(*design, SplitAnswers(answers), error)) {
        ADD_FAILURE() << number << " " << answers << ": " << error;
        return {};
    }
    return RenderSheet(*design);
}

}  // namespace veltora::test
