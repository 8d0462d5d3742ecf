/*
 * Shows a camera's picture and reads answer sheets from its frames. A 150 ms timer passes each
 * grabbed frame to the marking's steadiness detector; when the detector calls for a read,
 * PerformRead hands the held frame to ReadCameraFrame, and a recorded sheet is listed and its
 * score spoken or beeped. A second timer redraws the latest frame as a preview. Reading pauses
 * while a read is running (the button is disabled) or a score is being spoken. The speech choice
 * is read from the profile on opening and written back on closing.
 */
#include "ui/camera_window.h"

#include <QApplication>
#include <cmath>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWindow>

#include "app/app_context.h"
#include "app/profile.h"
#include "app/text_to_number.h"
#include "recognition/image_file.h"
#include "reports/qt/qimage_raster.h"
#include "ui/make_child.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/score_announcer.h"
#include "workflow/camera_reading.h"
#include "workflow/marking_keys.h"

namespace veltora {

namespace {

// The automatic reading cycle runs about 6.7 times a second. The preview redraw interval gives
// about 15 frames a second.
constexpr int kTickMs = 150;
constexpr int kPreviewMs = 66;
// Example: a 640 x 480 camera is below this height, so AskFormatOfALowPicture offers the format
// choice, while 1280 x 720 is not asked.
constexpr int kSmallestFrameHeight = 484;  // lower frames are too coarse to read
// The speech setting is kept in the USER section. It is written as " 1" or " 0" in done and read
// back as a rounded number.
constexpr const char* kSpeakKey = "ZIDONGBAOFEN";

// Items start without text; SetTexts fills it in. The object name is fixed here.
QAction* MakeItem(QMenu* menu, const char* name, bool checkable = false) {
    QAction* item = menu->addAction(QString());
    item->setObjectName(QString::fromUtf8(name));
    item->setCheckable(checkable);
    return item;
}

// Returns an empty raster for a null image or a refused size, and every caller treats an empty
// raster as "no frame".
Raster FrameRaster(const QImage& image) {
    if (image.isNull() || !ImageSizeAcceptable(image.width(), image.height())) return {};
    return ToRaster(image);
}

}  // namespace

CameraWindow::CameraWindow(QWidget* parent, Marking marking)
    : QDialog(parent), marking_(std::move(marking)), host_(*this, marking_.ctx), choices_(FrameSourceChoices()),
      announcer_(new ScoreAnnouncer(marking_.ctx, this)), preview_(new QTimer(this)) {
    setObjectName(QStringLiteral("frmMain"));
    host_.Attach({marking_.progressLabel, nullptr, nullptr, {}});
    Picture1 = MakeChild<QLabel>(this, QStringLiteral("Picture1"));
    Cmd摄像头阅卷 = MakeChild<QPushButton>(this, QStringLiteral("Cmd摄像头阅卷"));
    Check自动读卡 = MakeChild<QCheckBox>(this, QStringLiteral("Check自动读卡"));
    Check语音报分 = MakeChild<QCheckBox>(this, QStringLiteral("Check语音报分"));
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setMinimumSize(400, 320);
    // The Ignored policy keeps a large pixmap from growing the label and, with it, the window.
    Picture1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Check自动读卡->setChecked(true);

    auto* layout = MakeLayout<QVBoxLayout>(this);
    // Must follow MakeLayout, because CreateMenus puts the menu bar into layout().
    CreateMenus();
    layout->addWidget(Picture1, 1);
    auto* row = MakeNestedLayout<QHBoxLayout>(layout);
    row->addWidget(Cmd摄像头阅卷, 1);
    row->addWidget(Check自动读卡);
    row->addWidget(Check语音报分);
    // Runs after CreateMenus, since it sets the texts of the menu actions created there.
    SetTexts();

    Timer自动读卡 = new QTimer(this);
    Timer自动读卡->setObjectName(QStringLiteral("Timer自动读卡"));
    Timer自动读卡->setInterval(kTickMs);
    // This timer is only started in showEvent, and only when a camera source exists.
    connect(Timer自动读卡, &QTimer::timeout, this, &CameraWindow::Tick);
    preview_->setInterval(kPreviewMs);
    connect(preview_, &QTimer::timeout, this, &CameraWindow::ShowLive);
    connect(Cmd摄像头阅卷, &QPushButton::clicked, this, &CameraWindow::ReadNow);
    // Clearing the flag lets Tick resume reading once the spoken score has finished.
    connect(announcer_, &ScoreAnnouncer::Finished, this, [this] { announcing_ = false; });

    ++marking_.run.acquireCount;
    // Example: " 1" gives 1 and ticks the box. 0.5 rounds to 0 under the default rounding mode and
    // leaves it unticked.
    const int speak = static_cast<int>(std::nearbyint(TextToNumber(ReadProfile("USER", kSpeakKey, marking_.ctx.RegFile()))));
    Check语音报分->setChecked(speak > 0);
    // Without any choice, source_ stays null, and showEvent reports the missing camera and closes
    // the window.
    if (!choices_.isEmpty()) Open(0);
    resize(640, 560);
}

void CameraWindow::CreateMenus() {
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QMenu* control = bar->addMenu(QString());
    mnuControl = control->menuAction();
    mnuControl->setObjectName(QStringLiteral("mnuControl"));
    mnuDisplay = MakeItem(control, "mnuDisplay");
    mnuFormat = MakeItem(control, "mnuFormat");
    mnuSource = MakeItem(control, "mnuSource");
    mnuCompression = MakeItem(control, "mnuCompression");
    control->addSeparator();
    mnuSelect = MakeItem(control, "mnuSelect");
    mnuScale = MakeItem(control, "mnuScale", true);
    mnuPreview = MakeItem(control, "mnuPreview", true);
    control->addSeparator();
    mnuAlwaysVisible = MakeItem(control, "mnuAlwaysVisible", true);
    // These actions sit directly on the bar, not inside a menu.
    const auto topItem = [bar](const char* name) {
        QAction* item = bar->addAction(QString());
        item->setObjectName(QString::fromUtf8(name));
        return item;
    };
    MnuCAP = topItem("MnuCAP");
    mnuEXIT2 = topItem("mnuEXIT2");
    mnu撤消 = topItem("mnu撤消");

    // The picture needs no display or compression settings of its own.
    mnuDisplay->setEnabled(false);
    mnuCompression->setEnabled(false);
    mnuScale->setChecked(true);
    mnuPreview->setChecked(true);
    connect(mnuFormat, &QAction::triggered, this, &CameraWindow::ChooseFormat);
    connect(mnuSource, &QAction::triggered, this, &CameraWindow::ChooseSource);
    connect(mnuSelect, &QAction::triggered, this, &CameraWindow::ChooseSource);
    connect(mnuPreview, &QAction::toggled, this, [this](bool on) { on ? preview_->start() : preview_->stop(); });
    // The toggled flag is dropped, and the current frame is redrawn at once at the new scale.
    connect(mnuScale, &QAction::toggled, this, &CameraWindow::ShowLive);
    connect(mnuAlwaysVisible, &QAction::toggled, this, [this](bool on) {
        // On the native window: hiding the dialog to change its flags would end it.
        if (QWindow* handle = windowHandle()) handle->setFlag(Qt::WindowStaysOnTopHint, on);
    });
    connect(MnuCAP, &QAction::triggered, this, &CameraWindow::ReadNow);
    connect(mnuEXIT2, &QAction::triggered, this, &QDialog::reject);
    connect(mnu撤消, &QAction::triggered, this, &CameraWindow::Undo);
}

void CameraWindow::SetTexts() {
    const auto text = [this](const char* key) { return ToQString(marking_.ctx.LangText("frmMain", key)); };
    setWindowTitle(text("SHEXIANGTUOSHURU"));
    mnuControl->setText(text("mnuControl"));
    mnuFormat->setText(text("mnuFormat"));
    mnuSource->setText(text("mnuSource"));
    mnuEXIT2->setText(text("mnuEXIT2"));
    mnu撤消->setText(text("mnuUndo"));
    Cmd摄像头阅卷->setText(text("YUEJUAN"));
    mnuDisplay->setText(tr("&Display"));
    mnuCompression->setText(tr("Co&mpression"));
    mnuSelect->setText(tr("&Select"));
    mnuScale->setText(tr("Sc&ale"));
    mnuPreview->setText(tr("&Preview"));
    mnuAlwaysVisible->setText(tr("Al&ways Visible"));
    MnuCAP->setText(text("YUEJUAN"));
    Check自动读卡->setText(text("ZIDONG"));
    Check自动读卡->setToolTip(text("ZIDONGTISHI"));
    // The checkbox is also unticked, so a hidden box never turns speech on or saves a ticked
    // setting in done.
    Check语音报分->setText(QStringLiteral("语音报分"));  // shown in the Chinese interface only
    // Recordings of the score words exist in Chinese only.
    if (!marking_.ctx.UiIsChinese()) {
        Check语音报分->hide();
        Check语音报分->setChecked(false);
    }
    // Accessible names copy the texts set just above, so they follow the interface language.
    for (QAbstractButton* control : std::initializer_list<QAbstractButton*>{Cmd摄像头阅卷, Check自动读卡, Check语音报分})
        control->setAccessibleName(control->text());
    Picture1->setAccessibleName(windowTitle());
}

// The old source is deleted on a later pass of the event loop, not at once. `choice` must index
// choices_.
void CameraWindow::Open(int choice) {
    if (source_) source_->deleteLater();
    source_ = choices_[choice].open(this);
    choice_ = choice;
    // The format menu is enabled only when the camera reports formats, and the source menu only
    // when there is more than one choice.
    mnuFormat->setEnabled(!source_->Formats().isEmpty());
    mnuSource->setEnabled(choices_.size() > 1);
    // A new source may be asked about its format once more.
    formatAsked_ = false;
}

void CameraWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!source_) {
        // Asked once the window is up, so that the message has a window to belong to.
        QTimer::singleShot(0, this, [this] {
            ShowMessage(this, marking_.ctx, ToQString(marking_.ctx.LangText("frmMain", "SHEXIANGTOUWEILIANJIE") + "  "));
            reject();
        });
        return;
    }
    marking_.detector.Activate();
    if (mnuPreview->isChecked()) preview_->start();
    Timer自动读卡->start();
    // Deferred by one event-loop pass, so the check runs after the window is up.
    QTimer::singleShot(0, this, &CameraWindow::AskFormatOfALowPicture);
}

