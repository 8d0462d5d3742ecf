#pragma once
// A sheet's total announced aloud from the recorded words in the program's sys folder,
// one after another through Qt Multimedia. Finished comes after the last word, always from
// the event loop, so that a reading cycle waits for the announcement without blocking
// the window. A negative total has no spoken form and gets a beep instead.
#include <QObject>

#include "ui/qt_sound_player.h"

namespace veltora {

class AppContext;

class ScoreAnnouncer : public QObject {
    Q_OBJECT
public:
    ScoreAnnouncer(const AppContext& ctx, QObject* parent);

    void Announce(double score);

signals:
    void Finished();
    void SoundFailed(const QString& file);

private:
    const AppContext& ctx_;
    QtSoundPlayer* player_;
};

}  // namespace veltora
