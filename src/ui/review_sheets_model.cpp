/*
 * Presents the sheets of a review as a four-column table model: image file, examinee number, doubt
 * text and the count of settled answers. Show swaps in a new sheet list with one model reset. data
 * reads each cell from the sheet and from the workspace record it points to, and colours every row
 * by whether the sheet is still doubtful. Headings and doubt wording come from the language texts
 * of the main section.
 */
#include "ui/review_sheets_model.h"

#include <QApplication>
#include <QColor>
#include <QStyle>
#include <QFileInfo>

#include "app/app_context.h"
#include "ui/marking_list_model.h"
#include "ui/qt_text.h"
#include "workflow/review_keys.h"

namespace veltora {

ReviewSheetsModel::ReviewSheetsModel(const Workspace& ws, const AppContext& ctx, QObject* parent)
    : QAbstractTableModel(parent), ws_(ws), ctx_(ctx) {}

void ReviewSheetsModel::Show(std::vector<ReviewSheet> sheets) {
    beginResetModel();
    sheets_ = std::move(sheets);
    endResetModel();
}

int ReviewSheetsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(sheets_.size());
}

int ReviewSheetsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QString ReviewSheetsModel::DoubtText(const ReviewSheet& sheet) const {
    QStringList parts;
    // Each doubt about the number adds its own phrase. The doubtful question numbers then follow
    // under one heading, so questions 3 and 12 give the heading text and then "3, 12". A rescued
    // sheet adds its note last.
    for (const NumberDoubt doubt : sheet.number) parts << ToQString(ctx_.LangText("main", NumberDoubtKey(doubt)));
    QStringList questions;
    for (const ReviewQuestion& q : sheet.questions) questions << QString::number(q.question);
    if (!questions.isEmpty())
        parts << ToQString(ctx_.LangText("main", kReviewQuestionsKey)) + QStringLiteral(" ") + questions.join(QStringLiteral(", "));
    if (sheet.rescued) parts << ToQString(ctx_.LangText("main", kReviewRescuedKey));
    return parts.join(QStringLiteral("; "));
}

QVariant ReviewSheetsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ReviewSheet& sheet = sheets_[static_cast<std::size_t>(index.row())];
    if (role == Qt::BackgroundRole) return sheet.Doubtful() ? kDoubtfulRowColour : kNormalRowColour;
    // A rescued sheet carries the marking list's icon and tip.
    if (sheet.rescued && index.column() == 2 && role == Qt::DecorationRole)
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    if (sheet.rescued && index.column() == 2 && role == Qt::ToolTipRole)
        return ToQString(ctx_.LangText("main", kReviewRescuedTipKey));
    // Every other role gets nothing. Column 0 shows the bare file name and uses the full path as
    // its tip.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (index.column()) {
        case 0: {
            const QString path = ToQString(ws_.Rec(sheet.entry, kRecImage));
            return role == Qt::ToolTipRole ? path : QFileInfo(path).fileName();
        }
        case 1: return ToQString(ws_.Rec(sheet.entry, kRecExamineeNo));
        case 2: return DoubtText(sheet);
        // The settled column stays empty until at least one answer on the sheet is settled.
        default: return sheet.settled > 0 ? QVariant(sheet.settled) : QVariant();
    }
}

QVariant ReviewSheetsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) return {};
    static constexpr std::string_view kHeadings[kColumns] = {"TUXIANGWENJIAN", "KAOHAO", kReviewDoubtKey, kReviewSettledKey};
    return ToQString(ctx_.LangText("main", kHeadings[section]));
}

}  // namespace veltora
