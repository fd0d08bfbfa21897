// Paths, Date text and MonthKey, the header guard and picture extraction.
#include <gtest/gtest.h>

#include <fstream>

#include "sql/fixture_database.h"
#include "store/connection.h"
#include "store/data_control.h"
#include "store/date_text.h"
#include "store/header_guard.h"
#include "store/paths.h"
#include "store/picture.h"
#include "support/temp_dir.h"

namespace {

// The buffer starts as n zero bytes and keeps that length, so bytes past the end of the file come
// back as zeros. Tests that care about the length check file_size separately.
std::string bytesAt(const std::filesystem::path& file, size_t offset, size_t n) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    return bytes;
}

// Opening with both in and out keeps the existing content and overwrites only the given bytes; out
// alone would truncate the file.
void setBytes(const std::filesystem::path& file, size_t offset, const std::string& bytes) {
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(static_cast<std::streamoff>(offset));
    io.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The application folder is one setting for the whole process. Pointing it at a temporary folder
// makes connectionString(), writeHeaderGuard() and extractPicture() work on files there without
// being given a path.
class AppFolder : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = store::applicationFolder();
        store::setApplicationFolder(folder_.path().string());
    }
    void TearDown() override {
        // Databases are closed while their folder still exists; folder_ is deleted only later,
        // when the fixture object is destroyed.
        store::closeAllDatabases();
        store::setApplicationFolder(saved_);
    }
    qhtest::TempDir folder_;
    std::string saved_;
};

TEST(Paths, JoinWithOneSeparatorAlsoAtTheRoot) {
    // This test does not use the AppFolder fixture, so it saves and restores the process-wide
    // folder itself. The folders need not exist, as only strings are built from them.
    const std::string saved = store::applicationFolder();
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"/", "/data.dll", "provider = microsoft.jet.oledb.4.0;data source=/data.dll"},
        {"/opt/qh", "/opt/qh/data.dll", "provider = microsoft.jet.oledb.4.0;data source=/opt/qh/data.dll"},
        {"/opt/qh/", "/opt/qh/data.dll", "provider = microsoft.jet.oledb.4.0;data source=/opt/qh/data.dll"},
    };
    for (const auto& [folder, database, connection] : cases) {
        store::setApplicationFolder(folder);
        EXPECT_EQ(store::databasePath(), database);
        EXPECT_EQ(store::connectionString(), connection);
        EXPECT_EQ(store::dataSourceOf(connection), database);
    }
    store::setApplicationFolder("/");
    EXPECT_EQ(store::applicationPath("mydiary"), "/mydiary");
    store::setApplicationFolder(saved);
    // The key is found whatever its case and despite blanks around the equals sign. Blanks at the
    // ends of the value are dropped, but the one inside "/a b" stays.
    EXPECT_EQ(store::dataSourceOf("Provider=Microsoft.Jet.OLEDB.4.0;Data Source = /a b/data.dll ;"), "/a b/data.dll");
    EXPECT_THROW(store::dataSourceOf("provider = microsoft.jet.oledb.4.0"), jet::Error);
}

TEST(DateText, MonthKeysAndTheMonthBefore) {
    using store::makeDate;
    EXPECT_EQ(store::dateText(makeDate(2011, 12, 7)), "2011-12-7");
    EXPECT_EQ(store::dateText(makeDate(2011, 12, 7, 23, 59, 59)), "2011-12-7");
    EXPECT_EQ(store::monthKey(makeDate(2011, 12, 7)), "2011-12");
    EXPECT_EQ(store::monthKey(makeDate(2011, 1, 5)), "2011-1");
    // January has to step back into December of the year before, and the month carries no leading
    // zero.
    EXPECT_EQ(store::previousMonthKey(makeDate(2011, 1, 5)), "2010-12");
    EXPECT_EQ(store::previousMonthKey(makeDate(2011, 11, 30)), "2011-10");
    EXPECT_EQ(store::dateText(jet::DateTime{-1.25}), "1899-12-29");  // days back, time forward
    EXPECT_EQ(store::secondsOfDay(jet::DateTime{-1.25}), 6 * 3600);
    // The fraction .99999988 of a day is about 86399.99 seconds. Rounded to whole seconds that is
    // a full day, so the date must move on to 1899-12-30 and the seconds must become 0; both
    // functions have to agree on this carry.
    EXPECT_EQ(store::dateText(jet::DateTime{-1.99999988}), "1899-12-30");  // 1899-12-29 23:59:59.99
    EXPECT_EQ(store::secondsOfDay(jet::DateTime{-1.99999988}), 0);
    EXPECT_EQ(store::dateText(makeDate(1900, 2, 28)), "1900-2-28");
    // The bounds are half open: next is the first day of the following month, so a time late on
    // the 31st still falls inside. The 12:00 of the argument does not reach the bounds.
    const auto bounds = store::monthBounds(makeDate(2011, 12, 31, 12));
    EXPECT_EQ(bounds.first, makeDate(2011, 12, 1));
    EXPECT_EQ(bounds.next, makeDate(2012, 1, 1));
    const auto before = store::previousMonthBounds(makeDate(2011, 1, 1));
    EXPECT_EQ(before.first, makeDate(2010, 12, 1));
    EXPECT_EQ(before.next, makeDate(2011, 1, 1));
}

