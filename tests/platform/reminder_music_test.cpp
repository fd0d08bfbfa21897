// The built-in reminder tunes: five different short 16-bit PCM melodies, written beside the
// program by the build, never over a file of the same name.
#include <QFile>
#include <gtest/gtest.h>
#include <set>

#include "assets/reminder_music.h"
#include "platform/media_player.h"
#include "support/temp_dir.h"

namespace {

// Reads a whole file into memory so the tests can compare raw bytes. The tests have the tunes
// written into a fresh temporary folder, then check header, length, loudness and difference, and
// that a file already there survives. The last test instead looks in the build folder, so it needs
// the build to have run.
QByteArray bytesOf(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(ReminderMusic, FiveDifferentShortMelodiesAsSixteenBitPcm) {
    qhtest::TempDir dir;
    EXPECT_EQ(assets::writeMissingMusicFiles(dir.path().string()).size(), 5u);
    std::set<QByteArray> different;
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const auto path = dir.path() / assets::musicFileName(n);
        const QByteArray bytes = bytesOf(path);
        // Guards the fixed offsets read below: a file with samples must be longer than the 44-byte
        // header.
        ASSERT_GT(bytes.size(), 44);
        EXPECT_EQ(bytes.mid(0, 4), "RIFF");
        // Bytes 4 to 7 hold the file's size, which differs with length, so they are skipped.
        EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(bytes[20], 1) << "PCM";
        EXPECT_EQ(bytes[34], 16) << "16 bits a sample";
        const auto length = platform::waveLength(QString::fromStdString(path.string()));
        ASSERT_TRUE(length);
        EXPECT_GE(*length, 2000);
        EXPECT_LE(*length, 5000);
        // Only the samples go into the set, so two tunes cannot count as different by their
        // headers alone.
        different.insert(bytes.mid(44));
        // A melody: its loudest stretch is not silence and its samples do not clip.
        int16_t peak = 0;
        for (int16_t s : assets::musicSamples(n)) peak = std::max<int16_t>(peak, int16_t(std::abs(s)));
        EXPECT_GT(peak, 10000);
        EXPECT_LT(peak, 32767);
    }
    EXPECT_EQ(different.size(), 5u);
    EXPECT_EQ(assets::musicFileName(1), "音乐1.wav");
}

TEST(ReminderMusic, AFileOfThatNameIsKept) {
    qhtest::TempDir dir;
    const auto own = dir.path() / "音乐3.wav";
    QFile file(QString::fromStdString(own.string()));
    file.open(QIODevice::WriteOnly);
    file.write("the user's own music");
    // Closing flushes the text to disk before the writer looks at the folder.
    file.close();
    const auto written = assets::writeMissingMusicFiles(dir.path().string());
    // Only the names really written come back, in number order and without the third.
    EXPECT_EQ(written, (std::vector<std::string>{"音乐1.wav", "音乐2.wav", "音乐4.wav", "音乐5.wav"}));
    EXPECT_EQ(bytesOf(own), "the user's own music");
    // A second call finds all five in place and writes none.
    EXPECT_TRUE(assets::writeMissingMusicFiles(dir.path().string()).empty());
    // No partly written file may remain beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "音乐1.wav.part"));
}

TEST(ReminderMusic, TheBuildPutsThemBesideTheProgram) {
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QH_BINARY_DIR) / "app" / assets::musicFileName(n)))
            << n;
}

}  // namespace
