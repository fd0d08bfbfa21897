// Stored passwords: salted, verifiable, compact, told apart from legacy clear text.
#include <gtest/gtest.h>

#include <vector>

#include "store/connection.h"
#include "store/data_control.h"
#include "store/password_hash.h"
#include "store/paths.h"
#include "support/temp_dir.h"

namespace {

// Equal passwords must give different texts, so a stored hash cannot be checked by hashing again
// and comparing. verifyPassword has to work from what the stored text itself carries.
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
    // An empty password is hashed like any other, and its hash accepts the empty text, whereas the
    // hash of a real password refuses it above.
    EXPECT_TRUE(store::verifyPassword("", store::hashPassword("")));
}

TEST(PasswordHash, LegacyClearTextIsRecognisedAndComparedExactly) {
    // Each sample falls short in its own way: no prefix, the prefix alone, 50 characters without
    // it, and the 6-character prefix with 44 more that makes 50 but has "!" in the body. Neither
    // prefix nor length is enough alone.
    for (const std::string& legacy : std::vector<std::string>{"", "123456", "$a2i1$", "admin", std::string(50, 'a'),
                                     "$a2i1$" + std::string(44, '!')}) {
        EXPECT_FALSE(store::isHashedPassword(legacy)) << legacy;
    }
    // Text that is not a hash is compared character by character, so letter case and a trailing
    // blank both count.
    EXPECT_TRUE(store::verifyPassword("Abc", "Abc"));
    EXPECT_FALSE(store::verifyPassword("abc", "Abc"));
    EXPECT_FALSE(store::verifyPassword("Abc ", "Abc"));
    // A damaged hash is clear text to the check and matches only itself.
    std::string damaged = store::hashPassword("x");
    // The choice guarantees a real change: a final "A" becomes "B", and anything else becomes "A".
    damaged.back() = damaged.back() == 'A' ? 'B' : 'A';
    EXPECT_FALSE(store::verifyPassword("x", damaged));
}

}  // namespace

namespace {

TEST(PasswordHash, NarrowPasswordColumnsOfAnOlderFileAreWidenedNotCut) {
    qhtest::TempDir folder;
    const auto file = folder / "data.dll";
    using T = jet::ColumnType;
    jet::Database::create(file.string(), {{"yhb", {{"用户名", T::Text, 20}, {"用户密码", T::Text, 20}, {"区别", T::Long}}},
                                          {"登陆用户记录表", {{"用户名", T::Text, 20}, {"密码", T::Text, 16}}}});
    const std::string connection = store::connectionStringFor(file.string());
    // The widening comes before the control reads the table, so the hash is then set on a column
    // that has already been widened from 16 characters.
    store::fitPasswordColumns(connection);
    store::DataControl control;
    control.setConnectionString(connection);
    control.setRecordSource("登陆用户记录表");
    control.refresh();
    const std::string hash = store::hashPassword("pw");
    control.recordset().addNew();
    control.recordset().setText("用户名", "admin");
    control.recordset().setText("密码", hash);
    control.recordset().update();
    // The engine lets go of the file before the mdb tools, which are separate processes, read it.
    // They show what is really on disk, without relying on the code under test.
    store::closeAllDatabases();
    const std::string exported = qhtest::runCommand("mdb-export " + qhtest::shellQuote(file.string()) + " 登陆用户记录表");
    EXPECT_NE(exported.find(hash), std::string::npos) << exported;
    const std::string schema = qhtest::runCommand("mdb-schema -T yhb " + qhtest::shellQuote(file.string()));
    // This table received no row, so its schema is checked instead: its password column must have
    // grown from 20 to 50 too.
    EXPECT_NE(schema.find("[用户密码]\t\t\tText (50)"), std::string::npos) << schema;
}

}  // namespace
