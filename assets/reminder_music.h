#pragma once
// The five built-in reminder tunes, 音乐1.wav to 音乐5.wav: short melodies synthesised here
// (mono 16-bit PCM wave files), written into the application folder by the build.
#include <cstdint>
#include <string>
#include <vector>

namespace assets {

inline constexpr int kMusicCount = 5;
inline constexpr int kMusicSampleRate = 22050;

// "音乐<number>.wav", number 1 to 5.
std::string musicFileName(int number);

// The samples of tune 1 to 5.
std::vector<int16_t> musicSamples(int number);

// A mono 16-bit PCM wave file of the samples.
std::vector<uint8_t> waveFile(const std::vector<int16_t>& samples, int sampleRate);

// Writes each tune into the folder under its name unless a file of that name is there
// already (a user's own music stays); returns the names written. Throws std::runtime_error
// when a file cannot be written.
std::vector<std::string> writeMissingMusicFiles(const std::string& folder);

}  // namespace assets
