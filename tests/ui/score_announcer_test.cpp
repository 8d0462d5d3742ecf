// Scores announced through Qt Multimedia: a real announcement of the shipped words plays to
// its end, and totals without a spoken form finish at once without a sound file.
#include <QAudioDevice>
#include <QMediaDevices>
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "support/temp_home.h"
#include "ui/score_announcer.h"
#include "ui_test_support.h"

namespace veltora {
namespace {

struct Announcement {
    QStringList failures;
    bool finished = false;

    explicit Announcement(ScoreAnnouncer& announcer) {
        QObject::connect(&announcer, &ScoreAnnouncer::SoundFailed, [this](const QString& f) { failures << f; });
        QObject::connect(&announcer, &ScoreAnnouncer::Finished, [this] { finished = true; });
    }
};

TEST(ScoreAnnouncer, PlaysTheShippedWordsToTheEnd) {
    if (QMediaDevices::audioOutputs().isEmpty())
        GTEST_SKIP() << "no sound output device on this machine: Qt Multimedia has nowhere to play";
    const AppContext ctx(test::AssembledHome());
    ScoreAnnouncer announcer(ctx, nullptr);
    Announcement announcement(announcer);
    announcer.Announce(15);  // "10.wav", "5.wav"
    EXPECT_TRUE(test::WaitUntil([&] { return announcement.finished; }, 25000));
    EXPECT_TRUE(announcement.failures.isEmpty()) << announcement.failures.join(QLatin1Char(' ')).toStdString();
}

TEST(ScoreAnnouncer, TotalsWithoutASpokenFormFinishFromTheEventLoop) {
    const AppContext ctx(test::AssembledHome());
    for (const double score : {-5.0, 1000.0, 87.125}) {
        ScoreAnnouncer announcer(ctx, nullptr);
        Announcement announcement(announcer);
        announcer.Announce(score);
        EXPECT_FALSE(announcement.finished) << score << ": the caller gets to wait first";
        EXPECT_TRUE(test::WaitUntil([&] { return announcement.finished; })) << score;
        EXPECT_TRUE(announcement.failures.isEmpty()) << score;
    }
}

}  // namespace
}  // namespace veltora
