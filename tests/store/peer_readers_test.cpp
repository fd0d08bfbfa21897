// The outside readers the tests compare our files with: where one is not installed, the tests
// that use it fail with one line naming what is missing and the command that installs it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/peer_readers.h"
#include "support/temp_dir.h"

namespace qhtest {
namespace {

// PATH pointed at an empty folder while the object lives: no outside program is found.
class NoProgramsOnPath {
public:
    NoProgramsOnPath() : saved_(std::getenv("PATH")) { setenv("PATH", empty_.path().c_str(), 1); }
    ~NoProgramsOnPath() { setenv("PATH", saved_.c_str(), 1); }

private:
    std::string saved_;
    TempDir empty_;
};

std::string failureOf(const std::function<void()>& use) {
    try {
        use();
    } catch (const std::exception& failure) {
        return failure.what();
    }
    return {};
}

TEST(PeerReaders, AMissingReaderFailsWithOneLineNamingItAndItsInstallCommand) {
    const TempDir folder;
    const auto file = folder / "data.dll";
    std::string mdbtools, node;
    {
        const NoProgramsOnPath none;
        mdbtools = failureOf([&] { mdbExport(file, "zcb"); });
        EXPECT_EQ(failureOf([&] { mdbTables(file); }), mdbtools);
        node = failureOf([&] { mdbReaderDump(file, "zcb"); });
    }
    EXPECT_EQ(mdbtools, "mdbtools is not installed (no mdb-export): run sudo apt-get install mdbtools, "
                        "or bash scripts/install-deps");
    EXPECT_EQ(node, "Node.js is not installed (no node): run bash scripts/install-deps");
    EXPECT_EQ(missingMdbReader(folder.path()),
              "mdb-reader is not installed (no " + (folder.path() / "node_modules" / "mdb-reader").string() +
                  "): run (cd tests/peers && npm ci), or bash scripts/install-deps");
    EXPECT_EQ(missingMdbReader(), "") << "installed here";
}

}  // namespace
}  // namespace qhtest