void CameraWindow::AskFormatOfALowPicture() {
    // A camera that starts with a picture too low to read gets its format chosen once.
    const QImage frame = source_ ? source_->Latest() : QImage();
    // A camera that has not yet delivered a frame is not asked, and formatAsked_ stays false.
    if (formatAsked_ || frame.isNull() || frame.height() >= kSmallestFrameHeight || source_->Formats().isEmpty()) return;
    formatAsked_ = true;
    ChooseFormat();
}

void CameraWindow::ShowLive() {
    const QImage frame = source_ ? source_->Latest() : QImage();
    if (frame.isNull()) return;
    // Scaling keeps the aspect ratio and uses the fast transform, since it runs on every preview
    // tick.
    const QImage shown = mnuScale->isChecked() ? frame.scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::FastTransformation)
                                               : frame;
    Picture1->setPixmap(QPixmap::fromImage(shown));
}

void CameraWindow::Tick() {
    // A disabled button means a read is running, so ticks arriving during it are skipped.
    if (!source_ || !Check自动读卡->isChecked() || announcing_ || !Cmd摄像头阅卷->isEnabled()) return;
    const Raster frame = FrameRaster(source_->Grab());
    if (frame.Empty()) return;
    if (marking_.detector.Tick(frame) != SteadinessDetector::Action::Read) return;
    // The detector's held frame is read, not the frame grabbed on this tick.
    PerformRead(marking_.detector.HeldFrame());  // a sheet not recognised is passed by silently
}

