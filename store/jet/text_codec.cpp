#include "store/jet/text_codec.h"

#include <algorithm>
#include <cstring>

namespace jet::text {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// The code point of the UTF-8 sequence at s[i] and its length; length 0 when the sequence
// is malformed (cut short, overlong, a surrogate, past U+10FFFF).
inline size_t decodeOne(std::string_view s, size_t i, uint32_t& cp) {
    const uint8_t b = uint8_t(s[i]);
    size_t need;
    if (b < 0x80) { cp = b; return 1; }
    if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; need = 1; }
    else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; need = 2; }
    else if ((b & 0xF8) == 0xF0) { cp = b & 0x07; need = 3; }
    else return 0;
    for (size_t k = 1; k <= need; ++k) {
        if (i + k >= s.size() || (uint8_t(s[i + k]) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (uint8_t(s[i + k]) & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[need] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return need + 1;
}

// The character of a well-formed three-byte sequence at s[i] that is no surrogate half, or 0.
inline uint32_t threeByteUnit(std::string_view s, size_t i) {
    if (i + 2 >= s.size()) return 0;
    const uint32_t b0 = uint8_t(s[i]), b1 = uint8_t(s[i + 1]), b2 = uint8_t(s[i + 2]);
    if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return 0;
    const uint32_t cp = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
    return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) ? cp : 0;
}

// The code point at s[i], moving i past it; a malformed byte is U+FFFD.
inline uint32_t nextCodePoint(std::string_view s, size_t& i) {
    uint32_t cp = uint8_t(s[i]);
    if (cp < 0x80) {
        ++i;
    } else if (const uint32_t three = threeByteUnit(s, i)) {  // most of CJK text
        cp = three;
        i += 3;
    } else if (const size_t n = decodeOne(s, i, cp)) {
        i += n;
    } else {
        cp = kReplacement;
        ++i;
    }
    return cp;
}

// Decodes UTF-8 into code points; each malformed byte becomes U+FFFD.
template <class Sink> void forEachCodePoint(std::string_view s, Sink sink) {
    for (size_t i = 0; i < s.size();) sink(nextCodePoint(s, i));
}

// Writes a code point as UTF-8 at p; returns the end.
inline char* putUtf8(char* p, uint32_t cp) {
    if (cp < 0x80) {
        *p++ = char(cp);
    } else if (cp < 0x800) {
        *p++ = char(0xC0 | (cp >> 6));
        *p++ = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *p++ = char(0xE0 | (cp >> 12));
        *p++ = char(0x80 | ((cp >> 6) & 0x3F));
        *p++ = char(0x80 | (cp & 0x3F));
    } else {
        *p++ = char(0xF0 | (cp >> 18));
        *p++ = char(0x80 | ((cp >> 12) & 0x3F));
        *p++ = char(0x80 | ((cp >> 6) & 0x3F));
        *p++ = char(0x80 | (cp & 0x3F));
    }
    return p;
}

// Writes UTF-8 into a buffer large enough for the worst case: two bytes out per compressed
// byte in, three per two UCS-2 bytes (four for a pair of four), three for a final lone half.
class Utf8Writer {
public:
    explicit Utf8Writer(char* out) : p_(out) {}
    void unit(uint16_t u) {
        if (pendingHigh_) {
            uint16_t high = pendingHigh_;
            // Cleared before the test, so a unit that does not complete the pair is then handled
            // on its own: D83D 0041 yields U+FFFD and "A".
            pendingHigh_ = 0;
            if (u >= 0xDC00 && u <= 0xDFFF) {
                put(0x10000 + ((uint32_t(high) - 0xD800) << 10) + (u - 0xDC00));
                return;
            }
            put(kReplacement);
        }
        if (u < 0x80) *p_++ = char(u);
        else if (u >= 0xD800 && u <= 0xDBFF) pendingHigh_ = u;
        else put(u >= 0xDC00 && u <= 0xDFFF ? kReplacement : u);
    }
    // Must end every decode: it turns a high surrogate still waiting into U+FFFD and returns the
    // end pointer from which the text length is taken.
    char* finish() {
        if (pendingHigh_) put(kReplacement);
        pendingHigh_ = 0;
        return p_;
    }

private:
    void put(uint32_t cp) { p_ = putUtf8(p_, cp); }
    char* p_;
    uint16_t pendingHigh_ = 0;
};

char* ucs2Into(char* out, const uint8_t* data, size_t size) {
    size_t i = 0;
    // Characters outside the surrogate range (nearly all text) go straight out; the writer,
    // which pairs surrogate halves, takes over at the first half.
    for (; i + 1 < size; i += 2) {
        const uint32_t u = uint32_t(data[i] | (data[i + 1] << 8));
        if (u >= 0xD800 && u <= 0xDFFF) break;
        out = putUtf8(out, u);
    }
    Utf8Writer w(out);
    for (; i + 1 < size; i += 2) w.unit(uint16_t(data[i] | (data[i + 1] << 8)));
    return w.finish();
}

// Compressed text (after its FF FE mark): a 00 byte switches between one byte per
// character and two.
char* compressedInto(char* out, const uint8_t* data, size_t size) {
    Utf8Writer w(out);
    bool compressed = true;
    size_t i = 0;
    while (i < size) {
        const uint8_t b = data[i];
        // Tested only at a character boundary. 41 00 AC 20 00 42 reads as "A", a switch, U+20AC, a
        // switch back and "B".
        if (b == 0) {
            compressed = !compressed;
            ++i;
        } else if (compressed) {
            w.unit(b);
            ++i;
        } else {
            if (i + 1 >= size) break;  // odd trailing byte: no character
            w.unit(uint16_t(b | (data[i + 1] << 8)));
            i += 2;
        }
    }
    return w.finish();
}

// Runs a decoder into a stack buffer for the short texts rows hold, into the string
// itself for long memos. `worst` bounds the UTF-8 bytes it writes.
template <class Decode> std::string decodeInto(const uint8_t* data, size_t size, size_t worst, Decode decode) {
    char local[1024];
    // Decoding first and then building the string from two pointers allocates for the real length
    // only. For plain UCS-2 this path serves up to 340 characters, as 340 * 3 + 3 = 1023.
    if (worst <= sizeof local) return std::string(local, decode(local, data, size));
    std::string out(worst, '\0');
    out.resize(size_t(decode(out.data(), data, size) - out.data()));
    return out;
}

// Zero is refused as well, because in compressed text it is a switch and not a character. Empty
// input counts as plain.
bool plainAscii(const uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i)
        if (data[i] == 0 || data[i] >= 0x80) return false;
    return true;
}

}  // namespace

