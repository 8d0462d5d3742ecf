/*
 * Lists, for one sheet, each question number beside the answer read for it, and tints the answer
 * cell by whether it equals the paper's correct answer. ShowSheet picks the sheet and fixes the
 * row count inside a model reset. data then reads each answer from the workspace whenever the view
 * asks, so cells show the workspace's current contents.
 */
#include "ui/sheet_answers_model.h"

#include "app/app_context.h"
#include "scoring/workspace.h"
#include "ui/marking_list_model.h"
#include "ui/qt_text.h"
#include "workflow/marking_steps.h"

namespace veltora {

SheetAnswersModel::SheetAnswersModel(const Workspace& ws, const AppContext& ctx, QObject* parent)
    : QAbstractTableModel(parent), ws_(ws), ctx_(ctx) {}

int SheetAnswersModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : questions_; }

int SheetAnswersModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant SheetAnswersModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= questions_) return {};
    const int question = index.row() + 1;
    const std::string& answer = ws_.Answer(question, entry_);
    if (role == Qt::DisplayRole) return index.column() == 0 ? QVariant(question) : QVariant(ToQString(answer));
    if (role == Qt::BackgroundRole && index.column() == 1) {
        // correctAnswer is indexed by question number from 1, so row 0 compares with
        // correctAnswer[1].
        const bool right = answer == ws_.paper.correctAnswer[static_cast<std::size_t>(question)];
        return right ? kNormalRowColour : kAbnormalRowColour;
    }
    return {};
}

QVariant SheetAnswersModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 1)
        return QAbstractTableModel::headerData(section, orientation, role);
    return ToQString(MainText(ctx_, section == 0 ? "TIHAO" : "KAOSHENGDAAN"));
}

void SheetAnswersModel::ShowSheet(int entry) {
    beginResetModel();
    entry_ = entry;
    // Entry 0 gives no rows. Otherwise the paper's total is clamped into 0..kMaxQuestions, so a
    // negative total shows nothing and data never asks for a question past kMaxQuestions.
    questions_ = entry > 0 ? std::clamp<int>(ws_.paper.testTotal, 0, kMaxQuestions) : 0;
    endResetModel();
}

}  // namespace veltora
