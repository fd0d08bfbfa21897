#pragma once
// Text in the Chinese national encoding, the ANSI code page of the Windows the program's
// files were written on (code page 936, GBK). Text is written as GB18030, GBK's superset: text
// made of GBK characters gives GBK's bytes, and every other character still has a code.
#include <QString>
#include <string>
#include <string_view>

namespace platform {

std::string toAnsiText(const QString& text);

// GBK or GB18030 bytes; a byte that begins no character reads as U+FFFD, so that a foreign
// file still shows what can be read of it.
QString fromAnsiText(std::string_view bytes);

}  // namespace platform
