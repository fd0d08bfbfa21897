#pragma once
// Chinese text in Simplified Chinese glyphs whatever the locale: the faces the windows name
// (宋体, SimSun...) are mapped to installed Noto CJK SC faces, and the application font is
// the sans SC face. Called once by the program and by tests, after QApplication exists.
#include <QFont>
#include <QString>

namespace platform {

inline constexpr const char* kSerifFamily = "Noto Serif CJK SC";
inline constexpr const char* kSansFamily = "Noto Sans CJK SC";

void installChineseFonts();

// The forms' font: 宋体 (served by the serif SC face) at `points`, bold when asked.
QFont songTi(double points, bool bold = false);

}  // namespace platform
