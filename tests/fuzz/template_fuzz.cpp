// A template file as the loader and the check see it; a template the check lets through
// must then be safe to recognise a sheet with.
#include "app/app_context.h"
#include "fuzz_folder.h"
#include "recognition/raster.h"
#include "recognition/recogniser.h"
#include "template/template_loader.h"
#include "template/template_validation.h"

using namespace veltora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const AppContext context(fuzz::FuzzFolder());
    fuzz::WriteFile(fuzz::FuzzFolder() / "DaTiKa" / "Fuzz.DTK", fuzz::AsText(data, size));
    TemplateModel model;
    if (!LoadTemplate(context, "Fuzz", model) || !ValidateTemplate(model).empty()) return 0;
    // A small white page: recognition fails at the frame, after using the grid sizes.
    static const Raster page(64, 48, 0x00FFFFFF);
    Recogniser recogniser;
    recogniser.RecogniseSheet(page, model);
    return 0;
}
