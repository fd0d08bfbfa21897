// The data control and its recordset over a real data.dll: navigation, edits, deletes,
// long binary, find, atomic batches and closing for a restore.
#include <gtest/gtest.h>

#include <functional>

#include "sql/fixture_database.h"
#include "store/atomic_batch.h"
#include "store/connection.h"
#include "store/convert.h"
#include "store/data_control.h"
#include "store/paths.h"
#include "store/schema.h"
#include "support/temp_dir.h"

namespace {

// Every test gets a fresh fixture database in its own temporary folder. open() reuses the one
// control_, so a test works with one result at a time, while column() reads through a control of
// its own and leaves the current record and pending edits of control_ alone.
class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override { qhtest::makeFixtureDatabase(file()); }
    // Open databases are held outside the fixture object, so they are closed here, before folder_
    // is deleted and the next test makes its own file.
    void TearDown() override { store::closeAllDatabases(); }

    std::filesystem::path file() const { return folder_ / "data.dll"; }
    std::string connection() const { return store::connectionStringFor(file().string()); }

    // The connection and source take effect at refresh(), so both are set before it. The source
    // may be a table name or a select, whose ? marks take the parameters in order.
    store::Recordset& open(const std::string& source, std::vector<jet::Value> parameters = {}) {
        control_.setConnectionString(connection());
        control_.setRecordSource(source, std::move(parameters));
        control_.refresh();
        return control_.recordset();
    }

    // One column of a table as read afresh, rows joined with ",".
    std::string column(const std::string& table, const std::string& field) {
        store::DataControl control;
        control.setConnectionString(connection());
        control.setRecordSource("select " + field + " from " + table);
        control.refresh();
        std::string out;
        auto& records = control.recordset();
        // Only field 0 is read, so a field of "*" gives the first column alone.
        for (records.moveFirst(); !records.eof(); records.moveNext()) out += (out.empty() ? "" : ",") + records.text(0);
        return out;
    }

    qhtest::TempDir folder_;
    store::DataControl control_;
};

TEST_F(RecordsetTest, WalksRecordsInStoredOrderByPositionAndName) {
    auto& records = open("zcb");
    EXPECT_TRUE(records.updatable());
    ASSERT_EQ(records.recordCount(), 4u);
    ASSERT_EQ(records.fieldCount(), 8u);
    EXPECT_EQ(records.fieldName(1), "时间");
    // Field indexes count from 0, while record positions count from 1.
    EXPECT_EQ(records.fieldIndex("金额"), 4u);
    records.moveFirst();
    EXPECT_EQ(records.absolutePosition(), 1u);
    EXPECT_EQ(records.text(1), "2011-5-1");
    EXPECT_EQ(records.value("金额"), records.value(4));
    std::vector<std::string> items;
    for (; !records.eof(); records.moveNext()) items.push_back(records.text("项目"));
    EXPECT_EQ(items, (std::vector<std::string>{"餐饮", "交通", "餐饮", "餐饮"}));
    // Past the last record the position reads 0 and no value can be read. Setting a position from
    // 1 to recordCount() brings a record back; 0 and 5 are refused with 4 records.
    EXPECT_EQ(records.absolutePosition(), 0u);
    EXPECT_THROW(records.value(0), jet::Error);
    records.setAbsolutePosition(3);
    EXPECT_EQ(records.text("时间"), "2011-6-10");
    EXPECT_THROW(records.setAbsolutePosition(5), jet::Error);
    EXPECT_THROW(records.setAbsolutePosition(0), jet::Error);
    EXPECT_THROW(records.value("无此字段"), jet::Error);

    // A refresh that fails must not leave the four zcb records showing as if they belonged to the
    // new source.
    control_.setRecordSource("select * from 无此表");
    EXPECT_THROW(control_.refresh(), jet::Error);
    EXPECT_EQ(control_.recordset().recordCount(), 0u);  // nothing left from before
    EXPECT_TRUE(control_.recordset().eof());
}

