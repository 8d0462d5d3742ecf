// An image file's bytes as the loader decodes them; what decodes is recognised once with a
// small template of two questions and one examinee-number digit.
#include "recognition/image_file.h"
#include "recognition/recogniser.h"
#include "template/template_model.h"

using namespace veltora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<Raster> image = DecodeImage({data, size});
    if (!image) return 0;
    static const TemplateModel model = [] {
        TemplateModel small;
        small.questionsTotal = 2;
        small.cardColumns = 10;
        small.cardRows = 8;
        small.cardHeadRows = 11;
        small.idDigitNumber = 1;
        small.returnCounts = 2;
        small.questions.assign(4, ItemLayout{0, 4, 1, 3, 2});
        small.questions[2].y = 3;
        small.questionNames.assign(4, "");
        small.digits.assign(3, ItemLayout{1, 10, 2, 3, -10});
        return small;
    }();
    Recogniser recogniser;
    recogniser.RecogniseSheet(*image, model);
    return 0;
}