std::string fromUcs2(const uint8_t* data, size_t size) { return decodeInto(data, size, size / 2 * 3 + 3, ucs2Into); }

std::string decodeStored(const uint8_t* data, size_t size) {
    // Without the mark the value is plain UCS-2. The size test protects the two reads after it.
    if (size < 2 || data[0] != 0xFF || data[1] != 0xFE) return fromUcs2(data, size);
    data += 2;
    size -= 2;
    // Compressed ASCII without a switch to two-byte characters is its own UTF-8.
    if (plainAscii(data, size)) return std::string(reinterpret_cast<const char*>(data), size);
    return decodeInto(data, size, 2 * size + 3, compressedInto);
}

namespace {

// Writes the text as UCS-2 little-endian; the bytes written (kNoRoom when `room` is too
// small), its number of UTF-16 units and whether every unit lies in 0x01..0xFF.
size_t writeUcs2(std::string_view utf8, uint8_t* out, size_t room, size_t& units, bool& latin1) {
    uint8_t* p = out;
    uint8_t* const end = out + room;
    latin1 = true;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = nextCodePoint(utf8, i);
        if (end - p < (cp >= 0x10000 ? 4 : 2)) return kNoRoom;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            const uint32_t high = 0xD800 + (cp >> 10);
            *p++ = uint8_t(high);
            *p++ = uint8_t(high >> 8);
            cp = 0xDC00 + (cp & 0x3FF);
        }
        *p++ = uint8_t(cp);
        *p++ = uint8_t(cp >> 8);
        latin1 = latin1 && cp >= 0x01 && cp <= 0xFF;
    }
    units = size_t(p - out) / 2;
    return size_t(p - out);
}

}  // namespace

char16_t* utf16Into(std::string_view utf8, char16_t* out) {
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = nextCodePoint(utf8, i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *out++ = char16_t(0xD800 + (cp >> 10));
            cp = 0xDC00 + (cp & 0x3FF);
        }
        *out++ = char16_t(cp);
    }
    return out;
}

std::vector<uint8_t> toUcs2(std::string_view utf8) {
    std::vector<uint8_t> out(2 * utf8.size());
    size_t units;
    bool latin1;
    out.resize(writeUcs2(utf8, out.data(), out.size(), units, latin1));
    return out;
}

size_t writeStored(std::string_view utf8, bool compressionAllowed, uint8_t* out, size_t room, size_t* unitsOut) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    if (compressionAllowed && utf8.size() > 2 && plainAscii(bytes, utf8.size())) {
        if (utf8.size() + 2 > room) return kNoRoom;
        out[0] = 0xFF;
        out[1] = 0xFE;
        std::memcpy(out + 2, bytes, utf8.size());
        if (unitsOut) *unitsOut = utf8.size();
        return utf8.size() + 2;
    }
    size_t units;
    bool latin1;
    const size_t written = writeUcs2(utf8, out, room, units, latin1);
    if (written == kNoRoom) return kNoRoom;
    if (unitsOut) *unitsOut = units;
    if (!(compressionAllowed && units > 2 && latin1)) return written;
    // Every character fits one byte: FF FE, then the low bytes. Unit i's low byte moves
    // from 2i to 2 + i, which for i >= 2 is at or below where it is, once units 0 and 1 are
    // set aside.
    const uint8_t first = out[0], second = out[2];
    for (size_t i = 2; i < units; ++i) out[2 + i] = out[2 * i];
    out[0] = 0xFF;
    out[1] = 0xFE;
    out[2] = first;
    out[3] = second;
    return units + 2;
}

std::vector<uint8_t> encodeStored(std::string_view utf8, bool compressionAllowed) {
    std::vector<uint8_t> out(2 * utf8.size() + 2);
    out.resize(writeStored(utf8, compressionAllowed, out.data(), out.size()));
    return out;
}

size_t invalidUtf8At(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        uint32_t cp;
        const size_t n = decodeOne(text, i, cp);
        if (!n) return i;
        i += n;
    }
    return std::string_view::npos;
}

size_t utf16Length(std::string_view utf8) {
    if (plainAscii(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size())) return utf8.size();
    size_t n = 0;
    // Counts just as toUtf16Units would produce units, including one for each U+FFFD.
    forEachCodePoint(utf8, [&](uint32_t cp) { n += cp >= 0x10000 ? 2 : 1; });
    return n;
}

}  // namespace jet::text
