/*
 * Supplies the camera window's frames. A sink-based source keeps only the newest decoded frame and
 * serves both a live camera and a played video file. A folder source steps through image files,
 * moving on by the count of grabs. FrameSourceChoices builds named factories: the recording from
 * the environment first, then one per system camera. A source is created only when a choice's open
 * is called, as a child of the given object.
 */
#include "ui/frame_source.h"

#include <QCamera>
#include <QDir>
#include <QFileInfo>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoSink>

namespace veltora {

namespace {

// Used when VELTORA_CAMERA_TICKS is unset, not a number, or not above zero.
constexpr int kDefaultTicksPerImage = 4;

// Frames through a video sink; the newest replaces the one before.
class SinkFrameSource : public FrameSource {
public:
    explicit SinkFrameSource(QObject* parent) : FrameSource(parent), sink_(new QVideoSink(this)) {
        // Each delivered frame overwrites latest_. Before the first frame arrives, Grab and Latest
        // return a null QImage.
        connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) { latest_ = frame; });
    }
    QImage Grab() override { return Latest(); }
    QImage Latest() const override { return latest_.isValid() ? latest_.toImage() : QImage(); }

protected:
    QVideoSink* sink_;

private:
    QVideoFrame latest_;
};

class CameraFrameSource : public SinkFrameSource {
public:
    CameraFrameSource(const QCameraDevice& device, QObject* parent)
        : SinkFrameSource(parent), camera_(new QCamera(device, this)) {
        // The session is a child of this source, so it lives exactly as long as the camera it
        // connects to the sink.
        auto* session = new QMediaCaptureSession(this);
        session->setCamera(camera_);
        session->setVideoSink(sink_);
        camera_->start();
    }
    QList<QCameraFormat> Formats() const override { return camera_->cameraDevice().videoFormats(); }
    QCameraFormat Format() const override { return camera_->cameraFormat(); }
    void SetFormat(const QCameraFormat& format) override { camera_->setCameraFormat(format); }

private:
    QCamera* camera_;
};

class VideoFileFrameSource : public SinkFrameSource {
public:
    VideoFileFrameSource(const QString& file, QObject* parent) : SinkFrameSource(parent) {
        auto* player = new QMediaPlayer(this);
        player->setVideoOutput(sink_);
        player->setSource(QUrl::fromLocalFile(file));
        player->play();
    }
};

// The images of a folder in name order, each taken `ticks` times, the last one for good.
class FolderFrameSource : public FrameSource {
public:
    FolderFrameSource(const QString& folder, int ticks, QObject* parent) : FrameSource(parent), ticks_(ticks) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList({"*.jpg", "*.jpeg", "*.png", "*.bmp"}, QDir::Files, QDir::Name))
            files_ << dir.filePath(name);
        Show(0);
    }
    QImage Grab() override {
        const QImage frame = current_;
        // With ticks 4, grabs one to four return image 0, and the fourth grab also moves to image
        // 1. On the last image the index no longer advances, so it is returned on every later
        // grab.
        if (++taken_ >= ticks_ && index_ + 1 < files_.size()) Show(index_ + 1);
        return frame;
    }
    QImage Latest() const override { return current_; }

private:
    void Show(qsizetype index) {
        index_ = index;
        taken_ = 0;
        // An empty folder, or a file QImage cannot read, gives a null image.
        current_ = index < files_.size() ? QImage(files_[index]) : QImage();
    }

    QStringList files_;
    int ticks_;
    qsizetype index_ = 0;
    int taken_ = 0;
    QImage current_;
};

}  // namespace

QList<FrameSourceChoice> FrameSourceChoices() {
    QList<FrameSourceChoice> choices;
    // A recording named for this run comes first: it is what the teacher set out to mark.
    const QString recording = qEnvironmentVariable("VELTORA_CAMERA_SOURCE");
    if (!recording.isEmpty()) {
        const QFileInfo info(recording);
        bool ticksGiven = false;
        // ticksGiven stays false when the variable is unset or not an integer.
        const int ticks = qEnvironmentVariableIntValue("VELTORA_CAMERA_TICKS", &ticksGiven);
        const int ticksPerImage = ticksGiven && ticks > 0 ? ticks : kDefaultTicksPerImage;
        // Whether the path is a folder is decided once, when the list is built, and captured by
        // value in the factory.
        choices.append({info.fileName(), [recording, ticksPerImage, folder = info.isDir()](QObject* parent) -> FrameSource* {
                            if (folder) return new FolderFrameSource(recording, ticksPerImage, parent);
                            return new VideoFileFrameSource(recording, parent);
                        }});
    }
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        choices.append({device.description(), [device](QObject* parent) -> FrameSource* {
                            return new CameraFrameSource(device, parent);
                        }});
    }
    return choices;
}

}  // namespace veltora
