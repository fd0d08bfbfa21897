/*
 * Creates and checks stored passwords and makes room for them in the database. A new password gets
 * a random salt, is run through Argon2id and is written as marker, salt and hash in one text.
 * Checking takes such a text apart, derives a hash again with the salt found in it and compares
 * the two; a text that does not come apart is compared as clear text. Columns should be widened
 * before hashes are written to them.
 */
#include "store/password_hash.h"

#include <sodium.h>

#include <array>

#include "store/connection.h"
#include "store/jet/error.h"

namespace store {

namespace {

// "$a2i1$" names Argon2id with parameter set 1 (libsodium's interactive limits), followed by
// base64 (URL-safe, no padding) of a 16-byte salt and a 16-byte hash: 6 + 22 + 22 = 50.
constexpr std::string_view kMarker = "$a2i1$";
constexpr size_t kSaltBytes = crypto_pwhash_SALTBYTES;
constexpr size_t kHashBytes = 16;
// 16 bytes are 128 bits, and at 6 bits a character they need 22 characters without padding.
constexpr size_t kEncodedSalt = 22;
constexpr size_t kEncodedHash = 22;
constexpr int kBase64 = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
static_assert(kSaltBytes == 16);
// Ties the parts to the published length, so a change to the marker, salt or hash size fails to
// compile until that length is changed too.
static_assert(kMarker.size() + kEncodedSalt + kEncodedHash == kHashedPasswordLength);

using Salt = std::array<unsigned char, kSaltBytes>;
using Hash = std::array<unsigned char, kHashBytes>;

// sodium_init returns 1 when the library is already running, so only a negative result is a
// failure. The static makes the attempt once and remembers its outcome.
void initialise() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw jet::Error(jet::Error::Kind::Io, "the password library cannot start");
}

// The stored text names the limits and the algorithm only through its marker. Changing them under
// the same marker would make existing hashes stop matching, so a new set needs a new marker.
Hash derive(std::string_view password, const Salt& salt) {
    Hash hash{};
    if (crypto_pwhash(hash.data(), hash.size(), password.data(), password.size(), salt.data(),
                      crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                      crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw jet::Error(jet::Error::Kind::Io, "not enough memory to hash a password");
    }
    return hash;
}

template <size_t N>
std::string encode(const std::array<unsigned char, N>& bytes) {
    // The length macro counts the terminating zero, which the conversion to std::string relies on.
    char text[sodium_base64_ENCODED_LEN(N, kBase64)];
    sodium_bin2base64(text, sizeof text, bytes.data(), bytes.size(), kBase64);
    return text;
}

template <size_t N>
bool decode(std::string_view text, std::array<unsigned char, N>& bytes) {
    // With an end pointer given, libsodium stops at the first foreign character without failing.
    // The tests of length and end therefore make sure that the text was used up and filled the
    // array exactly.
    size_t length = 0;
    const char* end = nullptr;
    return sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length,
                             &end, kBase64) == 0 &&
           length == N && end == text.data() + text.size();
}

struct Parsed {
    Salt salt;
    Hash hash;
};

// Tests length and marker first, so ordinary clear text is turned away before the library is
// started.
std::optional<Parsed> parse(std::string_view stored) {
    if (stored.size() != kHashedPasswordLength || !stored.starts_with(kMarker)) return std::nullopt;
    initialise();
    Parsed parsed;
    stored.remove_prefix(kMarker.size());
    if (!decode(stored.substr(0, kEncodedSalt), parsed.salt) ||
        !decode(stored.substr(kEncodedSalt), parsed.hash)) {
        return std::nullopt;
    }
    return parsed;
}

// Looks at the shared length in full instead of stopping at the first difference. Unequal lengths
// are noted beforehand: "ab" and "abc" agree in two characters, but difference is already 1.
bool equalInConstantTime(std::string_view a, std::string_view b) {
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

std::string hashPassword(std::string_view password) {
    initialise();
    Salt salt;
    randombytes_buf(salt.data(), salt.size());
    return std::string(kMarker) + encode(salt) + encode(derive(password, salt));
}

bool isHashedPassword(std::string_view stored) { return parse(stored).has_value(); }

bool verifyPassword(std::string_view password, std::string_view stored) {
    if (auto parsed = parse(stored)) {
        Hash hash = derive(password, parsed->salt);
        return sodium_memcmp(hash.data(), parsed->hash.data(), hash.size()) == 0;
    }
    return equalInConstantTime(password, stored);
}

void fitPasswordColumns(const std::string& connectionString) {
    static constexpr std::pair<std::string_view, std::string_view> columns[] = {
        {"yhb", "用户密码"}, {"登陆用户记录表", "密码"}};
    jet::Database& database = sharedDatabase(connectionString);
    for (auto [tableName, field] : columns) {
        jet::Table* table = database.findTable(tableName);
        if (!table) continue;
        auto index = table->columnIndex(field);
        if (!index) continue;
        const jet::Column& column = table->columns()[*index];
        // The length of a Text column counts two bytes a character: 40 means 20 characters and is
        // widened, 100 means 50 and is left alone.
        if (column.type == jet::ColumnType::Text && column.length / 2 < kHashedPasswordLength) {
            table->widenText(*index, kHashedPasswordLength);
        }
    }
}

}  // namespace store
