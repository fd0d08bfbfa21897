#pragma once
// The skins of our own that a new database offers on the settings page (软件皮肤): the main
// skin in a few colourings, each as JPEG bytes. Plain C++ on the outside, so that the
// database maker can call it; it draws with QtGui and starts an offscreen QGuiApplication
// for the drawing when the process has none.
#include <cstdint>
#include <string>
#include <vector>

namespace assets {

struct BuiltinSkin {
    std::string name;            // 名称, UTF-8
    std::vector<uint8_t> bytes;  // the picture file's bytes (JPEG)
};

std::vector<BuiltinSkin> builtinSkins();

}  // namespace assets
