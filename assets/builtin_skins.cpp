#include "assets/builtin_skins.h"

#include <QBuffer>
#include <QColor>
#include <QGuiApplication>
#include <memory>
#include <utility>

#include "assets/pictures.h"

namespace assets {

namespace {

struct Colouring {
    const char* name;
    int hueTurn;  // degrees added to the main skin's teal and jade hues
};

constexpr Colouring kColourings[] = {
    {"晴禾青", 0},
    {"远山蓝", 32},
    {"暮山紫", 88},
    {"琥珀秋", -150},
};

// The main skin at the size it is shown, as JPEG, drawn at 96 dpi whatever the screen.
constexpr double kTwipsPerPixel = 15;

// The hues of the teal-and-jade scheme.
constexpr std::pair<int, int> kSchemeHues{120, 210};

QImage turnHues(QImage image, int degrees) {
    if (degrees == 0) return image;
    image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QColor c = QColor::fromRgb(line[x]).toHsv();
            // Greys have no hue; the accents (gold, the close mark, the pages' dots) keep theirs.
            if (c.hsvHue() < kSchemeHues.first || c.hsvHue() > kSchemeHues.second) continue;
            c.setHsv((c.hsvHue() + degrees + 360) % 360, c.hsvSaturation(), c.value());
            line[x] = c.rgb();
        }
    }
    return image;
}

std::vector<uint8_t> jpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 92);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

std::vector<BuiltinSkin> builtinSkins() {
    std::unique_ptr<QGuiApplication> application;
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "builtin-skins";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    const QSize pixels(int(kMainSkinTwips.width() / kTwipsPerPixel + 0.5), int(kMainSkinTwips.height() / kTwipsPerPixel + 0.5));
    const QImage skin = mainSkin(pixels);
    std::vector<BuiltinSkin> skins;
    for (const auto& colouring : kColourings) skins.push_back({colouring.name, jpeg(turnHues(skin, colouring.hueTurn))});
    return skins;
}

}  // namespace assets
