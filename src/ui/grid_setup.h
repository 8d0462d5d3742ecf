#pragma once
// The headings, column shares and fixed label cells of the main window's small grids, set
// up once when the window loads. (The lists are models that bring their own headings.)
#include <QWidget>

namespace veltora {

class AppContext;

void SetUpGrids(QWidget& window, const AppContext& ctx);

}  // namespace veltora
