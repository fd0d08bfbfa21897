#include "platform/media_player.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QUrl>
#include <QtEndian>
#include <algorithm>

#include "platform/timer.h"

namespace platform {

// Where an open player's sound goes.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void start() = 0;
    virtual void pause() = 0;
    virtual void rewind() = 0;
    virtual bool playing() const = 0;
    virtual bool ended() const = 0;
    virtual qint64 position() const = 0;
};

namespace {

// The sound card, through Qt Multimedia. The backend is named: without a sound device the
// FFmpeg one has crashed where GStreamer reports an error and plays nothing.
class SystemSoundOutput : public SoundOutput {
public:
    explicit SystemSoundOutput(const QString& path) : source_(QUrl::fromLocalFile(path)) {
        player_.setAudioOutput(&audio_);
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia) ended_ = true;
        });
        player_.setSource(source_);
    }
    void start() override {
        if (player_.error() == QMediaPlayer::NoError) player_.play();
    }
    void pause() override {
        if (player_.playbackState() == QMediaPlayer::PlayingState) player_.pause();
    }
    // After the end the file is loaded afresh, at its start: a seek in a pipeline that has run
    // out has been seen to leave the next play stuck a few hundred milliseconds in.
    void rewind() override {
        if (ended_) {
            ended_ = false;
            player_.setSource(QUrl());
            player_.setSource(source_);
        } else {
            player_.setPosition(0);
        }
    }
    bool playing() const override { return !ended_ && player_.playbackState() == QMediaPlayer::PlayingState; }
    bool ended() const override { return ended_; }
    qint64 position() const override { return player_.position(); }

private:
    // Named before the audio output below is made: the first one made picks the backend for
    // the whole run.
    struct GStreamerBackend {
        GStreamerBackend() { qputenv("QT_MEDIA_BACKEND", "gstreamer"); }
    } backend_;
    QUrl source_;
    QAudioOutput audio_;
    QMediaPlayer player_;
    bool ended_ = false;
};

// Silent playing in the virtual time of a test.
class VirtualSoundOutput : public SoundOutput {
public:
    explicit VirtualSoundOutput(qint64 length) : length_(length) {}
    void start() override {
        if (startedAt_ < 0) startedAt_ = now();
    }
    void pause() override {
        base_ = position();
        startedAt_ = -1;
    }
    // A music that ran to its end has stopped there, as the system's does.
    void rewind() override {
        if (ended()) startedAt_ = -1;
        base_ = 0;
        if (startedAt_ >= 0) startedAt_ = now();
    }
    bool playing() const override { return startedAt_ >= 0 && !ended(); }
    bool ended() const override { return position() >= length_; }
    qint64 position() const override {
        return std::min(length_, startedAt_ < 0 ? base_ : base_ + now() - startedAt_);
    }

private:
    static qint64 now() {
        auto* time = ScopedVirtualTime::current();
        return time ? time->elapsed() : 0;
    }
    qint64 length_;
    qint64 base_ = 0;
    qint64 startedAt_ = -1;
};

quint32 le32(const char* p) { return qFromLittleEndian<quint32>(p); }
quint16 le16(const char* p) { return qFromLittleEndian<quint16>(p); }

}  // namespace

std::optional<qint64> waveLength(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray riff = file.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE") return std::nullopt;
    quint32 byteRate = 0;
    for (;;) {
        const QByteArray head = file.read(8);
        if (head.size() < 8) return std::nullopt;
        const quint32 size = le32(head.constData() + 4);
        if (head.startsWith("fmt ")) {
            const QByteArray format = file.read(size);
            if (size < 16 || format.size() < 16) return std::nullopt;
            const quint16 kind = le16(format.constData());
            if (kind != 1 && kind != 0xFFFE) return std::nullopt;  // PCM, plain or extensible
            byteRate = le32(format.constData() + 8);
            if (le16(format.constData() + 2) == 0 || byteRate == 0) return std::nullopt;
            if (size & 1) file.read(1);
        } else if (head.startsWith("data")) {
            if (byteRate == 0) return std::nullopt;
            const qint64 bytes = std::min<qint64>(size, file.size() - file.pos());
            return bytes * 1000 / byteRate;
        } else if (!file.seek(file.pos() + size + (size & 1))) {
            return std::nullopt;
        }
    }
}

MediaPlayer::MediaPlayer(QWidget* parent, const QString& name) : QWidget(parent) { setObjectName(name); }

MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::setFileName(const QString& path) { fileName_ = path; }

void MediaPlayer::open() {
    if (output_) return;
    const auto length = waveLength(fileName_);
    if (!length || *length <= 0) return;
    length_ = *length;
    if (ScopedVirtualTime::current())
        output_ = std::make_unique<VirtualSoundOutput>(length_);
    else
        output_ = std::make_unique<SystemSoundOutput>(fileName_);
}

void MediaPlayer::play() {
    if (output_ && position() < length_) output_->start();
}

void MediaPlayer::prev() {
    if (output_) output_->rewind();
}

void MediaPlayer::stop() {
    if (output_) output_->pause();
}

void MediaPlayer::close() {
    output_.reset();
    length_ = 0;
}

bool MediaPlayer::isPlaying() const { return output_ && output_->playing(); }

qint64 MediaPlayer::position() const {
    if (!output_) return 0;
    return output_->ended() ? length_ : std::clamp<qint64>(output_->position(), 0, length_);
}

}  // namespace platform
