/*
 * Lets the pictures be drawn in twips on an image of any pixel size. A TwipsCanvas owns both the
 * image and the painter on it: the constructor starts painting and sets the scale, callers draw
 * through painter(), text and card, and finish ends painting and hands the image out. drawAppIcon
 * needs no canvas; it takes any painter and works in that painter's units.
 */
#include "assets/paint_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "platform/fonts.h"

namespace assets::kit {

namespace {
// A twip is a twentieth of a point.
constexpr double kTwipsPerPoint = 20.0;
}

TwipsCanvas::TwipsCanvas(const QSize& pixels, const QSize& twips)
    : image_(pixels, QImage::Format_ARGB32_Premultiplied) {
    // The image's memory starts undefined, so the fill also gives a defined colour to places no
    // picture paints.
    image_.fill(kPaper);
    painter_.begin(&image_);
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Width and height scale separately. The main skin at 793 x 551 pixels gives 1/15 both ways; a
    // size of other proportions stretches the drawing, but its marks still meet the controls.
    painter_.scale(double(pixels.width()) / twips.width(), double(pixels.height()) / twips.height());
}

QImage TwipsCanvas::finish() {
    // Painting has to end before the image is copied out. Nothing can be drawn on the canvas
    // afterwards, so this is the last call.
    painter_.end();
    return image_;
}

QFont TwipsCanvas::font(double points, bool bold, bool serif) {
    QFont f(QString::fromLatin1(serif ? platform::kSerifFamily : platform::kSansFamily));
    // The pixel size counts twips here, because the painter's scale applies to text too: 10.5
    // points become 210, which is 14 pixels at 15 twips per pixel. A point size would also depend
    // on the image's dpi.
    f.setPixelSize(int(points * kTwipsPerPoint + 0.5));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Font and pen are put back afterwards, so a caller can set its pen once and write text in
// between.
void TwipsCanvas::text(const QRectF& twips, const QString& text, const QFont& font, const QColor& color, int flags) {
    painter_.save();
    painter_.setFont(font);
    painter_.setPen(color);
    painter_.drawText(twips, flags, text);
    painter_.restore();
}

void TwipsCanvas::card(const QRectF& r, const QColor& fill, double radius) {
    painter_.save();
    painter_.setPen(Qt::NoPen);
    // Three layers build the shadow, from the largest and faintest to the smallest and strongest.
    // Layer 3 reaches 30 twips past the sides and 72 below with alpha 10; layer 1 reaches 10 and
    // 44 with alpha 22. The top edges start below the card's top, so the light seems to come from
    // above.
    for (int i = 3; i >= 1; --i) {
        painter_.setBrush(QColor(20, 60, 60, 10 + 6 * (3 - i)));
        painter_.drawRoundedRect(r.adjusted(-i * 10, -i * 6 + 30, i * 10, i * 14 + 30), radius + i * 10, radius + i * 10);
    }
    painter_.setBrush(fill);
    painter_.setPen(QPen(kMintLine, 12));
    painter_.drawRoundedRect(r, radius, radius);
    painter_.restore();
}

void drawAppIcon(QPainter& p, const QRectF& s) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Only the width sets the unit, for both directions, so the target has to be square; a
    // different height is ignored.
    const double u = s.width() / 100.0;  // the icon is designed on a 100 x 100 grid
    auto at = [&](double x, double y) { return QPointF(s.left() + x * u, s.top() + y * u); };

    QLinearGradient back(at(0, 0), at(100, 100));
    back.setColorAt(0, QColor(44, 160, 140));
    back.setColorAt(1, kTealDark);
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRoundedRect(QRectF(at(2, 2), at(98, 98)), 22 * u, 22 * u);

    // The clear-sky sun, a gold coin.
    QRadialGradient sun(at(66, 34), 22 * u, at(60, 28));
    // The gradient's focus at (60, 28) puts the bright spot up and left of the coin's centre. The
    // gradient runs to radius 22 and the coin ends at 18, so the rim stops just short of full
    // gold.
    sun.setColorAt(0, QColor(255, 226, 140));
    sun.setColorAt(1, kGold);
    p.setBrush(sun);
    p.drawEllipse(at(66, 34), 18 * u, 18 * u);
    p.setPen(QPen(QColor(170, 112, 20, 160), 2.2 * u));
    p.setFont([&] {
        QFont f(QString::fromLatin1(platform::kSansFamily));
        // At 16 pixels the size is int(3.52) = 3. In a very small square it would round down to 0,
        // which setPixelSize does not accept.
        f.setPixelSize(std::max(1, int(22 * u)));
        f.setBold(true);
        return f;
    }());
    p.drawText(QRectF(at(48, 16), at(84, 52)), Qt::AlignCenter, QStringLiteral("¥"));

    // The grain stalk: a stem, two broad leaves and a drooping ear of kernels.
    p.setPen(QPen(Qt::white, 6 * u, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath stem(at(40, 90));
    stem.cubicTo(at(40, 70), at(38, 50), at(28, 30));
    p.drawPath(stem);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Two curves form a leaf: out from base to tip bent by c1, and back bent by c2. The further
    // apart the two control points, the broader the leaf.
    auto leaf = [&](QPointF base, QPointF tip, QPointF c1, QPointF c2) {
        QPainterPath path(base);
        path.quadTo(c1, tip);
        path.quadTo(c2, base);
        p.drawPath(path);
    };
    leaf(at(40, 78), at(70, 62), at(58, 58), at(56, 78));
    leaf(at(39, 66), at(12, 54), at(20, 50), at(28, 70));
    p.setBrush(QColor(255, 236, 178));
    const QPointF kernels[] = {{28, 28}, {22, 33}, {31, 20}, {24, 24}, {27, 13}, {20, 17}, {22, 8}};
    for (const QPointF& k : kernels) {
        p.save();
        // Moving to the kernel's centre before turning tilts the kernel in place; the other order
        // would swing it around the painter's origin. The inner save and restore keep these moves
        // from adding up.
        p.translate(at(k.x(), k.y()));
        p.rotate(-28);
        p.drawEllipse(QPointF(0, 0), 3.6 * u, 5.6 * u);
        p.restore();
    }
    p.restore();
}

}  // namespace assets::kit
