/*
 * Assembles and splits numbers one byte at a time, so results depend neither on the host's byte
 * order nor on the pointer's alignment. No function checks bounds: the caller must make sure that
 * the full width is there.
 */
#pragma once
// Little-endian reads and writes on byte buffers, and the page size of Jet 4.0.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace jet {

inline constexpr size_t kPageSize = 4096;

inline uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t get24(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16); }
inline uint32_t get32(const uint8_t* p) {
    // Each byte is widened before the shift, since a byte shifted by 24 as a signed int could
    // reach the sign bit.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint64_t get64(const uint8_t* p) { return uint64_t(get32(p)) | (uint64_t(get32(p + 4)) << 32); }
inline double getDouble(const uint8_t* p) {
    uint64_t bits = get64(p);
    double d;
    // memcpy carries the bit pattern over unchanged; a pointer cast would break the aliasing
    // rules.
    std::memcpy(&d, &bits, 8);
    return d;
}
inline float getFloat(const uint8_t* p) {
    uint32_t bits = get32(p);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

inline void put16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
// The top byte of v is dropped, so values must stay below 0x1000000.
inline void put24(uint8_t* p, uint32_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); p[2] = uint8_t(v >> 16); }
inline void put32(uint8_t* p, uint32_t v) { put16(p, uint16_t(v)); put16(p + 2, uint16_t(v >> 16)); }
inline void put64(uint8_t* p, uint64_t v) { put32(p, uint32_t(v)); put32(p + 4, uint32_t(v >> 32)); }
inline void putDouble(uint8_t* p, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    put64(p, bits);
}
inline void putFloat(uint8_t* p, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    put32(p, bits);
}

}  // namespace jet
