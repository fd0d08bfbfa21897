#pragma once
// Page 0 as the opener sees it: the checks that decide whether a file is a Jet 4.0
// database, and the RC4 mask over bytes 0x18..0x97.
#include <cstddef>
#include <cstdint>
#include <string>

namespace jet::detail {

inline constexpr size_t kHeaderMaskOffset = 0x18;
inline constexpr size_t kHeaderMaskLength = 128;

// XORs data with the RC4 key stream of key (symmetric: encodes and decodes).
void rc4Apply(const uint8_t* key, size_t keyLength, uint8_t* data, size_t size);

// XORs page 0's masked region in place.
void applyHeaderMask(uint8_t* page0);

// Throws Error (NotADatabase, UnsupportedVersion) unless page0 starts a Jet 4.0 file.
// Returns the database encoding key: 0, or the key every other page is RC4-encoded with.
uint32_t checkHeader(const uint8_t* page0, const std::string& path);

// Decodes (or encodes) page n >= 1 of a file with a non-zero encoding key.
void applyPageKey(uint32_t key, uint32_t page, uint8_t* data);

}  // namespace jet::detail
