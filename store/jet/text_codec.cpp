#include "store/jet/text_codec.h"

#include <algorithm>

namespace jet::text {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// The code point of the UTF-8 sequence at s[i] and its length; length 0 when the sequence
// is malformed (cut short, overlong, a surrogate, past U+10FFFF).
size_t decodeOne(std::string_view s, size_t i, uint32_t& cp) {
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

// Decodes UTF-8 into code points; each malformed byte becomes U+FFFD.
template <class Sink> void forEachCodePoint(std::string_view s, Sink sink) {
    for (size_t i = 0; i < s.size();) {
        uint32_t cp;
        const size_t n = decodeOne(s, i, cp);
        sink(n ? cp : kReplacement);
        i += n ? n : 1;
    }
}

std::vector<uint16_t> toUtf16Units(std::string_view utf8) {
    std::vector<uint16_t> units;
    units.reserve(utf8.size());
    forEachCodePoint(utf8, [&](uint32_t cp) {
        if (cp >= 0x10000) {
            cp -= 0x10000;
            units.push_back(uint16_t(0xD800 + (cp >> 10)));
            units.push_back(uint16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(uint16_t(cp));
        }
    });
    return units;
}

// Writes UTF-8 into a buffer large enough for the worst case: two bytes out per compressed
// byte in, three per two UCS-2 bytes (four for a pair of four), three for a final lone half.
class Utf8Writer {
public:
    explicit Utf8Writer(char* out) : p_(out) {}
    void unit(uint16_t u) {
        if (pendingHigh_) {
            uint16_t high = pendingHigh_;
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
    char* finish() {
        if (pendingHigh_) put(kReplacement);
        pendingHigh_ = 0;
        return p_;
    }

private:
    void put(uint32_t cp) {
        if (cp < 0x800) {
            *p_++ = char(0xC0 | (cp >> 6));
            *p_++ = char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *p_++ = char(0xE0 | (cp >> 12));
            *p_++ = char(0x80 | ((cp >> 6) & 0x3F));
            *p_++ = char(0x80 | (cp & 0x3F));
        } else {
            *p_++ = char(0xF0 | (cp >> 18));
            *p_++ = char(0x80 | ((cp >> 12) & 0x3F));
            *p_++ = char(0x80 | ((cp >> 6) & 0x3F));
            *p_++ = char(0x80 | (cp & 0x3F));
        }
    }
    char* p_;
    uint16_t pendingHigh_ = 0;
};

char* ucs2Into(char* out, const uint8_t* data, size_t size) {
    Utf8Writer w(out);
    for (size_t i = 0; i + 1 < size; i += 2) w.unit(uint16_t(data[i] | (data[i + 1] << 8)));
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
    if (worst <= sizeof local) return std::string(local, decode(local, data, size));
    std::string out(worst, '\0');
    out.resize(size_t(decode(out.data(), data, size) - out.data()));
    return out;
}

bool plainAscii(const uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i)
        if (data[i] == 0 || data[i] >= 0x80) return false;
    return true;
}

}  // namespace

std::string fromUcs2(const uint8_t* data, size_t size) { return decodeInto(data, size, size / 2 * 3 + 3, ucs2Into); }

std::string decodeStored(const uint8_t* data, size_t size) {
    if (size < 2 || data[0] != 0xFF || data[1] != 0xFE) return fromUcs2(data, size);
    data += 2;
    size -= 2;
    // Compressed ASCII without a switch to two-byte characters is its own UTF-8.
    if (plainAscii(data, size)) return std::string(reinterpret_cast<const char*>(data), size);
    return decodeInto(data, size, 2 * size + 3, compressedInto);
}

std::vector<uint8_t> toUcs2(std::string_view utf8) {
    std::vector<uint16_t> units = toUtf16Units(utf8);
    std::vector<uint8_t> out(units.size() * 2);
    for (size_t i = 0; i < units.size(); ++i) {
        out[2 * i] = uint8_t(units[i]);
        out[2 * i + 1] = uint8_t(units[i] >> 8);
    }
    return out;
}

std::vector<uint8_t> encodeStored(std::string_view utf8, bool compressionAllowed) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    if (compressionAllowed && utf8.size() > 2 && plainAscii(bytes, utf8.size())) {
        std::vector<uint8_t> out(utf8.size() + 2);
        out[0] = 0xFF;
        out[1] = 0xFE;
        std::copy(bytes, bytes + utf8.size(), out.begin() + 2);
        return out;
    }
    std::vector<uint16_t> units = toUtf16Units(utf8);
    bool compressible = compressionAllowed && units.size() > 2;
    for (size_t i = 0; compressible && i < units.size(); ++i)
        compressible = units[i] >= 0x01 && units[i] <= 0xFF;
    std::vector<uint8_t> out;
    if (compressible) {
        out.reserve(units.size() + 2);
        out.push_back(0xFF);
        out.push_back(0xFE);
        for (uint16_t u : units) out.push_back(uint8_t(u));
        return out;
    }
    out.resize(units.size() * 2);
    for (size_t i = 0; i < units.size(); ++i) {
        out[2 * i] = uint8_t(units[i]);
        out[2 * i + 1] = uint8_t(units[i] >> 8);
    }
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
    forEachCodePoint(utf8, [&](uint32_t cp) { n += cp >= 0x10000 ? 2 : 1; });
    return n;
}

}  // namespace jet::text