TEST_F(RecordsetTest, DeleteThenMoveNextVisitsEveryMatchingRecord) {
    auto& records = open("select * from zcb where 时间 <= ?", {store::makeDate(2011, 5, 2)});
    ASSERT_EQ(records.recordCount(), 2u);
    // A deleted record stays current until the next move, so moveNext() lands on the one after it.
    // If deleteCurrent() advanced by itself, this loop would skip every second record.
    for (records.moveFirst(); !records.eof(); records.moveNext()) records.deleteCurrent();
    EXPECT_EQ(records.recordCount(), 0u);
    EXPECT_EQ(column("zcb", "编号"), "3,4");
}

TEST_F(RecordsetTest, SingleDeleteAddressesTheRecordByPosition) {
    auto& records = open("srb");
    records.setAbsolutePosition(2);
    records.deleteCurrent();
    EXPECT_THROW(records.value(0), jet::Error);  // deleted, still current
    // The count drops from 4 to 3 at once, although the deleted record is still current.
    EXPECT_EQ(records.recordCount(), 3u);
    // Positions close up after a delete: 2 now means the record whose 编号 is 3.
    records.setAbsolutePosition(2);
    EXPECT_EQ(records.text(0), "3");
    EXPECT_EQ(records.absolutePosition(), 2u);
    EXPECT_EQ(column("srb", "编号"), "1,3,4");
}

TEST_F(RecordsetTest, AddNewCountsTheNewRecordAndUpdateWritesItLast) {
    auto& records = open("rcb");
    ASSERT_EQ(records.recordCount(), 3u);
    records.addNew();
    EXPECT_EQ(records.recordCount(), 4u);  // the running number rule of the schedule relies on it
    records.setText("设置日期", "2011-12-7 8:30:00");
    records.setValue("日程号", 4);
    records.setText("日程日期", "2011-12-7");
    records.setText("日程内容", "新的");
    // The pending record is already counted, so this stores 4 + 1 = 5, and the column reads
    // 1,2,3,5 below.
    records.setValue("区别", static_cast<int64_t>(records.recordCount() + 1));
    records.update();
    // After update() the new record is the current one, at the last position.
    EXPECT_EQ(records.absolutePosition(), 4u);
    EXPECT_EQ(records.text("日程日期"), "2011-12-7");
    EXPECT_EQ(column("rcb", "日程内容"), "开会,昨天的事,吃药,新的");
    EXPECT_EQ(column("rcb", "区别"), "1,2,3,5");
    // The part after the last comma is the new record's cell. A date with a time of day prints
    // both, while 日程日期, stored at midnight, prints the date alone.
    EXPECT_EQ(column("rcb", "设置日期").substr(column("rcb", "设置日期").rfind(',') + 1), "2011-12-7 8:30:00");
}

TEST_F(RecordsetTest, AnEditIsWrittenByUpdateOrByMovingOn) {
    auto& records = open("select 项目,金额 from zcb");
    records.moveFirst();
    records.setText(1, "99.99");
    records.moveNext();  // writes the edit, as ADO does
    records.setText("项目", "交通费");
    records.update();
    records.setText("项目", "不写");
    EXPECT_EQ(records.fetchValue(0), jet::Value(std::string("不写")));  // the edit, as value() gives it
    // cancelUpdate() goes back to the last written text, 交通费, and not to the 交通 that was first
    // loaded.
    records.cancelUpdate();
    EXPECT_EQ(records.text("项目"), "交通费");
    // 99.99 reached the file although no update() was called on that record.
    EXPECT_EQ(column("zcb", "金额"), "99.99,5,30,9.5");
    EXPECT_EQ(column("zcb", "项目"), "餐饮,交通费,餐饮,餐饮");
    EXPECT_EQ(column("zcb", "付款人"), "张三,张三,李四,张三");  // fields outside the list kept
}

