/*
 * Checks the conversion between UTF-8 and the two stored forms of text: plain little-endian
 * two-byte units, and a compressed form that starts with FF FE, holds one byte per character and
 * switches width at each zero byte. Decoding and encoding are first compared with fixed bytes,
 * then run against each other, and the UTF-16 helpers are held to the same units. Malformed input
 * is expected to become U+FFFD and not to fail.
 */
#include "store/jet/text_codec.h"

#include <gtest/gtest.h>

namespace {

using jet::text::decodeStored;
using jet::text::encodeStored;

std::vector<uint8_t> bytes(std::initializer_list<int> list) {
    std::vector<uint8_t> out;
    for (int b : list) out.push_back(uint8_t(b));
    return out;
}

TEST(TextCodec, DecodesBothStoredForms) {
    // The expected texts are split into adjacent literals where a letter such as "c" follows a hex
    // escape, because the escape would otherwise swallow it as one more hex digit.
    struct Case {
        std::vector<uint8_t> stored;
        std::string text;
    } cases[] = {
        {bytes({0xFF, 0xFE, 'a', 'b', 'c'}), "abc"},
        {bytes({'a', 0, 'b', 0}), "ab"},
        // toggling: "ab", then two-byte run with 中 (U+4E2D), back to one-byte "c"
        {bytes({0xFF, 0xFE, 'a', 'b', 0, 0x2D, 0x4E, 0, 'c'}), "ab\xE4\xB8\xAD" "c"},
        {bytes({0xFF, 0xFE, 0xE9}), "\xC3\xA9"},                     // Latin-1 é
        {bytes({0x3D, 0xD8, 0x00, 0xDE}), "\xF0\x9F\x98\x80"},       // surrogate pair
        {bytes({0x3D, 0xD8, 'a', 0}), "\xEF\xBF\xBD" "a"},           // lone high surrogate
        {bytes({'a', 0, 'b'}), "a"},                                 // odd trailing byte
        {bytes({0xE9, 0, 0x2D, 0x4E, 0x3D, 0xD8, 0x00, 0xDE, 'a', 0}), "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80" "a"},
        {bytes({0x2D, 0x4E, 0x00, 0xDE, 0x2D, 0x4E}), "\xE4\xB8\xAD\xEF\xBF\xBD\xE4\xB8\xAD"},  // lone low half
        {bytes({}), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeStored(c.stored.data(), c.stored.size()), c.text);
}

// The mark costs two bytes: "abc" takes 2 + 3 = 5 against 6, but "ab" takes 4 either way and stays
// plain. "a中bc" would need two switches as well, 9 bytes against 8.
TEST(TextCodec, EncodesCompressedOnlyWhenItSavesSpace) {
    EXPECT_EQ(encodeStored("abc", true), bytes({0xFF, 0xFE, 'a', 'b', 'c'}));
    EXPECT_EQ(encodeStored("abc", false), bytes({'a', 0, 'b', 0, 'c', 0}));
    EXPECT_EQ(encodeStored("ab", true), bytes({'a', 0, 'b', 0}));
    EXPECT_EQ(encodeStored("a\xE4\xB8\xAD" "bc", true), bytes({'a', 0, 0x2D, 0x4E, 'b', 0, 'c', 0}));
}

TEST(TextCodec, RoundTripsUnicode) {
    for (std::string s : {"", "hello", "晴禾理财小助手", "caf\xC3\xA9 ok", "\xF0\x9F\x98\x80 smile"}) {
        for (bool allow : {true, false}) {
            auto stored = encodeStored(s, allow);
            EXPECT_EQ(decodeStored(stored.data(), stored.size()), s);
        }
        auto ucs2 = jet::text::toUcs2(s);
        EXPECT_EQ(jet::text::fromUcs2(ucs2.data(), ucs2.size()), s);
        // UTF-16 never needs more units than UTF-8 has bytes, so s.size() units are enough room;
        // the returned end pointer gives the length used.
        std::u16string utf16(s.size(), u'\0');
        utf16.resize(size_t(jet::text::utf16Into(s, utf16.data()) - utf16.data()));
        const auto* units = reinterpret_cast<const uint8_t*>(utf16.data());
        EXPECT_EQ(std::vector<uint8_t>(units, units + 2 * utf16.size()), ucs2) << s;  // little-endian here
    }
    // One unit each for "a" and 中, two for the emoji.
    EXPECT_EQ(jet::text::utf16Length("a\xE4\xB8\xAD\xF0\x9F\x98\x80"), 4u);
    EXPECT_EQ(jet::text::toUcs2("\xFF"), bytes({0xFD, 0xFF}));  // malformed UTF-8
    // An encoded surrogate half and an overlong form are malformed, byte by byte.
    EXPECT_EQ(jet::text::toUcs2("\xE4\xB8\xAD\xED\xA0\x80"), bytes({0x2D, 0x4E, 0xFD, 0xFF, 0xFD, 0xFF, 0xFD, 0xFF}));
    EXPECT_EQ(jet::text::toUcs2("\xE0\x80\xAF"), bytes({0xFD, 0xFF, 0xFD, 0xFF, 0xFD, 0xFF}));
}

}  // namespace
