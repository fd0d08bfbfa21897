// Stored passwords: salted, verifiable, compact, told apart from legacy clear text.
#include <gtest/gtest.h>

#include <vector>

#include "store/password_hash.h"

namespace {

TEST(PasswordHash, TwoHashesDifferBothVerifyAndFitFiftyCharacters) {
    const std::string first = store::hashPassword("秘密 pass");
    const std::string second = store::hashPassword("秘密 pass");
    EXPECT_NE(first, second);
    for (const auto& stored : {first, second}) {
        EXPECT_LE(stored.size(), 50u);
        EXPECT_EQ(stored.size(), store::kHashedPasswordLength);
        EXPECT_TRUE(store::isHashedPassword(stored));
        EXPECT_TRUE(store::verifyPassword("秘密 pass", stored));
        EXPECT_FALSE(store::verifyPassword("秘密 Pass", stored));
        EXPECT_FALSE(store::verifyPassword("", stored));
    }
    EXPECT_TRUE(store::verifyPassword("", store::hashPassword("")));
}

TEST(PasswordHash, LegacyClearTextIsRecognisedAndComparedExactly) {
    for (const std::string& legacy : std::vector<std::string>{"", "123456", "$a2i1$", "admin", std::string(50, 'a'),
                                     "$a2i1$" + std::string(44, '!')}) {
        EXPECT_FALSE(store::isHashedPassword(legacy)) << legacy;
    }
    EXPECT_TRUE(store::verifyPassword("Abc", "Abc"));
    EXPECT_FALSE(store::verifyPassword("abc", "Abc"));
    EXPECT_FALSE(store::verifyPassword("Abc ", "Abc"));
    // A damaged hash is clear text to the check and matches only itself.
    std::string damaged = store::hashPassword("x");
    damaged.back() = damaged.back() == 'A' ? 'B' : 'A';
    EXPECT_FALSE(store::verifyPassword("x", damaged));
}

}  // namespace
