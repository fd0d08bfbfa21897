// The picture maintenance forms Form8, Form10 and Form11: each store adds one picture blob
// row of the file's bytes and one zero byte; no row without a picture.
#include <QLineEdit>
#include <QPushButton>

#include "platform/twips.h"
#include "settings_fixture.h"
#include "shell/picture_store_form.h"
#include "store/data_control.h"
#include "store/paths.h"

namespace qhtest {
namespace {

using platform::MsgResult;

// The size is the file's length without the added zero byte, so the blob is always expected to be
// one byte longer than size says.
struct StoredPicture {
    std::string name;
    int64_t size;
    jet::Bytes blob;
};

class PictureFormTest : public SettingsTest {
protected:
    // Reads the table through a data control of its own, so the rows come from the database and
    // not from the form's state.
    std::vector<StoredPicture> stored(const shell::PictureStoreDesign& design) {
        store::DataControl data;
        data.setConnectionString(store::connectionString());
        data.setRecordSource(design.table);
        data.refresh();
        auto& r = data.recordset();
        std::vector<StoredPicture> out;
        // An empty table has no first row to move to.
        if (r.recordCount() == 0) return out;
        // Rows come out in recordset order. The chunk limit of 1 << 30 bytes is far above the size
        // of the test pictures, so one call returns the whole blob.
        for (r.moveFirst(); !r.eof(); r.moveNext())
            out.push_back({r.text("名称"), std::stoll(r.text("大小")), r.getChunk(design.blobField, 1 << 30)});
        return out;
    }
    QLineEdit* box(shell::PictureStoreForm& form, const char* name) { return control<QLineEdit>(&form, name); }
};

// The three forms share one class and differ only in their design, so the tests run the same steps
// over each.
const shell::PictureStoreDesign* const kDesigns[] = {&shell::kForm8Design, &shell::kForm10Design, &shell::kForm11Design};

TEST_F(PictureFormTest, StoringAddsTheFileLengthAndItsBytesWithOneZeroByteMore) {
    const QByteArray picture = pictureBytes(Qt::darkGreen, 24);
    writeFile(folder.file("pic.png"), picture);
    for (const auto* design : kDesigns) {
        SCOPED_TRACE(design->form);
        shell::PictureStoreForm form(*design);
        EXPECT_EQ(form.objectName(), design->form);
        // Sets the path that the file dialog will return when Command1_Click opens it.
        files.choose(QString::fromStdString(folder.file("pic.png")));
        form.Command1_Click();
        EXPECT_EQ(box(form, "Text1")->text(), QString::fromStdString(folder.file("pic.png")));
        // The file is still found with blanks around its path, so the path is trimmed before use.
        // The name is not: two blanks arrive in the table as two blanks.
        box(form, "Text1")->setText("  " + box(form, "Text1")->text() + " ");
        box(form, "Text2")->setText("  ");  // blanks pass the test and are stored as typed
        boxes.clear();
        // Answering No keeps the file dialog shut, so Text1 still holds the same path for the
        // second store.
        boxes.answer(MsgResult::No);
        form.Command2_Click();
        boxes.answer(MsgResult::No);
        form.Command2_Click();  // the same file twice under one name: two rows
        EXPECT_EQ(boxTexts(), (QStringList{"添加成功！是否继续添加？", "添加成功！是否继续添加？"}));
        EXPECT_EQ(boxes.last().title, "添加提示");
        EXPECT_EQ(boxes.last().style, 36);
        const auto rows = stored(*design);
        ASSERT_EQ(rows.size(), 2u);
        for (const auto& row : rows) {
            EXPECT_EQ(row.name, "  ");
            EXPECT_EQ(row.size, picture.size());
            // For a file of N bytes the size column says N and the blob holds N + 1, the last one
            // being zero. The comparison below therefore takes only the first N.
            ASSERT_EQ(row.blob.size(), size_t(picture.size()) + 1);
            EXPECT_EQ(row.blob.back(), 0);
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(row.blob.data()), picture.size()), picture);
        }
    }
}

TEST_F(PictureFormTest, YesOpensTheDialogAgainAndTheNameStays) {
    writeFile(folder.file("a.png"), pictureBytes(Qt::red));
    shell::PictureStoreForm form(shell::kForm8Design);
    box(form, "Text1")->setText(QString::fromStdString(folder.file("a.png")));
    box(form, "Text2")->setText("红");
    // This file does not exist, which does no harm: the path is only put into Text1 and not read
    // until the next store.
    files.choose("/somewhere/next.png");
    // No answer is queued here, and the form goes on as it does after Yes.
    form.Command2_Click();
    EXPECT_EQ(box(form, "Text1")->text(), "/somewhere/next.png");
    EXPECT_EQ(box(form, "Text2")->text(), "红");
    EXPECT_EQ(files.filters(), std::vector<QString>{QString()}) << "no filter";
}

TEST_F(PictureFormTest, NothingIsStoredWithoutANameOrAReadablePicture) {
    writeFile(folder.file("a.png"), pictureBytes(Qt::red));
    struct Case {
        QString path, name, message;
    };
    // Each case breaks one condition only. The first has a readable file but no name, and the
    // others have a name but an empty, blank or missing path. Blank counts as empty for the path,
    // and the message for a missing file ends with that path.
    const Case cases[] = {
        {QString::fromStdString(folder.file("a.png")), "", "Box of filename can not be empty!"},
        {"", "红", QString::fromUtf8(shell::kNoPicturePathMessage)},
        {"   ", "红", QString::fromUtf8(shell::kNoPicturePathMessage)},
        {QString::fromStdString(folder.file("gone.png")), "红",
         QString::fromUtf8(shell::kUnreadablePictureMessage) + QString::fromStdString(folder.file("gone.png"))},
    };
    for (const auto* design : kDesigns)
        for (const auto& c : cases) {
            SCOPED_TRACE((design->form + (" " + c.message)).toStdString());
            shell::PictureStoreForm form(*design);
            box(form, "Text1")->setText(c.path);
            box(form, "Text2")->setText(c.name);
            // The box list is emptied for each case, so the comparison below also proves that a
            // refused store shows exactly one message.
            boxes.clear();
            form.Command2_Click();
            EXPECT_EQ(boxTexts(), QStringList{c.message});
            EXPECT_EQ(boxes.last().title, "information");
            EXPECT_EQ(boxes.last().style, 64);
            EXPECT_TRUE(stored(*design).empty());
        }
}

TEST_F(PictureFormTest, TheThreeFormsFollowTheirDesigns) {
    shell::PictureStoreForm form8(shell::kForm8Design), form11(shell::kForm11Design);
    EXPECT_EQ(form8.windowTitle(), "注入数据库皮肤");
    EXPECT_EQ(control<QPushButton>(&form8, "Command2")->text(), "储存");
    // At 15 twips to the pixel these are whole pixels, 104, 96, 225 and 25, so no rounding enters
    // the comparison.
    EXPECT_EQ(platform::twipsGeometry(box(form8, "Text1")), (platform::TwipsRect{1560, 1440, 3375, 375}));
    // Form11 shows the bare control names as its texts, and the test holds it to that.
    EXPECT_EQ(box(form11, "Text1")->text(), "Text1");
    EXPECT_EQ(control<QPushButton>(&form11, "Command1")->text(), "Command1");
}

}  // namespace
}  // namespace qhtest
