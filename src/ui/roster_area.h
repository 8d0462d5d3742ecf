#pragma once
// The behaviour of the roster area (`Frame2`): the examinees of the chosen roster in
// `Grid名册` through a model, the in-cell editor `Text名册` that stores every keystroke,
// the row commands, the paste of a class list copied from a spreadsheet, and the roster
// drop-down with its save, save-as and delete commands.
#include <QObject>
#include <string>
#include <utility>

#include "ui/roster_frame.h"

namespace veltora {

class AppContext;
class Host;
class RosterGridModel;
struct FileList;
struct Workspace;

class RosterArea : public QObject {
    Q_OBJECT
public:
    RosterArea(RosterFrame& frame, Workspace& ws, const AppContext& ctx, FileList& rosters, Host& host);

    // The drop-down shows the roster list and its selection.
    void ShowList();
    // Selects entry `position` of the roster list, which reads that roster (or empties it
    // for "Blank document"). `tell`: a roster that was cut or could not be read is said.
    void Choose(int position, bool tell);
    // Opening the area: the chosen roster is read again, so unsaved edits give way to
    // the file.
    void Open();
    // The roster's rows again (after it was read or its rows changed); the editor hides.
    void Show();

    RosterGridModel& Model() { return *model_; }
    // Roster row (1-based) of the current cell, 0 when none.
    int CurrentRow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Connect();
    // The teacher chose entry `position` in the drop-down.
    void OnRosterChosen(int position);
    // Runs a command of the roster file (save, save as, delete) and says its outcome.
    using FileCommand = std::string (*)(Workspace&, const AppContext&, FileList&, Host&);
    void RunFileCommand(FileCommand command);

    void InsertExaminee();
    void MoveExaminee(int step);
    void DeleteExaminees();
    void Paste();

    // Makes cell (row, column) current (row 1-based) and lays the editor over it.
    void EditCell(int row, int column);
    void HideEditor();
    void OnEditorTextEdited(const QString& text);
    // The navigation keys of the editor and the grid; true when the key was used.
    bool OnKey(int key);
    void ScrollBy(int rows);
    // The first and last row of the selected block (the current row when none).
    std::pair<int, int> SelectedBlock() const;

    RosterFrame& frame_;
    Workspace& ws_;
    const AppContext& ctx_;
    FileList& rosters_;
    Host& host_;
    RosterGridModel* model_;
};

}  // namespace veltora