// A manual read; an empty frame or an unrecorded sheet shows the check-sheet message.
void CameraWindow::ReadNow() {
    if (!source_) return;
    const Raster frame = FrameRaster(source_->Grab());
    if (!PerformRead(frame))
        ShowMessage(this, marking_.ctx, ToQString(marking_.ctx.LangText("frmMain", kCheckSheetKey)));
}

bool CameraWindow::PerformRead(const Raster& frame) {
    // Disabling the button also makes Tick skip until this read is done.
    Cmd摄像头阅卷->setEnabled(false);
    // An empty frame skips reading and uses a default-constructed CameraRead.
    const CameraRead read = frame.Empty() ? CameraRead{}
                                          : ReadCameraFrame(marking_.ws, marking_.state, marking_.ctx, host_, frame,
                                                            marking_.run, marking_.saver);
    Cmd摄像头阅卷->setEnabled(true);
    // An entry of 0 means no sheet was recorded, so nothing is listed or announced.
    if (read.entry == 0) return false;
    marking_.sheetListed(read.entry);
    Announce(read.scoreText);
    return true;
}

// With speech off there is only a beep, and announcing_ stays false, so the next tick can read.
void CameraWindow::Announce(const std::string& scoreText) {
    if (!Check语音报分->isChecked()) {
        QApplication::beep();
        return;
    }
    // The reading cycle waits for the last word.
    announcing_ = true;
    announcer_->Announce(TextToNumber(scoreText));
}

