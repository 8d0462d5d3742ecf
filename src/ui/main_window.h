#pragma once
// The main window `主窗体`: a column of four buttons switching between the four work areas
// (`Frame1`..`Frame4`, which share one place), the help button and the menus. It owns the
// program's tables (the Workspace), the remembered file lists and the marking state, and
// hands them to the areas; closing it asks about unsaved work and ends the program.
#include <QMainWindow>
#include <QPushButton>

#include "files/file_lists.h"
#include "scoring/workspace.h"
#include "ui/window_host.h"
#include "ui/work_area.h"
#include "workflow/marking_state.h"

namespace veltora {

class AppContext;
class MarkingArea;
class MarkingFrame;
class PaperArea;
class PaperFrame;
class PrintCommands;
class RosterArea;
class RosterFrame;
class ScoresArea;
class ScoresFrame;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(AppContext& context);
    ~MainWindow() override;

    AppContext& Context() { return context_; }
    Workspace& Tables() { return ws_; }
    FileLists& Lists() { return lists_; }
    MarkingState& Marking() { return marking_; }
    MarkingArea& MarkingCommands() { return *markingArea_; }
    PaperArea& PaperEditor() { return *paperArea_; }
    ScoresArea& ScoresCommands() { return *scoresArea_; }
    WindowHost& UserHost() { return host_; }
    PrintCommands& Printing() { return *print_; }

    // Title, captions, tool-tips and fonts from the language file (once, at start-up).
    void ApplyLanguage();

    // The area switch: makes `area`'s frame the visible one, underlines its button, makes
    // its help topic the one F1 opens and does what opening that area does (the marking
    // area refuses without a template and a scoring standard and shows the paper instead).
    // Emits AreaShown with the area actually shown.
    void ShowArea(WorkArea area);
    WorkArea CurrentArea() const { return currentArea_; }
    int HelpContext() const { return HelpTopic(currentArea_); }
    void OpenHelp();

    // Selects paper `position` of the paper list and the template it names, and shows it.
    void ChoosePaperEntry(int position);

    PaperFrame* Frame1;
    RosterFrame* Frame2;
    MarkingFrame* Frame3;
    ScoresFrame* Frame4;
    QPushButton* Cmd1;
    QPushButton* Cmd2;
    QPushButton* Cmd3;
    QPushButton* Cmd4;
    QPushButton* Cmd帮助;

signals:
    void AreaShown(WorkArea area);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    void Load();
    void FillLists();
    void ShowFrame(WorkArea area);
    bool MarkingAreaMayOpen();
    void AskAboutTemporaryImages();
    bool ConfirmClose();
    void HoldCommands(bool busy);

    AppContext& context_;
    Workspace ws_;
    MarkingState marking_;
    FileLists lists_;
    WindowHost host_;
    PaperArea* paperArea_ = nullptr;
    MarkingArea* markingArea_ = nullptr;
    RosterArea* rosterArea_ = nullptr;
    ScoresArea* scoresArea_ = nullptr;
    PrintCommands* print_ = nullptr;
    WorkArea currentArea_ = WorkArea::Paper;
    int imageFolderCount_ = 0;  // files in the image folder at load, asked about once
};

}  // namespace veltora