TEST_F(RecordsetTest, RecordsStayAsTheyWereReadWhileOthersWriteAndAfterAnAdd) {
    // This selects records 1, 2 and 4; the writer below then changes record 1 and deletes record 2
    // behind this snapshot.
    auto& records = open("select 编号,项目,金额 from zcb where 付款人 = ?", {"张三"});
    ASSERT_EQ(records.recordCount(), 3u);
    {
        store::DataControl other;
        other.setConnectionString(connection());
        other.setRecordSource("zcb");
        other.refresh();
        auto& writer = other.recordset();
        writer.moveFirst();
        writer.setText("项目", "改过");
        writer.setText("金额", "1");
        writer.update();
        writer.moveNext();
        writer.deleteCurrent();
    }
    // The added record has no 付款人 and so does not meet the where condition, yet it joins this
    // snapshot, because the query is not run again.
    records.addNew();
    records.setText("编号", "5");
    records.setText("项目", "新的");
    records.update();
    // Read once without keeping (as a grid load reads), then kept: the same snapshot both times.
    const std::function<std::string(size_t)> reads[] = {
        [&](size_t field) { return store::valueText(records.fetchValue(field)); },
        [&](size_t field) { return records.text(field); }};
    // The order of the two readers matters: fetchValue() has to run first, before text() has kept
    // any values.
    for (const auto& text : reads) {
        std::vector<std::string> seen;
        for (records.moveFirst(); !records.eof(); records.moveNext()) seen.push_back(text(0) + " " + text(1) + " " + text(2));
        // Record 2 still appears although it is gone from the file, and record 1 keeps its old
        // text. The last entry ends in a blank because its 金额 was never set and reads as empty
        // text.
        EXPECT_EQ(seen, (std::vector<std::string>{"1 餐饮 20.5", "2 交通 5", "4 餐饮 9.5", "5 新的 "}));
    }
    // A fresh read shows both sides' work: record 1 changed, record 2 gone and the new one last.
    EXPECT_EQ(column("zcb", "项目"), "改过,餐饮,餐饮,新的");
}

TEST_F(RecordsetTest, ResultsOfSumsAndGroupsCannotBeChanged) {
    // A summed row has no single stored record behind it, so editing, deleting and adding are all
    // refused.
    auto& records = open("select sum(金额) as 金额 from srb ");
    EXPECT_FALSE(records.updatable());
    records.moveFirst();
    EXPECT_THROW(records.setText(0, "1"), jet::Error);
    EXPECT_THROW(records.deleteCurrent(), jet::Error);
    EXPECT_THROW(records.addNew(), jet::Error);
}

TEST_F(RecordsetTest, LongBinaryByChunks) {
    auto& records = open("皮肤选择");
    records.moveFirst();
    EXPECT_EQ(records.getChunk("皮肤文件", 2), (jet::Bytes{1, 2}));
    // Each getChunk() starts at the first byte again; it does not continue after the previous call
    // as ADO's does. Asking for 100 bytes returns the 4 that are stored.
    EXPECT_EQ(records.getChunk("皮肤文件", 100), (jet::Bytes{1, 2, 3, 0}));
    // 300000 bytes are far more than one database page holds, so the value has to be spread over
    // many pages and joined again on reading.
    const jet::Bytes big(300000, 7);
    records.addNew();
    records.setText("皮肤名", "大图");
    records.setValue("文件大小", static_cast<int64_t>(big.size() + 2));
    records.appendChunk("皮肤文件", big);
    // Chunks appended before update() add up to one value: 300000 + 2 bytes, ending in 9.
    records.appendChunk("皮肤文件", jet::Bytes{8, 9});
    records.update();
    auto& again = open("select * from 皮肤选择");
    again.setAbsolutePosition(2);
    const jet::Bytes head = again.getChunk(2, 4);
    EXPECT_EQ(head, (jet::Bytes{7, 7, 7, 7}));
    const auto& whole = again.value("皮肤文件").as<jet::Bytes>();
    ASSERT_EQ(whole.size(), big.size() + 2);
    EXPECT_EQ(whole.back(), 9);
    // Chunks are for long binary fields; a text field refuses them.
    EXPECT_THROW(again.appendChunk("皮肤名", jet::Bytes{1}), jet::Error);
}

