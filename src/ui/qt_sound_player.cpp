#include "ui/qt_sound_player.h"

#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <utility>

#include "ui/qt_text.h"

namespace veltora {

namespace {

// The recorded words last about a second; a sound output that never reports the end of
// one must not hold the reading cycle for longer than this.
constexpr int kLongestSoundMs = 10000;

}  // namespace

void QtSoundPlayer::Play(const std::filesystem::path& file, std::function<void()> ended) {
    auto* effect = new QSoundEffect(this);
    const QString name = PathToQString(file);
    // Whichever comes first - the end, an error, the time limit - ends the turn, once.
    auto pending = std::make_shared<std::function<void()>>(std::move(ended));
    const auto finish = [this, effect, pending, name](bool failed) {
        if (!*pending) return;
        if (failed) emit PlaybackFailed(name);
        effect->deleteLater();
        QTimer::singleShot(0, this, std::exchange(*pending, {}));
    };
    connect(effect, &QSoundEffect::statusChanged, this, [effect, finish] {
        if (effect->status() == QSoundEffect::Ready) effect->play();
        if (effect->status() == QSoundEffect::Error) finish(true);
    });
    connect(effect, &QSoundEffect::playingChanged, this, [effect, finish] {
        if (!effect->isPlaying()) finish(false);
    });
    QTimer::singleShot(kLongestSoundMs, effect, [finish] { finish(true); });
    effect->setSource(QUrl::fromLocalFile(name));
}

}  // namespace veltora
