#pragma once
// Sound files played through Qt Multimedia, each by its own QSoundEffect. The end of a
// sound (or its failure) comes from the event loop, so the window keeps running while it
// plays; the next file starts only after the event that ended the last one.
#include <QObject>
#include <QString>

#include "reports/spoken_score.h"

namespace veltora {

class QtSoundPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit QtSoundPlayer(QObject* parent) : QObject(parent) {}

    void Play(const std::filesystem::path& file, std::function<void()> ended) override;

signals:
    // `file` could not be played (unreadable, or no sound output); its turn ended anyway.
    void PlaybackFailed(const QString& file);
};

}  // namespace veltora
