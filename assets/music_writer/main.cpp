// music_writer FOLDER: writes the built-in reminder tunes 音乐1.wav to 音乐5.wav into the
// application folder, leaving alone any file of those names that is there already.
#include <cstdio>
#include <exception>

#include "assets/reminder_music.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: music_writer FOLDER\n");
        return 2;
    }
    try {
        for (const auto& name : assets::writeMissingMusicFiles(argv[1])) std::printf("wrote %s\n", name.c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "music_writer: %s\n", error.what());
        return 1;
    }
    return 0;
}
