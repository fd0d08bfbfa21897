// Qt's own dialogs and buttons speak Simplified Chinese once the program installs Qt's
// translations: the standard file dialog of backup and restore, and button boxes.
#include <QAbstractFileIconProvider>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/qt_translations.h"

TEST(QtTranslations, TheFileDialogAndStandardButtonsSpeakChinese) {
    ASSERT_TRUE(platform::installQtChineseTranslations());
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), "打开");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "取消");

    // The widget-based dialog, as platform::ShowOpen shows it where no desktop supplies one.
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.findChild<QLabel*>("lookInLabel")->text(), "查找范围：");
    EXPECT_EQ(dialog.findChild<QLabel*>("fileNameLabel")->text(), "文件名称(&N)：");
    EXPECT_EQ(dialog.findChild<QLabel*>("fileTypeLabel")->text(), "文件类型：");
    auto* box = dialog.findChild<QDialogButtonBox*>("buttonBox");
    EXPECT_EQ(box->button(QDialogButtonBox::Open)->text(), "打开(&O)");
    EXPECT_EQ(box->button(QDialogButtonBox::Cancel)->text(), "取消");
    // The kind of a folder in the file list, which Qt's own catalogue leaves in English.
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())), "文件夹");
}
