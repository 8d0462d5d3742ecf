// An image file's bytes as the loader decodes them; what decodes is recognised once with a
// small template of two questions and one examinee-number digit.
#include "recognition/image_file.h"
#include "recognition/recogniser.h"
#include "support/small_template.h"

using namespace veltora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<Raster> image = DecodeImage({data, size});
    if (!image) return 0;
    static const TemplateModel model = test::SmallTemplate();
    Recogniser recogniser;
    recogniser.RecogniseSheet(*image, model);
    return 0;
}