TEST_F(RecordsetTest, FindFirstMovesToTheFirstRecordMeetingTheCriterion) {
    auto& records = open("yhb");
    EXPECT_TRUE(records.findFirst("用户名", store::Compare::Equal, "admin"));
    EXPECT_EQ(records.absolutePosition(), 1u);
    EXPECT_EQ(records.text("用户密码"), "pw1");
    EXPECT_TRUE(records.findFirst("用户名", store::Compare::Equal, "guest"));
    EXPECT_EQ(records.absolutePosition(), 2u);
    // The criterion may be a number with an ordering: 3 or more first matches the third record.
    EXPECT_TRUE(records.findFirst("区别", store::Compare::GreaterOrEqual, 3));
    EXPECT_EQ(records.text("用户密码"), "second");
    // The criterion is compared as a plain value and is not built into SQL text, so its quotes and
    // "or" are just characters that match no name. A failed search leaves the recordset at its
    // end.
    EXPECT_FALSE(records.findFirst("用户名", store::Compare::Equal, "nobody' or '1'='1"));
    EXPECT_TRUE(records.eof());
}

TEST_F(RecordsetTest, EveryRecordTableEmpty) {
    // The engine must let go of the fixture file before it is removed and another is created under
    // the same name; otherwise open() could still be served by the old one.
    store::closeAllDatabases();
    std::filesystem::remove(file());
    jet::Database::create(file().string(), store::schemaTables());
    for (const char* table : {"srb", "zcb", "jrb", "jcb", "zhb", "ysb", "yhb", "rcb", "rjb", "srflb", "zcflb"}) {
        auto& records = open(table);
        EXPECT_EQ(records.recordCount(), 0u) << table;
        // Moving within an empty recordset does not throw, it only stays at the end; reading a
        // value does throw. Callers can therefore run the usual moveFirst() loop without checking
        // the count first.
        records.moveFirst();
        EXPECT_TRUE(records.eof()) << table;
        EXPECT_EQ(records.absolutePosition(), 0u);
        EXPECT_THROW(records.value(0), jet::Error);
        records.moveNext();
        EXPECT_TRUE(records.eof());
    }
    auto& sums = open("select sum(借出金额) as 借出金额,sum(已还金额) as 已还金额,sum(余额) as 余额 from jcb ");
    // A sum without grouping gives one row even over an empty table, and its values are null, not
    // 0, so code showing totals has to handle null.
    ASSERT_EQ(sums.recordCount(), 1u);
    sums.moveFirst();
    EXPECT_TRUE(sums.value(0).isNull());
    EXPECT_TRUE(sums.value("余额").isNull());
}

TEST_F(RecordsetTest, OlderFileWithOtherNamesInUnmarkedPositionsIsReadAndSavedByPosition) {
    store::closeAllDatabases();
    std::filesystem::remove(file());
    using T = jet::ColumnType;
    // The first column is called "No" here, where the other tests use 编号. Code that reaches it by
    // index keeps working; access by that name would not.
    jet::Database::create(file().string(),
                          {{"srb",
                            {{"No", T::Text, 20}, {"时间", T::DateTime}, {"项目", T::Text, 20}, {"收款人", T::Text, 20},
                             {"金额", T::Double}, {"户头", T::Text, 20}, {"说明", T::Memo}, {"区别", T::Integer}}}});
    auto& records = open("srb");
    const std::vector<std::string> cells = {"A1", "2011-5-3", "工资", "张三", "12.5", "工行", "备注", "1"};
    records.addNew();
    for (size_t k = 0; k < cells.size(); ++k) records.setText(k, cells[k]);
    records.update();
    auto& back = open("srb");
    back.moveFirst();
    for (size_t k = 0; k < cells.size(); ++k) EXPECT_EQ(back.text(k), cells[k]) << k;
    // column() places its field text straight into a select, so an expression works as well as a
    // name. 金额 still has its usual name, so SQL can sum it.
    EXPECT_EQ(column("srb", "sum(金额) as s"), "12.5");
}

