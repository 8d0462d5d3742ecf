#pragma once
// Where the camera window's frames come from: a camera, or recorded input played as if it
// were one (a folder of images, or a video file). Only the newest frame is kept; the
// window takes it when it needs one, so frames are never queued.
#include <QCameraFormat>
#include <QImage>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVideoFrame>
#include <functional>

class QCamera;
class QVideoSink;

namespace veltora {

class FrameSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The frame the reading cycle takes now (a recorded folder moves on by its ticks).
    virtual QImage Grab() = 0;
    // The frame the live picture shows; takes nothing away.
    virtual QImage Latest() const = 0;
    // The camera's formats (size and frame rate) and the one in use; none for recordings.
    virtual QList<QCameraFormat> Formats() const { return {}; }
    virtual QCameraFormat Format() const { return {}; }
    virtual void SetFormat(const QCameraFormat& format) { (void)format; }
};

// One entry of the driver list.
struct FrameSourceChoice {
    QString name;
    std::function<FrameSource*(QObject* parent)> open;
};

// The recording named by VELTORA_CAMERA_SOURCE - a folder of images played in name order,
// each for VELTORA_CAMERA_TICKS reading ticks (default 4), or a video file - then every
// camera the system has.
QList<FrameSourceChoice> FrameSourceChoices();

}  // namespace veltora