TEST_F(AppFolder, HeaderGuardOpensAClosedFileAndKeepsARunningOne) {
    const auto file = folder_ / "data.dll";
    qhtest::makeFixtureDatabase(file);
    const auto size = std::filesystem::file_size(file);
    // The guard is the two bytes at offset 1, low byte first: 01 00 lets the engine open the file,
    // 00 00 makes refresh() throw.
    ASSERT_EQ(bytesAt(file, 0, 4), std::string("\x00\x01\x00\x00", 4));

    setBytes(file, 1, std::string("\x00\x00", 2));  // left so by an orderly exit
    store::DataControl control;
    control.setConnectionString(store::connectionString());
    control.setRecordSource("yhb");
    EXPECT_THROW(control.refresh(), jet::Error);

    // Without a path the guard goes to data.dll in the application folder, and the same control
    // can then refresh successfully.
    store::writeHeaderGuard(1);
    EXPECT_EQ(bytesAt(file, 1, 2), std::string("\x01\x00", 2));
    control.refresh();
    EXPECT_EQ(control.recordset().recordCount(), 3u);

    // While the engine holds the file: the guard goes to disk and no engine write undoes it.
    store::writeHeaderGuard(1);
    EXPECT_EQ(bytesAt(file, 1, 2), std::string("\x01\x00", 2));
    // The guard is cleared while the engine has the file open. The update that follows must not
    // write an older copy of the header back over it, which the bytes read afterwards show.
    store::writeHeaderGuard(0);
    control.recordset().moveFirst();
    control.recordset().setText("用户密码", "changed");
    control.recordset().update();
    EXPECT_EQ(bytesAt(file, 1, 2), std::string("\x00\x00", 2));
    // The guard is patched in place and the changed password fits the existing pages, so the file
    // has not grown.
    EXPECT_EQ(std::filesystem::file_size(file), size);
    // A missing file is an error; the guard does not create one.
    EXPECT_THROW(store::writeHeaderGuard((folder_ / "missing.dll").string(), 1), jet::Error);
}

TEST_F(AppFolder, PictureExtractionWritesExactlyTheCountedBytes) {
    const auto file = folder_ / "data.dll";
    qhtest::makeFixtureDatabase(file);
    // A larger file in the way must end up the picture's size.
    { std::ofstream(folder_ / "pf.jpg", std::ios::binary) << std::string(100, 'x'); }
    store::DataControl control;
    control.setConnectionString(store::connectionString());
    control.setRecordSource("select * from 软件皮肤");
    control.refresh();
    auto& records = control.recordset();
    records.moveFirst();
    const std::string path = store::extractPicture(records, "大小", "皮肤", "pf.jpg");
    // The bare name pf.jpg is resolved against the application folder, and the full path is
    // returned.
    EXPECT_EQ(path, (folder_ / "pf.jpg").string());
    EXPECT_EQ(bytesAt(path, 0, 3), std::string("\x01\x02\x03", 3));  // N = 3 of a 4-byte blob
    EXPECT_EQ(std::filesystem::file_size(path), 3u);
    // The second picture has 2 bytes and replaces one of 3, so a leftover third byte would show in
    // the size.
    records.moveNext();
    store::extractPicture(records, "大小", "皮肤", "pf.jpg");
    EXPECT_EQ(std::filesystem::file_size(path), 2u);
    EXPECT_EQ(bytesAt(path, 0, 2), std::string("\x04\x05", 2));
}

}  // namespace
