#pragma once
// Filled sheets for the window tests to mark.
#include <QImage>

#include <cstdint>
#include <string_view>

#include "app/app_context.h"

namespace veltora::test {

// A sheet of the shipped template XuanZe60_KaoHao8 at 100 dpi with examinee `number` and
// `answers` as typed ("A,BC,,D"), its marks drawn by `seed`. A template that cannot be
// drawn or filled so is a test failure (and an empty image).
QImage DrawnSheet(const AppContext& context, std::string_view number, std::string_view answers, std::uint32_t seed = 1);

}  // namespace veltora::test
