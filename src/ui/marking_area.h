#pragma once
// The behaviour of the marking area (`Frame3`): its commands run the workflow's marking
// commands, the marking list and the answers grid show the Workspace through their
// models, the sheet view shows the image of the selected sheet, and the list's in-cell
// editor corrects an examinee number or a score.
#include <QObject>
#include <QPointer>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "sources/frame_file.h"
#include "sources/steadiness_detector.h"
#include "ui/marking_frame.h"
#include "workflow/annotate_sheets.h"
#include "workflow/auto_marking.h"

namespace veltora {

class AppContext;
class MarkingListModel;
class MonitorWindow;
class SheetAnswersModel;
struct ScannerAccess;
class WindowHost;
struct MarkingState;
struct Workspace;

class MarkingArea : public QObject {
    Q_OBJECT
public:
    MarkingArea(MarkingFrame& frame, Workspace& ws, MarkingState& state, AppContext& ctx, WindowHost& host);
    ~MarkingArea() override;

    // Opening the area: every listed sheet scored again with the current paper, the list
    // sorted by status in the direction the shared toggle gives, refilled and the current
    // row shown.
    void Open();

    // Refill of the list (with the examinee-number check that goes with it).
    void RefillList();
    // List row (1-based) of the current cell, 0 when none.
    int CurrentRow() const;
    void SelectRow(int row);

    MarkingListModel& ListModel() { return *list_; }
    SheetAnswersModel& AnswersModel() { return *answers_; }
    bool Busy() const { return busy_; }

signals:
    // A marking loop started (true) or ended (false); the window keeps other commands
    // from changing the tables meanwhile.
    void BusyChanged(bool busy);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Connect();
    // Runs a command that may loop over sheets, with the other commands held meanwhile.
    void RunLoop(const std::function<void()>& command, bool stoppable = true);
    void SetBusy(bool busy, bool stoppable);
    // The run's scanner, started when first needed (starting SANE probes its backends).
    ScannerAccess& Scanner();

    void BatchMark();
    void MarkFile();
    void RemarkSelected();
    void ContinueMarking();
    void DeleteSelected();
    void ClearAll();
    void EditSelectedImage();
    // Every listed sheet marked up as a JPEG in a folder the teacher chooses, on a worker
    // thread with progress; the stop command ends it after the sheet under way.
    void MarkUpList();
    void FinishMarkUp(const MarkUpOutcome& outcome, const std::filesystem::path& folder);
    void ChooseDevice();
    void AutoMark();
    void OpenScannerMonitor();
    void OpenCamera();
    void NumberRun();
    void OpenReview();

    void OnCurrentRowChanged(int row);
    void ShowSelection(int row);
    // What the recogniser sees on the image shown for `entry`, read again on a recogniser of
    // its own so that the marking state stays as it is.
    void ShowSheetOverlay(int entry);
    void SortByColumn(int column);
    void OnGridClicked(const QModelIndex& index);
    void HideEditor();
    void OnEditorTextEdited(const QString& text);
    void OnEditorLeft();
    bool OnEditorKey(int key);
    void FindExaminee();
    void ToggleSheetViewSize();
    void ShowPopup(QWidget* source, const QPoint& position);

    MarkingFrame& frame_;
    Workspace& ws_;
    MarkingState& state_;
    AppContext& ctx_;
    WindowHost& host_;
    MarkingListModel* list_;
    SheetAnswersModel* answers_;
    bool busy_ = false;
    std::unique_ptr<ScannerAccess> scanner_;
    AcquisitionRun acquisition_;
    bool runNumbered_ = false;  // the run number is taken once per run, when first needed
    SteadinessDetector steadiness_;  // the camera's reading cycle carries over between openings
    FrameSaver frameSaver_;          // as does a system encoder that failed once
    QPointer<MonitorWindow> monitor_;  // set while the scanner folder is monitored
    std::atomic<bool> markUpStop_{false};
    std::jthread markUp_;  // the list's mark-up while it runs; last, so it ends first
};

}  // namespace veltora
