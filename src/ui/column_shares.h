#pragma once
// Grid columns that share the grid's width in fixed proportions, recomputed whenever the
// grid is resized, so that a wider window gives every column its part.
#include <QObject>
#include <QTableView>
#include <vector>

namespace veltora {

class ColumnShares : public QObject {
    Q_OBJECT
public:
    // Installs itself on `grid`, which owns it.
    ColumnShares(QTableView* grid, std::vector<int> shares);

    // Other proportions (the grid changed its columns), applied at once.
    void SetShares(std::vector<int> shares);

    // Column widths for a viewport `width` pixels wide (the rounding remainder goes to the
    // last column, so the columns fill the width exactly).
    static std::vector<int> Widths(int width, const std::vector<int>& shares);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply();

    QTableView* grid_;
    std::vector<int> shares_;
};

}  // namespace veltora
