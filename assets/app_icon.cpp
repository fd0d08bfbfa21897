/*
 * Paints the icon afresh at seven sizes from 16 to 256 pixels, so a small icon is drawn for its
 * size and not shrunk from a large one.
 */
#include "assets/paint_kit.h"
#include "assets/pictures.h"

namespace assets {

QImage appIconImage(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the icon leaves its rounded corners uncovered.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    kit::drawAppIcon(painter, QRectF(0, 0, pixels, pixels));
    return image;
}

QIcon appIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(appIconImage(size)));
    return icon;
}

}  // namespace assets
