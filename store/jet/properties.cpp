/*
 * Walks a property blob chunk by chunk and gathers the owner of each block that has a Boolean
 * property named Required with a nonzero value. A name-list chunk adds to a table of names, and
 * property entries point into that table by index, so a block can use only names from chunks
 * before it. Lengths and strings are read through Reader, which throws rather than pass its end.
 */
#include "store/jet/properties.h"

#include <cstring>

#include "store/jet/bytes.h"
#include "store/jet/error.h"
#include "store/jet/text_codec.h"

namespace jet::detail {
namespace {

constexpr uint8_t kSignature[4] = {'M', 'R', '2', 0};
constexpr uint16_t kNameList = 0x80;
constexpr uint8_t kBooleanProperty = 0x01;

[[noreturn]] void corrupt() { throw Error(Error::Kind::Corrupt, "a table's property blob is cut short"); }

// Bounds-checked reads inside [0, end).
struct Reader {
    std::span<const uint8_t> bytes;
    size_t end;
    uint16_t u16(size_t at) const {
        if (at + 2 > end) corrupt();
        return get16(bytes.data() + at);
    }
    uint32_t u32(size_t at) const {
        if (at + 4 > end) corrupt();
        return get32(bytes.data() + at);
    }
    std::string ucs2(size_t at, size_t length) const {
        if (at + length > end) corrupt();
        return text::fromUcs2(bytes.data() + at, length);
    }
};

}  // namespace

std::vector<std::string> requiredColumns(std::span<const uint8_t> blob) {
    std::vector<std::string> required;
    if (blob.empty()) return required;
    if (blob.size() < 4 || std::memcmp(blob.data(), kSignature, 4) != 0)
        throw Error(Error::Kind::Corrupt, "a table's property blob has an unknown signature");
    std::vector<std::string> names;
    for (size_t chunk = 4; chunk < blob.size();) {
        const Reader whole{blob, blob.size()};
        const uint32_t length = whole.u32(chunk);
        // A chunk's length includes its own six header bytes. Refusing less also keeps the loop
        // moving, as a length of 0 would stay on the same chunk.
        if (length < 6 || chunk + length > blob.size()) corrupt();
        // Bounded by this chunk, so that a bad inner length cannot read into the next one.
        const Reader in{blob, chunk + length};
        const uint16_t type = in.u16(chunk + 4);
        if (type == kNameList) {
            for (size_t at = chunk + 6; at < chunk + length;) {
                const uint16_t n = in.u16(at);
                names.push_back(in.ucs2(at + 2, n));
                at += 2 + size_t(n);
            }
        } else {
            // The block's owner (empty for the table itself), then its properties.
            const uint32_t ownerLength = in.u32(chunk + 6);
            const std::string owner = in.ucs2(chunk + 12, in.u16(chunk + 10));
            // The owner length counts from its own field at chunk + 6: with 10, the entries start
            // at chunk + 16, just after a 4-byte name at chunk + 12.
            for (size_t at = chunk + 6 + size_t(ownerLength); at < chunk + length;) {
                const uint16_t entry = in.u16(at);
                // The fields read below take 8 bytes, and a zero entry length would never advance.
                if (entry < 8) corrupt();
                const uint16_t nameIndex = in.u16(at + 4), valueLength = in.u16(at + 6);
                if (at + 8 + valueLength > in.end) corrupt();
                const uint8_t kind = blob[at + 3];
                const bool yes = kind == kBooleanProperty && valueLength >= 1 && blob[at + 8] != 0;
                // The table's own block has an empty owner and names no column. An index past the
                // names read so far is passed over, not treated as corrupt.
                if (yes && !owner.empty() && nameIndex < names.size() && names[nameIndex] == "Required")
                    required.push_back(owner);
                at += entry;
            }
        }
        chunk += length;
    }
    return required;
}

}  // namespace jet::detail
