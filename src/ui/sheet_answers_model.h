#pragma once
// The answers grid `Grid考生答案`: one row per question of the paper, the question number
// and the answer read from the shown sheet; an answer that is not exactly the paper's
// correct answer is tinted light red.
#include <QAbstractTableModel>

namespace veltora {

class AppContext;
struct Workspace;

class SheetAnswersModel : public QAbstractTableModel {
    Q_OBJECT
public:
    SheetAnswersModel(const Workspace& ws, const AppContext& ctx, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Shows the answers of sheet `entry` (0: back to the header row only).
    void ShowSheet(int entry);
    int Sheet() const { return entry_; }

private:
    const Workspace& ws_;
    const AppContext& ctx_;
    int entry_ = 0;
    int questions_ = 0;
};

}  // namespace veltora
