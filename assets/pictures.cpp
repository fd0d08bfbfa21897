/*
 * Answers each picture function with a flat grey image of the size asked for. The names are the
 * same as in the files that paint the pictures, so a program can link only one of the two sets.
 */
#include "assets/pictures.h"

namespace assets {

namespace {
QImage blank(const QSize& pixels) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(224, 224, 224));
    return image;
}
}  // namespace

QImage mainSkin(const QSize& pixels) { return blank(pixels); }
QImage loginPicture(const QSize& pixels) { return blank(pixels); }
QImage desktopPicture(const QSize& pixels) { return blank(pixels); }
QImage appIconImage(int pixels) { return blank({pixels, pixels}); }
QIcon appIcon() { return QIcon(QPixmap::fromImage(appIconImage(64))); }

}  // namespace assets
