#pragma once
// Stored passwords: a salted Argon2id hash in a compact text form that marks it as hashed
// and fits a 50-character column. Clear text left by older files is recognised as such.
#include <cstddef>
#include <string>
#include <string_view>

namespace store {

// Length of every hashed form; fits the 50-character password columns.
inline constexpr size_t kHashedPasswordLength = 50;

// A new hashed form with a fresh random salt. Throws jet::Error (Io) when libsodium
// cannot run (out of memory).
std::string hashPassword(std::string_view password);

// True when stored has the shape of a hashed form; anything else is legacy clear text.
bool isHashedPassword(std::string_view stored);

// A hashed form: the password hashed with its salt equals it (constant-time compare).
// Clear text: equal character for character, letter case included.
bool verifyPassword(std::string_view password, std::string_view stored);

// Widens yhb.用户密码 and 登陆用户记录表.密码 to kHashedPasswordLength characters where a
// file's column is narrower, so that a hash is never cut. Missing tables or fields are left
// alone.
void fitPasswordColumns(const std::string& connectionString);

}  // namespace store
