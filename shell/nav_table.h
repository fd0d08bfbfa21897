#pragma once
// The navigation bar of the main window: one row per navigation label, with the page frame
// that its switch places and the floating editor that the switch hides.
#include <array>
#include <cstdint>
#include <string_view>

namespace shell {

struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
};

struct NavEntry {
    std::string_view label;    // objectName of the navigation label
    std::string_view caption;  // its caption, leading blanks included
    int labelLeft, labelWidth;
    int16_t code;              // ActiveNavCode of the page
    std::string_view frame;    // objectName of the page frame
    std::string_view frameCaption;
    TwipsRect frameRect;       // where the switch places the frame
    std::string_view editor;   // floating cell editor hidden by the switch; empty for none
};

inline constexpr int kNavLabelTop = 1080;
inline constexpr int kNavLabelHeight = 375;

inline constexpr std::array<NavEntry, 11> kNavTable{{
    {"Label24", "  桌面", 0, 975, 24, "Frame13", "桌面", {200, 1680, 11535, 6135}, ""},
    {"Label2(0)", "  收入", 1080, 975, 20, "Frame2", "收入—支出", {120, 1680, 11655, 6255}, "tx2"},
    {"Label2(1)", "  支出", 2160, 975, 21, "Frame2", "收入—支出", {120, 1680, 11655, 6255}, "tx2"},
    {"Label1", "  暂借", 3240, 975, 1, "Frame6", "借入—借出", {120, 1680, 11655, 6255}, "tx1"},
    {"Label6", "  储蓄", 4320, 975, 6, "frame9", "账户", {120, 1680, 11655, 6255}, "tx7"},
    {"Label5", "  预算", 5400, 975, 5, "Frame8", "支出预算", {120, 1680, 11655, 6255}, "tx6"},
    {"Label12", "  图表", 6480, 975, 12, "Frame15", "图表分析", {120, 1680, 11655, 6225}, ""},
    {"Label4", " 用户", 7680, 855, 4, "Frame7", "用户设置", {120, 1680, 11655, 6255}, "tx5"},
    {"Label8", "  日记", 8640, 975, 8, "Frame10", "日记", {120, 1680, 11655, 6255}, "tx9"},
    {"Label23", "  日程", 9720, 1095, 23, "Frame17", "日程提醒", {120, 1680, 11655, 6015}, ""},
    {"Label7", " 设置", 10920, 975, 7, "Frame16", "设置", {120, 1680, 11655, 6135}, ""},
}};

// Every page frame the switch hides, the category page's frame included (it has no label).
inline constexpr std::array<std::string_view, 11> kPageFrames{
    "Frame13", "Frame2", "Frame6", "frame9", "Frame8", "Frame15",
    "Frame7", "Frame10", "Frame17", "Frame16", "Frame3"};

inline constexpr std::string_view kCategoryFrame = "Frame3";
inline constexpr std::string_view kCategoryFrameCaption = "分类设置";
// Where the category page shows: in the pages' place below the navigation labels, so that
// the labels stay clickable and the page ends inside the window.
inline constexpr TwipsRect kCategoryFrameRect{120, 1680, 11655, 6225};

// The row of a page code; nullptr for a code without a navigation label.
const NavEntry* navEntry(int code);

}  // namespace shell