TEST_F(RecordsetTest, CellThatDoesNotConvertRollsTheWholeSaveBack) {
    // This covers the first column only; the mdb-export text taken next covers the whole table as
    // an outside program reads it.
    const std::string before = column("zcb", "*");
    const std::string exported =
        qhtest::runCommand("mdb-export " + qhtest::shellQuote(file().string()) + " zcb");
    {
        store::AtomicBatch batch(connection());
        auto& records = open("zcb");
        // All records are already deleted inside the batch when the bad cell turns up, so there is
        // real work to roll back.
        for (records.moveFirst(); !records.eof(); records.moveNext()) records.deleteCurrent();
        records.addNew();
        records.setText(0, "1");
        records.setText(1, "2011-5-1");
        try {
            records.setText(4, "十二元");
            FAIL() << "the text converted";
        } catch (const jet::Error& e) {
            EXPECT_EQ(e.kind(), jet::Error::Kind::Conversion);
            // The message has to name the text, the field and the table, so that a user can find
            // the cell among many.
            EXPECT_NE(std::string(e.what()).find("十二元"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find("金额"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find("zcb"), std::string::npos);
        }
        EXPECT_THROW(records.update(), jet::Error);  // the batch refuses further writes
        // One failed conversion spoils the whole batch: commit() throws too, so a caller that
        // swallowed the first error still cannot store half a save.
        EXPECT_THROW(batch.commit(), jet::Error);
    }
    // Leaving the block destroyed the uncommitted batch, which put the deleted records back.
    EXPECT_EQ(column("zcb", "*"), before);
    // The file is closed first, so that the outside program reads it with nothing held back by the
    // engine.
    store::closeAllDatabases();
    EXPECT_EQ(qhtest::runCommand("mdb-export " + qhtest::shellQuote(file().string()) + " zcb"), exported);
}

TEST_F(RecordsetTest, BatchCommitsAsOneAndGivesUpWithoutCommit) {
    {
        store::AtomicBatch batch(connection());
        auto& records = open("zcb");
        // Replacing all rows is the usual shape of a save: delete everything, add the new rows,
        // then commit both steps as one.
        for (records.moveFirst(); !records.eof(); records.moveNext()) records.deleteCurrent();
        for (int i = 1; i <= 2; ++i) {
            records.addNew();
            records.setText(0, std::to_string(i));
            records.setText(4, "1.5");
            records.setValue(7, i);
            records.update();
        }
        {
            store::AtomicBatch inner(connection());  // joins the outer batch
            inner.commit();
        }
        // The inner commit does not end the outer batch; this one does, and the two new rows
        // replace the old four.
        batch.commit();
    }
    EXPECT_EQ(column("zcb", "编号"), "1,2");
    {
        store::AtomicBatch batch(connection());
        auto& records = open("zcb");
        records.moveFirst();
        // No commit follows, so the end of the block undoes this delete and both rows remain.
        records.deleteCurrent();
    }
    EXPECT_EQ(column("zcb", "编号"), "1,2");
}

TEST_F(RecordsetTest, ClosingEverythingLetsARestoreReplaceTheFile) {
    auto& records = open("yhb");
    records.moveFirst();
    // A restore overwrites data.dll, so every open database must be closed before the copy.
    store::closeAllDatabases();
    EXPECT_EQ(records.text(0), "admin");  // the snapshot stays readable
    // Only reading survives the close; an edit or a delete needs the open database and throws.
    EXPECT_THROW(records.setText(1, "x"), jet::Error);
    EXPECT_THROW(records.deleteCurrent(), jet::Error);

    const auto other = folder_ / "other.dll";
    jet::Database::create(other.string(), store::schemaTables());
    std::filesystem::copy_file(other, file(), std::filesystem::copy_options::overwrite_existing);
    // The replacing file has no users. A count of 0 shows that the new file is read, with nothing
    // remembered from the old one.
    EXPECT_EQ(open("yhb").recordCount(), 0u);
}

}  // namespace