// The list is told a sheet was taken back only when UndoLastSheet reports that it undid one.
void CameraWindow::Undo() {
    if (UndoLastSheet(marking_.ws, marking_.ctx, host_)) marking_.sheetTakenBack();
}

void CameraWindow::ChooseSource() {
    QDialog select(this);
    select.setObjectName(QStringLiteral("frmSelect"));
    // Example: "&Select" gives the title "Select".
    select.setWindowTitle(mnuSelect->text().remove(QLatin1Char('&')));
    auto* cmboSource = MakeChild<QComboBox>(&select, QStringLiteral("cmboSource"));
    auto* cmdSelect = MakeChild<QPushButton>(&select, QStringLiteral("cmdSelect"), tr("OK"));
    auto* cmdCancel = MakeChild<QPushButton>(&select, QStringLiteral("cmdCancel"), tr("Cancel"));
    for (const FrameSourceChoice& choice : choices_) cmboSource->addItem(choice.name);
    cmboSource->setCurrentIndex(choice_);
    cmboSource->setAccessibleName(select.windowTitle());
    cmdSelect->setAccessibleName(cmdSelect->text());
    cmdCancel->setAccessibleName(cmdCancel->text());
    auto* layout = MakeLayout<QVBoxLayout>(&select);
    layout->addWidget(cmboSource);
    auto* buttons = MakeNestedLayout<QHBoxLayout>(layout);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    connect(cmdSelect, &QPushButton::clicked, &select, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, &select, &QDialog::reject);
    // Accepting reopens the source even when the same camera was chosen again.
    if (select.exec() == QDialog::Accepted && cmboSource->currentIndex() >= 0) Open(cmboSource->currentIndex());
}

void CameraWindow::ChooseFormat() {
    if (!source_ || source_->Formats().isEmpty()) return;
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("VideoFormat"));
    dialog.setWindowTitle(mnuFormat->text());
    auto* formats = MakeChild<QComboBox>(&dialog, QStringLiteral("cmbFormat"));
    formats->setAccessibleName(dialog.windowTitle());
    const QList<QCameraFormat> all = source_->Formats();
    for (const QCameraFormat& format : all) {
        // Each entry reads like "1280 x 720, 30 fps". The entry equal to the current format is
        // preselected.
        formats->addItem(QStringLiteral("%1 x %2, %3 fps")
                             .arg(format.resolution().width())
                             .arg(format.resolution().height())
                             .arg(format.maxFrameRate()));
        if (format == source_->Format()) formats->setCurrentIndex(formats->count() - 1);
    }
    auto* ok = MakeChild<QPushButton>(&dialog, QStringLiteral("cmdOK"), tr("OK"));
    ok->setAccessibleName(ok->text());
    auto* layout = MakeLayout<QVBoxLayout>(&dialog);
    layout->addWidget(formats);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // `all` was taken before the loop, so the combo index maps directly onto it. Closing the
    // dialog without OK keeps the format.
    if (dialog.exec() == QDialog::Accepted && formats->currentIndex() >= 0)
        source_->SetFormat(all[formats->currentIndex()]);
}

// Runs on accept and on reject, whether from the exit menu or from the missing-camera path.
// Stopping both timers first means no tick or redraw runs while the window closes.
void CameraWindow::done(int result) {
    Timer自动读卡->stop();
    preview_->stop();
    WriteProfile("USER", kSpeakKey, Check语音报分->isChecked() ? " 1" : " 0", marking_.ctx.RegFile());
    QDialog::done(result);
}

}  // namespace veltora
