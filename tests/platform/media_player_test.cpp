// The multimedia control's commands over a wave file, played silently in virtual time, and
// what it makes of files that are no wave sound.
#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

#include "assets/reminder_music.h"
#include "platform/media_player.h"
#include "platform/timer.h"
#include "support/temp_dir.h"

namespace {

// Each test writes small wave files into a temporary folder, opens one in the player and checks
// its state and position in milliseconds. Fixture tests move the clock only through time.advance,
// so exact positions can be expected without waiting. The backend test stands outside the fixture
// and has no virtual clock, because it must make the player load Qt's real sound plugin.
class MediaPlayerTest : public ::testing::Test {
protected:
    // The local QFile closes when this returns, so the bytes are on disk before the caller opens
    // the path.
    QString write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const auto path = dir.path() / name;
        QFile file(QString::fromStdString(path.string()));
        file.open(QIODevice::WriteOnly);
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return QString::fromStdString(path.string());
    }
    // Two seconds of silence at 8000 samples a second.
    QString twoSeconds() { return write("two.wav", assets::waveFile(std::vector<int16_t>(16000), 8000)); }

    // Members are destroyed in reverse order: the player goes first, then the virtual time it was
    // built under, then the folder holding its file.
    qhtest::TempDir dir;
    platform::ScopedVirtualTime time{QDateTime(QDate(2011, 12, 7), QTime(9, 0)), {}};
    platform::MediaPlayer player{nullptr, "MM1"};
};

TEST_F(MediaPlayerTest, PlaysToTheEndStopsThereAndPrevGoesBack) {
    player.setFileName(twoSeconds());
    player.play();
    EXPECT_FALSE(player.isPlaying()) << "nothing plays before open";
    player.open();
    EXPECT_EQ(player.length(), 2000);
    EXPECT_EQ(player.position(), 0);
    player.play();
    time.advance(700);
    player.stop();
    time.advance(1000);
    EXPECT_EQ(player.position(), 700) << "stop holds the position";
    player.open();  // open again changes nothing
    player.play();
    // Playing resumes at 700, so 1300 ms remain; the 5000 ms step overshoots and the position must
    // stop at the length, 2000.
    time.advance(5000);
    EXPECT_EQ(player.position(), 2000);
    EXPECT_FALSE(player.isPlaying());
    player.play();
    EXPECT_EQ(player.position(), 2000) << "play at the end does nothing";
    player.prev();
    EXPECT_EQ(player.position(), 0);
    player.play();
    time.advance(300);
    EXPECT_EQ(player.position(), 300);
    player.close();
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(player.position(), 0);
    EXPECT_EQ(player.length(), 0);
}

TEST_F(MediaPlayerTest, AFileThatIsNoWaveSoundLeavesThePlayerDoingNothing) {
    auto wave = assets::waveFile(std::vector<int16_t>(800), 8000);
    auto notPcm = wave;
    // Byte 20 is the low byte of the format tag in the wave header; the rest stays valid, so the
    // tag alone must cause the refusal.
    notPcm[20] = 3;  // floating point samples
    auto cut = wave;
    // Thirty bytes end inside the 44-byte header, before any samples.
    cut.resize(30);
    const QString files[] = {
        QString(),
        QString::fromStdString((dir.path() / "missing.wav").string()),
        write("text.wav", {'h', 'e', 'l', 'l', 'o'}),
        write("float.wav", notPcm),
        write("cut.wav", cut),
        QString::fromStdString(dir.path().string()),
    };
    // One player takes all the files in turn, so a refused file must leave nothing behind for the
    // next.
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        player.setFileName(file);
        player.open();
        player.play();
        time.advance(100);
        EXPECT_FALSE(player.isOpen());
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(player.length(), 0);
    }
    // The unaltered bytes do have a length, 800 samples / 8000 a second = 100 ms, so the refusals
    // above come from the alterations.
    EXPECT_EQ(platform::waveLength(write("short.wav", wave)), 100);
}

// The system's sound goes through GStreamer, whatever backend the environment names (the
// FFmpeg one has crashed where there is no sound device).
TEST(MediaPlayerBackend, IsGStreamerWhateverTheEnvironmentNames) {
    // Set before the player exists, since Qt reads this variable when it loads its multimedia
    // backend.
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    qhtest::TempDir dir;
    const QString path = QString::fromStdString((dir.path() / "two.wav").string());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const auto bytes = assets::waveFile(std::vector<int16_t>(16000), 8000);
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    file.close();

    platform::MediaPlayer player(nullptr, "MM1");
    player.setFileName(path);
    player.open();
    ASSERT_TRUE(player.isOpen());
    // Linux lists here the files mapped into this process, so a loaded plugin shows up by its
    // library name.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray loaded = maps.readAll();
    EXPECT_TRUE(loaded.contains("libgstreamermediaplugin"));
    EXPECT_FALSE(loaded.contains("libffmpegmediaplugin"));
}

}  // namespace
