#pragma once
// Texts of the answer-sheet printing windows, from their own section of the language file.
#include <QString>

#include "app/app_context.h"
#include "ui/qt_text.h"

namespace veltora {

inline constexpr const char* kPrintSection = "DaYinDaTiKa";

inline QString PrintText(const AppContext& context, const char* key) {
    return ToQString(context.LangText(kPrintSection, key));
}

}  // namespace veltora
