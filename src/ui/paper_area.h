#pragma once
// The behaviour of the test-paper area (`Frame1`): the paper and template lists with the
// paper's file commands, the paper grid with its in-cell editors (answers and marks in
// `Text试卷`, a question's standard in `Comb各题评分标准`, the parameters behind the remark
// cell), the question commands, the paste from a spreadsheet, the batch panel, the
// default standard and the paper information. The edits themselves are the workflow's.
#include <QModelIndex>
#include <QObject>

#include "scoring/standard_commands.h"
#include "ui/paper_frame.h"

namespace veltora {

class AppContext;
class ColumnShares;
class Host;
class PaperGridModel;
class WindowHost;
struct FileList;
struct FileLists;
struct Workspace;

class PaperArea : public QObject {
    Q_OBJECT
public:
    PaperArea(PaperFrame& frame, Workspace& ws, FileLists& lists, const AppContext& ctx, WindowHost& host);

    // Selects paper `position` of the paper list (-1: the paper already in the tables,
    // handed over by another program) and the template it names, then shows the paper.
    // A file that was missing, damaged or cut is said. (The teacher's choice in the list
    // first offers to save unsaved edits.)
    void ChoosePaper(int position);
    // The paper list and the template list again (after the lists were filled).
    void ShowLists();
    // Shows the whole paper again: grid, standard lists, template, information, labels.
    void ShowPaper();
    bool TemplateChosen() const { return templateChosen_; }

    PaperGridModel& Model() { return *model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Connect();
    void FillStandardLists();
    void ShowCounts();
    void ShowDefaultRemark();
    void ShowMessage(std::string_view section, const std::string& key);
    ParamForm Form() const;
    LangText Lang() const;

    // File commands
    void OnPaperChosen(int position);
    void ChooseAnswerSheetType(int position);
    void RunFileCommand(std::string (*command)(Workspace&, const AppContext&, FileList&, Host&));
    void Paste();

    // Question commands
    void InsertQuestion();
    void DeleteQuestions();
    void MoveQuestion(int step);
    void SetMarksForRange();
    void SetStandardForRange();

    // Standards
    void ChooseDefaultStandard(int position);
    void EditDefaultParameters();
    void ChooseQuestionStandard(int position);

    // The grid and its editors
    int CurrentRow() const;
    int CurrentColumn() const;
    // The selected block of questions (first <= last), or the current question alone.
    std::pair<int, int> SelectedBlock() const;
    bool SeveralRowsSelected() const;
    void SelectQuestion(int row, int column);
    void OnCurrentChanged(const QModelIndex& current);
    void OnGridClicked(const QModelIndex& index);
    void LaySelectorOver(const QModelIndex& index);
    void EditRemarkParameters(const QModelIndex& index);
    void HideEditors();
    void OnEditorTextEdited(const QString& text);
    bool OnEditorKeyPressed(int key);
    void OnEditorKeyReleased();
    void MoveEditorTo(int row, int column);

    // The information grid
    void ShowInformation();
    void OnInformationClicked(int row, int column);
    void OnInformationEdited(const QString& text);

    PaperFrame& frame_;
    Workspace& ws_;
    FileLists& lists_;
    const AppContext& ctx_;
    WindowHost& host_;
    PaperGridModel* model_;
    ColumnShares* shares_;
    bool templateChosen_ = false;
    int selectorRow_ = 0;     // the question `Comb各题评分标准` was laid over
    int informationRow_ = 0;  // the information row `Text试卷信息` edits
};

}  // namespace veltora
