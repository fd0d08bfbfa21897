#pragma once
// Jet 4.0 text: UCS-2 little-endian, or the compressed-Unicode form (FF FE, then runs of
// one-byte Latin-1 characters toggled with 00 to two-byte runs). Our strings are UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jet::text {

// Decodes a stored text value (either form).
std::string decodeStored(const uint8_t* data, size_t size);

// Plain UCS-2LE <-> UTF-8 (names in TDEFs and the catalog).
std::string fromUcs2(const uint8_t* data, size_t size);
std::vector<uint8_t> toUcs2(std::string_view utf8);
// UTF-8 as UTF-16 at `out`, which has room for utf8.size() units (never fewer are needed);
// returns the end. For callers that keep UTF-16 text, such as a grid being loaded.
char16_t* utf16Into(std::string_view utf8, char16_t* out);

// Encodes a value for a column; uses the compressed form when allowed and it saves space
// (every character <= 0xFF and more than two of them), as Access does. writeStored writes
// the bytes at `out` and returns how many (kNoRoom when more than `room`), giving the
// text's number of UTF-16 units.
inline constexpr size_t kNoRoom = SIZE_MAX;
std::vector<uint8_t> encodeStored(std::string_view utf8, bool compressionAllowed);
size_t writeStored(std::string_view utf8, bool compressionAllowed, uint8_t* out, size_t room, size_t* units = nullptr);

// Where the first byte that is not well-formed UTF-8 lies; npos when there is none.
size_t invalidUtf8At(std::string_view text);

// Number of UTF-16 code units of a UTF-8 text (for declared-length checks).
size_t utf16Length(std::string_view utf8);

}  // namespace jet::text
