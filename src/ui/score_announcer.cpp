/*
 * Turns a total into recorded-word files through SpokenScoreFiles and plays them with PlayInTurn.
 * A callback raises Finished once playback ends.
 */
#include "ui/score_announcer.h"

#include <QApplication>
#include <QTimer>

#include "app/app_context.h"

namespace veltora {

ScoreAnnouncer::ScoreAnnouncer(const AppContext& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx), player_(new QtSoundPlayer(this)) {
    connect(player_, &QtSoundPlayer::PlaybackFailed, this, &ScoreAnnouncer::SoundFailed);
}

void ScoreAnnouncer::Announce(double score) {
    // The zero-delay timer defers Finished to the event loop. Even the beep path, which completes
    // at once, therefore emits only after Announce has returned.
    const auto finished = [this] { QTimer::singleShot(0, this, &ScoreAnnouncer::Finished); };
    if (score < 0) {
        QApplication::beep();
        finished();
        return;
    }
    PlayInTurn(SpokenScoreFiles(score, ctx_.Path("sys")), *player_, finished);
}

}  // namespace veltora
