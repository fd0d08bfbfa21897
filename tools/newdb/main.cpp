// newdb FOLDER [--user NAME] [--password PW]: makes FOLDER/data.dll with the program's full
// schema and a first login user. Never writes over an existing file. Without --password it
// makes a random password and prints it once; no password is built in.
#include <sodium.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "store/connection.h"
#include "store/data_control.h"
#include "store/password_hash.h"
#include "store/paths.h"
#include "store/schema.h"
#ifdef QH_BUILTIN_SKINS
#include "assets/builtin_skins.h"
#endif

namespace {

constexpr const char* kUsage = "usage: newdb FOLDER [--user NAME] [--password PW]";

// An unset password means one has to be made up; an empty one is refused by parseArguments.
struct Arguments {
    std::string folder;
    std::string user = "admin";
    std::optional<std::string> password;
};

// Returns nothing when the arguments do not fit, and main then prints the usage. Options may stand
// before or after the folder, and a repeated option keeps its last value.
std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments args;
    bool haveFolder = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option needs a value after it; as the last argument it falls through to the refusal
        // below. emplace() runs only for --password, so --user leaves the password unset.
        if ((arg == "--user" || arg == "--password") && i + 1 < argc) {
            (arg == "--user" ? args.user : args.password.emplace()) = argv[++i];
        } else if (!arg.starts_with("--") && !haveFolder) {
            args.folder = arg;
            haveFolder = true;
        } else {
            return std::nullopt;
        }
    }
    if (!haveFolder || args.user.empty() || (args.password && args.password->empty())) return std::nullopt;
    return args;
}

// Twelve characters without look-alikes (no 0/O, 1/l/I).
std::string randomPassword() {
    // 24 small letters, 24 capitals and 8 digits make 56 characters, so twelve draws give about 69
    // bits.
    static constexpr std::string_view alphabet = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string password;
    for (int i = 0; i < 12; ++i) password += alphabet[randombytes_uniform(static_cast<uint32_t>(alphabet.size()))];
    return password;
}

// Needs the database to exist already, and sodium_init to have run before the password is hashed.
void addFirstUser(const std::string& database, const std::string& user, const std::string& password) {
    store::DataControl control;
    control.setConnectionString(store::connectionStringFor(database));
    control.setRecordSource("yhb");
    control.refresh();
    auto& users = control.recordset();
    users.addNew();
    users.setText("用户名", user);
    users.setText("用户密码", store::hashPassword(password));
    users.setValue("区别", 1);
    users.update();
    store::closeAllDatabases();
}

// The skins of our own that the settings page offers, as picture blobs (bytes and one zero byte).
void addBuiltinSkins([[maybe_unused]] const std::string& database) {
#ifdef QH_BUILTIN_SKINS
    store::DataControl control;
    control.setConnectionString(store::connectionStringFor(database));
    control.setRecordSource("软件皮肤");
    control.refresh();
    auto& skins = control.recordset();
    for (const auto& skin : assets::builtinSkins()) {
        skins.addNew();
        skins.setText("名称", skin.name);
        // The size leaves out the closing zero byte: a skin of 1000 bytes is stored with size 1000
        // and a blob of 1001.
        skins.setValue("大小", int64_t(skin.bytes.size()));
        std::vector<uint8_t> blob = skin.bytes;
        blob.push_back(0);
        skins.appendChunk("皮肤", blob);
        skins.update();
    }
    store::closeAllDatabases();
#endif
}

}  // namespace

int main(int argc, char** argv) {
    auto args = parseArguments(argc, argv);
    if (!args) {
        std::cerr << kUsage << "\n";
        return 2;
    }
    // sodium_init returns 1 when it has already run, so only a negative result is a failure.
    if (sodium_init() < 0) {
        std::cerr << "newdb: the password library cannot start\n";
        return 1;
    }
    const std::string database = store::joinPath(args->folder, "data.dll");
    // Set only once create has returned. If create throws, for example over an existing data.dll,
    // the handler must not delete a file this run did not make.
    bool made = false;
    try {
        // The folder has to be there already; it is not created.
        if (!std::filesystem::is_directory(args->folder)) {
            throw std::runtime_error("\"" + args->folder + "\" is not a folder");
        }
        const bool chosen = args->password.has_value();
        const std::string password = chosen ? *args->password : randomPassword();
        jet::Database::create(database, store::schemaTables());
        made = true;
        addFirstUser(database, args->user, password);
        addBuiltinSkins(database);
        // Printed after every step has succeeded, so a password is not shown for a database that
        // is then removed. A password given by the user is not repeated.
        std::cout << "made " << database << "\nlog in as \"" << args->user << "\"";
        if (chosen) std::cout << " with the password you gave\n";
        else std::cout << " with the password " << password << " (shown only this once)\n";
        return 0;
    } catch (const std::exception& e) {
        // An exception skips the closing call at the end of the helpers, so the database is closed
        // here before its file is removed.
        store::closeAllDatabases();
        if (made) std::filesystem::remove(database);  // never leave a half-made database behind
        std::cerr << "newdb: " << e.what() << "\n";
        return 1;
    }
}
