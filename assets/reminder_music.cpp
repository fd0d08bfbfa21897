#include "assets/reminder_music.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace assets {

namespace {

struct Note {
    int midi;      // 0 is a rest
    double beats;
};

// A voice: the loudness of the first harmonics and how fast a struck note fades.
struct Voice {
    double harmonics[3];
    double decayPerSecond;
};

struct Tune {
    double secondsPerBeat;
    Voice voice;
    std::vector<Note> notes;
};

constexpr Voice kMusicBox{{1.0, 0.35, 0.12}, 3.2};
constexpr Voice kBell{{1.0, 0.5, 0.25}, 2.2};
constexpr Voice kSoftReed{{1.0, 0.2, 0.3}, 1.4};

// Five tunes of about three seconds, each with its own shape, key and voice.
const Tune& tune(int number) {
    static const Tune tunes[kMusicCount] = {
        // 1: a rising and falling arpeggio in C
        {0.30, kMusicBox, {{72, 1}, {76, 1}, {79, 1}, {84, 2}, {79, 1}, {76, 1}, {72, 3}}},
        // 2: a stepwise walk in G that turns home
        {0.28, kSoftReed, {{67, 1}, {69, 1}, {71, 1}, {74, 2}, {72, 1}, {71, 1}, {69, 1}, {67, 3}}},
        // 3: a falling call in A minor, answered upwards
        {0.26, kBell, {{81, 1}, {76, 1}, {72, 1}, {69, 2}, {0, 1}, {72, 1}, {76, 1}, {81, 3}}},
        // 4: a two-tone chime, three times, ending low
        {0.40, kBell, {{84, 1}, {79, 1}, {84, 1}, {79, 1}, {84, 1}, {76, 3}}},
        // 5: a quick run up two octaves in F and a held top note
        {0.16, kMusicBox, {{65, 1}, {69, 1}, {72, 1}, {77, 1}, {81, 1}, {84, 1}, {89, 2}, {0, 1}, {89, 8}}},
    };
    return tunes[number - 1];
}

double frequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void put16(std::vector<uint8_t>& out, unsigned value) {
    out.push_back(uint8_t(value & 0xFF));
    out.push_back(uint8_t((value >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

}  // namespace

std::string musicFileName(int number) { return "音乐" + std::to_string(number) + ".wav"; }

std::vector<int16_t> musicSamples(int number) {
    if (number < 1 || number > kMusicCount) throw std::out_of_range("no built-in music " + std::to_string(number));
    const Tune& t = tune(number);
    double beats = 0;
    for (const Note& note : t.notes) beats += note.beats;
    const size_t total = size_t(std::ceil(beats * t.secondsPerBeat * kMusicSampleRate));
    // Notes ring on under the next one; the sum is scaled once at the end.
    std::vector<double> mix(total, 0.0);
    double start = 0;
    for (const Note& note : t.notes) {
        const double length = note.beats * t.secondsPerBeat;
        if (note.midi > 0) {
            const double f = frequency(note.midi);
            const size_t first = size_t(start * kMusicSampleRate);
            const size_t ring = size_t((length + 0.25) * kMusicSampleRate);
            for (size_t i = 0; i < ring && first + i < total; ++i) {
                const double s = double(i) / kMusicSampleRate;
                const double attack = std::min(1.0, s / 0.008);
                const double release = std::min(1.0, (total - first - i) / (0.02 * kMusicSampleRate));
                const double envelope = attack * release * std::exp(-t.voice.decayPerSecond * s);
                double v = 0;
                for (int h = 0; h < 3; ++h)
                    v += t.voice.harmonics[h] * std::sin(2 * std::numbers::pi * f * (h + 1) * s);
                mix[first + i] += v * envelope;
            }
        }
        start += length;
    }
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    std::vector<int16_t> samples(total);
    const double scale = peak > 0 ? 0.6 * 32767 / peak : 0;
    for (size_t i = 0; i < total; ++i) samples[i] = int16_t(std::lround(mix[i] * scale));
    return samples;
}

std::vector<uint8_t> waveFile(const std::vector<int16_t>& samples, int sampleRate) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    for (char c : std::string("RIFF")) out.push_back(uint8_t(c));
    put32(out, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) out.push_back(uint8_t(c));
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, uint32_t(sampleRate));
    put32(out, uint32_t(sampleRate * 2));  // bytes per second
    put16(out, 2);                         // bytes per sample frame
    put16(out, 16);
    for (char c : std::string("data")) out.push_back(uint8_t(c));
    put32(out, dataBytes);
    for (int16_t s : samples) put16(out, uint16_t(s));
    return out;
}

std::vector<std::string> writeMissingMusicFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> written;
    for (int n = 1; n <= kMusicCount; ++n) {
        const std::string name = musicFileName(n);
        const fs::path path = fs::path(folder) / name;
        std::error_code error;
        if (fs::exists(fs::symlink_status(path, error))) continue;
        const auto bytes = waveFile(musicSamples(n), kMusicSampleRate);
        // Beside the final name first, so that a build stopped half-way leaves no cut-off tune.
        const fs::path part = path.string() + ".part";
        {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            if (!out.flush()) throw std::runtime_error("cannot write " + part.string());
        }
        // A link, not a rename: a file of that name put there meanwhile is kept. Where the
        // file system has no links, a rename after one more look.
        std::error_code linkError, renameError, ignored;
        fs::create_hard_link(part, path, linkError);
        bool placed = !linkError;
        if (linkError && linkError != std::errc::file_exists && !fs::exists(path)) {
            fs::rename(part, path, renameError);
            placed = !renameError;
        }
        fs::remove(part, ignored);
        if (renameError) throw std::runtime_error("cannot write " + path.string());
        if (placed) written.push_back(name);
    }
    return written;
}

}  // namespace assets
