#pragma once
// The sheets of a review (doubtful ones first) as a list: image file, examinee number, what
// is doubtful, and how many answers the teacher has settled.
#include <QAbstractTableModel>
#include <QColor>
#include <vector>

#include "workflow/review.h"

namespace veltora {

class AppContext;

// A sheet with something doubtful left is amber.
inline const QColor kDoubtfulRowColour{255, 220, 130};

class ReviewSheetsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 4;

    ReviewSheetsModel(const Workspace& ws, const AppContext& ctx, QObject* parent);

    // The review to show (one model reset).
    void Show(std::vector<ReviewSheet> sheets);
    const std::vector<ReviewSheet>& Sheets() const { return sheets_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // "Q12 margin; number not on the roster": what makes the sheet doubtful.
    QString DoubtText(const ReviewSheet& sheet) const;

private:
    const Workspace& ws_;
    const AppContext& ctx_;
    std::vector<ReviewSheet> sheets_;
};

}  // namespace veltora
