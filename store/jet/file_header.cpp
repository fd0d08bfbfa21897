/*
 * Decides from page 0 whether a file can be opened, and finds the key its other pages are encoded
 * with. checkHeader tests the bytes in front of the masked region as they stand, then unmasks a
 * copy to read the key. The mask and the page key go through the same RC4 routine, which starts
 * afresh on each call.
 */
#include "store/jet/file_header.h"

#include <cstring>

#include "store/jet/bytes.h"
#include "store/jet/error.h"

namespace jet::detail {

void rc4Apply(const uint8_t* key, size_t keyLength, uint8_t* data, size_t size) {
    uint8_t s[256];
    for (int i = 0; i < 256; ++i) s[i] = uint8_t(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[size_t(i) % keyLength]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    int i = 0, j = 0;
    for (size_t k = 0; k < size; ++k) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        data[k] ^= s[(s[i] + s[j]) & 0xFF];
    }
}

void applyHeaderMask(uint8_t* page0) {
    static const uint8_t key[4] = {0xC7, 0xDA, 0x39, 0x6B};
    rc4Apply(key, 4, page0 + kHeaderMaskOffset, kHeaderMaskLength);
}

void applyPageKey(uint32_t key, uint32_t page, uint8_t* data) {
    uint8_t k[4];
    // Mixing in the page number gives each page its own key stream: key 0x10 on page 3 runs RC4
    // with 0x13.
    put32(k, key ^ page);
    rc4Apply(k, 4, data, kPageSize);
}

uint32_t checkHeader(const uint8_t* page0, const std::string& path) {
    const std::string quoted = "\"" + path + "\"";
    if (page0[0] != 0 || std::memcmp(page0 + 4, "Standard ", 9) != 0 || std::memcmp(page0 + 16, " DB", 3) != 0)
        throw Error(Error::Kind::NotADatabase, quoted + " is not a Jet database");
    // Must come before the general guard test below, which would reject 00 00 too but without
    // telling the user why.
    if (page0[1] == 0 && page0[2] == 0)
        throw Error(Error::Kind::NotADatabase,
                    quoted + " does not open as a database: its header guard reads 00 00 (left by an orderly exit)");
    if (page0[1] != 1 || page0[2] != 0) throw Error(Error::Kind::NotADatabase, quoted + " is not a Jet database");
    if (std::memcmp(page0 + 13, "ACE", 3) == 0)
        throw Error(Error::Kind::UnsupportedVersion,
                    quoted + " is an Access 2007 or later (ACE) file: unsupported version");
    if (std::memcmp(page0 + 13, "Jet", 3) != 0) throw Error(Error::Kind::NotADatabase, quoted + " is not a Jet database");
    uint8_t version = page0[0x14];
    if (version == 0)
        throw Error(Error::Kind::UnsupportedVersion, quoted + " is a Jet 3 (Access 97) file: unsupported version");
    if (version != 1)
        throw Error(Error::Kind::UnsupportedVersion,
                    quoted + ": unsupported version " + std::to_string(version) + " (only Jet 4.0 is read)");
    // page0 belongs to the caller and stays masked; the key at 0x3E lies inside the masked range,
    // so it is read from an unmasked copy.
    uint8_t plain[kPageSize];
    std::memcpy(plain, page0, kPageSize);
    applyHeaderMask(plain);
    return get32(plain + 0x3E);
}

}  // namespace jet::detail
