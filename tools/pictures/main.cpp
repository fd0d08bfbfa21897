// pictures: opens one of the picture maintenance forms over the data.dll of an application
// folder, so that a maintainer can store skins, the desktop picture or the login picture.
//   pictures skin|desktop|login [application folder]   (default: the current folder)
// Run it while the program itself is not running on that folder.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstring>

#include "platform/fonts.h"
#include "shell/picture_store_form.h"
#include "store/header_guard.h"
#include "store/paths.h"

namespace {

const shell::PictureStoreDesign* designFor(const char* kind) {
    if (std::strcmp(kind, "skin") == 0) return &shell::kForm8Design;
    if (std::strcmp(kind, "desktop") == 0) return &shell::kForm10Design;
    if (std::strcmp(kind, "login") == 0) return &shell::kForm11Design;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const shell::PictureStoreDesign* design = argc >= 2 ? designFor(argv[1]) : nullptr;
    if (!design || argc > 3) {
        std::fprintf(stderr,
                     "usage: pictures skin|desktop|login [application folder]\n"
                     "  skin     Form8:  skins offered on the settings page (软件皮肤)\n"
                     "  desktop  Form10: the desktop page's picture (主界面)\n"
                     "  login    Form11: the login window's picture (登陆皮肤)\n");
        return 2;
    }
    QApplication application(argc, argv);
    platform::installChineseFonts();
    const QString folder = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QDir::currentPath();
    store::setApplicationFolder(QDir(folder).absolutePath().toStdString());
    if (!QFile::exists(QString::fromStdString(store::databasePath()))) {
        std::fprintf(stderr, "pictures: no data.dll in %s\n", qPrintable(folder));
        return 1;
    }
    // As the login window does before its first query: the file opens after an orderly exit too.
    store::writeHeaderGuard(1);
    shell::PictureStoreForm form(*design);
    form.show();
    return application.exec();
}
