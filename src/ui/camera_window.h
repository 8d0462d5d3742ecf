#pragma once
// The camera window `frmMain`: the live picture of a camera (or of a recording played as
// one), a button that reads the sheet under it now, and automatic reading - a sheet laid
// down is read once it has stopped moving, kept as a JPEG in the image folder, listed,
// and its total announced (or a beep). The menu takes the last sheet back, chooses the
// source and its format, and switches the live picture, its scaling and staying on top.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "sources/frame_file.h"
#include "sources/steadiness_detector.h"
#include "ui/frame_source.h"
#include "ui/window_host.h"
#include "workflow/auto_marking.h"

namespace veltora {

class AppContext;
class ScoreAnnouncer;
struct MarkingState;
struct Workspace;

class CameraWindow : public QDialog {
    Q_OBJECT
public:
    // What the camera reads into. The detector, the saver and the run's numbers live as
    // long as the program, so the reading cycle and a failed encoder carry over.
    struct Marking {
        Workspace& ws;
        MarkingState& state;
        AppContext& ctx;
        AcquisitionRun& run;
        SteadinessDetector& detector;
        FrameSaver& saver;
        QLabel* progressLabel;  // the main window's sheet count
        std::function<void(int entry)> sheetListed;
        std::function<void()> sheetTakenBack;
    };

    CameraWindow(QWidget* parent, Marking marking);

    QLabel* Picture1;  // the live picture
    QPushButton* Cmd摄像头阅卷;
    QCheckBox* Check自动读卡;
    QCheckBox* Check语音报分;
    QTimer* Timer自动读卡;
    QAction* mnuControl;
    QAction* mnuFormat;
    QAction* mnuSource;
    QAction* mnuDisplay;
    QAction* mnuCompression;
    QAction* mnuSelect;
    QAction* mnuScale;
    QAction* mnuPreview;
    QAction* mnuAlwaysVisible;
    QAction* MnuCAP;
    QAction* mnuEXIT2;
    QAction* mnu撤消;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void CreateMenus();
    void SetTexts();
    void Open(int choice);
    void AskFormatOfALowPicture();
    void ChooseSource();
    void ChooseFormat();
    void ShowLive();
    void Tick();
    void ReadNow();
    // Reads `frame`; true when a sheet was listed.
    bool PerformRead(const Raster& frame);
    void Announce(const std::string& scoreText);
    void Undo();

    Marking marking_;
    WindowHost host_;
    QList<FrameSourceChoice> choices_;
    FrameSource* source_ = nullptr;
    int choice_ = -1;  // of choices_
    ScoreAnnouncer* announcer_;
    QTimer* preview_;
    bool announcing_ = false;
    bool formatAsked_ = false;
};

}  // namespace veltora
