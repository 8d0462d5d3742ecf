#pragma once
// The look and behaviour the main window's lists share: whole rows selected, no row
// numbers, no editing through the view (the areas lay their own editors over a cell).
#include <QTableView>

namespace veltora {

void SetUpListGrid(QTableView* grid);

}  // namespace veltora
