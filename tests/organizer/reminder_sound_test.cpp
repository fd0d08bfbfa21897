// Real sound: the pop-up's music loop plays 音乐1.wav through the real player (Qt Multimedia
// on GStreamer) into a private PulseAudio sound server with a null output, started here. The
// position climbs to the length, and the loop starts the music again.
#include <QApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "assets/reminder_music.h"
#include "organizer/reminder_popup.h"
#include "platform/media_player.h"
#include "support/app_folder.h"
#include "support/temp_dir.h"

namespace qhtest {
namespace {

// A sound server of this test alone, ended by its process id.
class PrivateSoundServer {
public:
    // Both variables go into this process's environment, so the pulseaudio and pactl child
    // processes and the player inside the test meet at one socket. They must be set before the
    // player first connects to a sound server.
    PrivateSoundServer() {
        ::chmod(dir_.path().c_str(), 0700);
        const std::string runtime = dir_.path().string();
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime));
        qputenv("PULSE_SERVER", QByteArray::fromStdString("unix:" + runtime + "/pulse/native"));
        int status = -1;
        // The server loads just the two modules named here, so its sole output is the null sink.
        // The 2>&1 puts its messages into output_, which the test prints when the server is not
        // up.
        output_ = runCommand("HOME=" + shellQuote(runtime) + " pulseaudio -n --daemonize=yes --exit-idle-time=-1 "
                             "--disallow-exit --use-pid-file=yes --load='module-null-sink sink_name=nul' "
                             "--load='module-native-protocol-unix auth-anonymous=1' 2>&1",
                             &status);
        // Polls up to 50 times with a 0.1 s sleep, about five seconds and the time pactl takes.
        // Leaving the loop does not prove success, so the test asks running() again.
        for (int i = 0; i < 50 && !running(); ++i) runCommand("sleep 0.1");
    }
    // This body runs before the member dir_ is destroyed, so the pid file is still there to read.
    ~PrivateSoundServer() {
        const auto pid = dir_.path() / "pulse" / "pid";
        if (std::filesystem::exists(pid)) runCommand("kill \"$(cat " + shellQuote(pid.string()) + ")\"");
    }
    bool running() {
        // Starting at -1 makes a command that reports no status count as not running.
        int status = -1;
        runCommand("pactl info >/dev/null 2>&1", &status);
        return status == 0;
    }
    // The streams playing into the server, one a line.
    std::string streams() { return runCommand("pactl list short sink-inputs 2>/dev/null"); }
    const std::string& output() const { return output_; }

private:
    TempDir dir_;
    std::string output_;
};

// One poll of the player; at is milliseconds since the clock started.
struct Sample {
    qint64 at, position, length;
    bool playing;
};

TEST(ReminderSound, TheLoopPlaysTheMusicToItsEndAndAgain) {
    ASSERT_EQ(runCommand("command -v pulseaudio >/dev/null && command -v pactl >/dev/null && echo found"), "found\n")
        << "pulseaudio and pactl are missing: run scripts/install-deps";
    // Declared before the player, so it is destroyed after it: the player closes while its server
    // is still up.
    PrivateSoundServer server;
    ASSERT_TRUE(server.running()) << server.output();

    AppFolder folder;
    assets::writeMissingMusicFiles(folder.path().string());
    platform::MediaPlayer player(nullptr, QStringLiteral("MM1"));
    organizer::Form6::showWith({QStringLiteral("音乐1"), QStringLiteral("开会")}, &player, {});

    std::vector<Sample> samples;
    std::string streamsWhilePlaying;
    QElapsedTimer clock;
    clock.start();
    // One pass takes 3 s and the restart must pass 1 s, so a good run leaves the loop early.
    while (clock.elapsed() < 15000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        samples.push_back({clock.elapsed(), player.position(), player.length(), player.isPlaying()});
        // Asked again on later playing samples while the answer is empty, as a stream may reach
        // the server after the player reports playing.
        if (samples.back().playing && streamsWhilePlaying.empty()) streamsWhilePlaying = server.streams();
        const auto end = std::find_if(samples.begin(), samples.end(), [](const Sample& s) {
            return s.length > 0 && s.position == s.length;
        });
        // Done once the music has run to its end and climbed again past a second.
        if (end != samples.end() && std::any_of(end, samples.end(), [](const Sample& s) {
                // The upper bound excludes the end sample itself: 3000 of 3000 does not count,
                // 1200 of 3000 does.
                return s.playing && s.position > 1000 && s.position < s.length;
            }))
            break;
    }
    // Closed before the assertions, since a failing ASSERT returns at once and the pop-up was
    // given a pointer to the local player.
    organizer::Form6::closeCurrent();

    std::string trace;  // what the player reported, for a failure's message
    // Puts the first sample into the trace, as even at 0 the difference is 1000.
    qint64 last = -1000;
    for (const Sample& s : samples)
        if (s.at - last >= 250) {
            trace += std::to_string(s.at) + "ms:" + std::to_string(s.position) + (s.playing ? "+ " : " ");
            last = s.at;
        }
    SCOPED_TRACE(trace);
    EXPECT_FALSE(streamsWhilePlaying.empty()) << "no stream reached the sound server";
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples.back().length, 3000);
    const auto end = std::find_if(samples.begin(), samples.end(),
                                  [](const Sample& s) { return s.length > 0 && s.position == s.length; });
    ASSERT_NE(end, samples.end()) << "the position never reached the length";
    qint64 highest = 0;
    bool climbed = true;
    // Stops short of the end sample, so the drop to the start on the restart is not taken for a
    // step back.
    for (auto s = samples.begin(); s != end; ++s) {
        climbed &= s->position >= highest;
        highest = std::max(highest, s->position);
    }
    EXPECT_TRUE(climbed) << "the position went back before the end";
    // More than ten playing samples show a gradual climb, not a jump from 0 to the length.
    EXPECT_GT(std::count_if(samples.begin(), end, [](const Sample& s) { return s.playing && s.position > 0; }), 10);
    const auto again = std::find_if(end, samples.end(), [](const Sample& s) { return s.playing && s.position < 1000; });
    ASSERT_NE(again, samples.end()) << "the loop did not start the music again";
    EXPECT_TRUE(std::any_of(again, samples.end(), [](const Sample& s) { return s.playing && s.position > 1000; }))
        << "the music did not play on after its restart";
}

}  // namespace
}  // namespace qhtest
