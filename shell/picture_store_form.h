#pragma once
// The picture maintenance forms Form8 (skins to choose from, 软件皮肤), Form10 (the desktop
// picture, 主界面) and Form11 (the login picture, 登陆皮肤): one design with a path box, a
// file button, a name box and a store button; each store adds one picture blob row.
#include <QRect>
#include <QWidget>

#include "store/data_control.h"

class QLineEdit;

namespace shell {

struct PictureStoreDesign {
    const char* form;     // objectName
    const char* caption;
    bool sizable;
    int clientWidth, clientHeight;  // twips
    const char* table;
    const char* blobField;
    struct Control {
        const char* caption;
        int left, top, width, height;
    };
    Control label1, text1, command1, label2, text2, command2;
};

extern const PictureStoreDesign kForm8Design;
extern const PictureStoreDesign kForm10Design;
extern const PictureStoreDesign kForm11Design;

class PictureStoreForm : public QWidget {
    Q_OBJECT
public:
    explicit PictureStoreForm(const PictureStoreDesign& design, QWidget* parent = nullptr);

    void Command1_Click();  // choose a picture file
    void Command2_Click();  // store it

private:
    void choosePicture();

    const PictureStoreDesign& design_;
    QLineEdit* text1_;
    QLineEdit* text2_;
    store::DataControl adodc1_;  // pointed at the database by the store button alone
};

// Messages of a store that has no picture to store; nothing is stored.
inline constexpr const char* kNoPicturePathMessage = "请先选择要储存的图片文件！";
inline constexpr const char* kUnreadablePictureMessage = "无法读取图片文件，没有储存：";

}  // namespace shell
