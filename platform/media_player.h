#pragma once
// The multimedia control: plays a .wav file named by its file name, driven by the commands
// open, play, prev, stop and close, and reporting the position and the length of the music
// in milliseconds. The control itself draws nothing (the windows keep it hidden). A file
// that is missing or not a playable wave file leaves the player doing nothing, silently.
//
// Sound goes out through Qt Multimedia on its GStreamer backend. While a ScopedVirtualTime
// lives (timer.h), players play in virtual time instead: silent, their position following
// that time, so a test can hear a music to its end in no time.
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

namespace platform {

class SoundOutput;

class MediaPlayer : public QWidget {
    Q_OBJECT
public:
    MediaPlayer(QWidget* parent, const QString& name);
    ~MediaPlayer() override;

    // The file the next open opens; an open file stays open until close.
    void setFileName(const QString& path);
    const QString& fileName() const { return fileName_; }

    // Opens the file named; nothing when a file is already open or the file is no wave file.
    void open();
    // Plays from the position; nothing at the end of the music (prev goes back to its start).
    void play();
    // Back to the start of the music; a music that was playing goes on from there.
    void prev();
    // Halts the music where it is.
    void stop();
    void close();

    bool isOpen() const { return output_ != nullptr; }
    bool isPlaying() const;
    // Milliseconds; both 0 while no file is open. At the end of the music they are equal.
    qint64 position() const;
    qint64 length() const { return length_; }

private:
    QString fileName_;
    qint64 length_ = 0;
    std::unique_ptr<SoundOutput> output_;
};

// The length of a wave file's sound in milliseconds; nothing when the file is missing or
// holds no PCM wave sound.
std::optional<qint64> waveLength(const QString& path);

}  // namespace platform
