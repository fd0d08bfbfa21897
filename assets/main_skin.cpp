/*
 * Paints the main window's skin as horizontal bands, one function to a band, all on one canvas in
 * twips. Buttons and labels are separate controls laid over the picture, so the marks repeat the
 * controls' positions and must move with them. The hot-spot marks lie on the title strip and are
 * partly transparent, so they have to be drawn after it. Painter state carries over from one
 * function to the next, and each sets the pen and brush it needs.
 */
#include <QLinearGradient>
#include <QPainterPath>

#include "assets/paint_kit.h"
#include "assets/pictures.h"
#include "platform/msgbox.h"

namespace assets {

namespace {

using namespace kit;

// These edges cut the 8265-high picture into title (0 to 900), navigation (to 1560), page area (to
// 7860) and status strip. Neighbouring bands use the same constant, so moving an edge leaves no
// gap between them; the marks inside a band have fixed positions and do not follow.
constexpr double kTitleBottom = 900;
constexpr double kNavBottom = 1560;
constexpr double kStatusTop = 7860;

void titleStrip(TwipsCanvas& canvas) {
    QPainter& p = canvas.painter();
    const double w = kMainSkinTwips.width();
    QLinearGradient band(0, 0, w, 0);
    band.setColorAt(0, kTealDark);
    band.setColorAt(0.55, kTeal);
    band.setColorAt(1, kJade);
    p.fillRect(QRectF(0, 0, w, kTitleBottom), band);
    // Soft hills of light across the strip.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        // Each hill starts 1500 twips further right than the one before, ends lower at the right
        // edge (420, 560, 700) and is a little more opaque (14, 20, 26). Where hills overlap,
        // their light adds up.
        QPainterPath hill(QPointF(3600 + i * 1500, kTitleBottom));
        hill.cubicTo(5200 + i * 1500, 180 + i * 120, 8200 + i * 900, 260 + i * 80, w, 420 + i * 140);
        hill.lineTo(w, kTitleBottom);
        hill.closeSubpath();
        p.setBrush(QColor(255, 255, 255, 14 + i * 6));
        p.drawPath(hill);
    }
    // Drawn after the hills, since they reach down to the strip's bottom edge and would lighten
    // this shadow line.
    p.fillRect(QRectF(0, kTitleBottom - 30, w, 30), QColor(0, 0, 0, 40));

    drawAppIcon(p, QRectF(240, 120, 480, 480));  // under Image1
    // The title where Label26 stands, top-left aligned like the label's own text.
    canvas.text(QRectF(960, 240, 2175, 375), platform::appTitle(), TwipsCanvas::font(14.25, true, true),
                Qt::white, Qt::AlignLeft | Qt::AlignTop);
    canvas.text(QRectF(960, 600, 3600, 240), QStringLiteral("记账 · 预算 · 储蓄 · 日程，一目了然"),
                TwipsCanvas::font(7.5), QColor(255, 255, 255, 190), Qt::AlignLeft | Qt::AlignTop);
}

// A hot-spot mark covering exactly the control laid over it.
void chip(TwipsCanvas& canvas, const QRectF& r, const QColor& fill) {
    QPainter& p = canvas.painter();
    p.save();
    p.setPen(QPen(QColor(255, 255, 255, 120), 12));
    p.setBrush(fill);
    // The inset of 6 is half the pen's width, so the outer edge of the stroke falls on the
    // control's own edge.
    p.drawRoundedRect(r.adjusted(6, 6, -6, -6), 70, 70);
    p.restore();
}

// Each rectangle is the position of the control named beside it, and the caption or sign is placed
// from that same rectangle. Moving a mark therefore means changing one rectangle.
void hotSpots(TwipsCanvas& canvas) {
    QPainter& p = canvas.painter();
    const QColor glass(255, 255, 255, 46);
    const QFont small = TwipsCanvas::font(7.5, true);

    const QRectF tools(8790, 240, 615, 255);  // Image5
    chip(canvas, tools, glass);
    canvas.text(tools, QStringLiteral("工具"), small, Qt::white, Qt::AlignCenter);

    const QRectF web(9600, 240, 615, 315);  // Image7
    chip(canvas, web, glass);
    canvas.text(web, QStringLiteral("官网"), small, Qt::white, Qt::AlignCenter);

    const QRectF minimise(10320, 240, 735, 255);  // Image4
    chip(canvas, minimise, glass);
    p.save();
    p.setPen(QPen(Qt::white, 30, Qt::SolidLine, Qt::RoundCap));
    const QPointF mc = minimise.center();
    // The dash sits 20 twips below the middle, where a minimise sign is expected.
    p.drawLine(QPointF(mc.x() - 110, mc.y() + 20), QPointF(mc.x() + 110, mc.y() + 20));
    p.restore();

    const QRectF close(11160, 240, 615, 255);  // Image3
    // Close gets a nearly opaque red in place of the glass fill, to stand apart from the other
    // marks.
    chip(canvas, close, QColor(224, 92, 76, 220));
    p.save();
    p.setPen(QPen(Qt::white, 28, Qt::SolidLine, Qt::RoundCap));
    const QPointF cc = close.center();
    p.drawLine(cc + QPointF(-70, -70), cc + QPointF(70, 70));
    p.drawLine(cc + QPointF(-70, 70), cc + QPointF(70, -70));
    p.restore();
}

// The bar behind the navigation labels (they lie over it at Top 1080, Height 375).
void navigationBar(TwipsCanvas& canvas) {
    QPainter& p = canvas.painter();
    const double w = kMainSkinTwips.width();
    QLinearGradient bar(0, kTitleBottom, 0, kNavBottom);
    bar.setColorAt(0, QColor(250, 253, 252));
    bar.setColorAt(1, kMint);
    p.fillRect(QRectF(0, kTitleBottom, w, kNavBottom - kTitleBottom), bar);
    // Lies over the last 15 twips of the bar, so it has to follow the bar's fill.
    p.fillRect(QRectF(0, kNavBottom - 15, w, 15), kMintLine);

    struct Slot {
        double left, width;
        QColor mark;
    };
    // Left and width are those of the navigation labels, in twips. The last slot ends at 10920 +
    // 975 = 11895, exactly the picture's width, so a further slot would need the others moved.
    const Slot navSlots[] = {{0, 975, kTeal},       {1080, 975, kIncome},  {2160, 975, kExpense}, {3240, 975, kBorrow},
                          {4320, 975, kJade},    {5400, 975, kBudget},  {6480, 975, kGold},    {7680, 855, kInkSoft},
                          {8640, 975, kLend},    {9720, 1095, kBudget}, {10920, 975, kTeal}};
    for (const Slot& s : navSlots) {
        // The pill is 40 twips narrower than its slot at each end, which leaves a gap between
        // neighbours. The slot at 1080 gives a pill from 1120 to 2015, with its dot at 1865.
        const QRectF pill(s.left + 40, 1010, s.width - 80, 420);
        p.setPen(QPen(kMintLine, 12));
        p.setBrush(QColor(255, 255, 255, 210));
        p.drawRoundedRect(pill, 200, 200);
        p.setPen(Qt::NoPen);
        p.setBrush(s.mark);
        p.drawEllipse(QPointF(pill.right() - 150, pill.center().y()), 50, 50);
    }
}

void body(TwipsCanvas& canvas) {
    QPainter& p = canvas.painter();
    const double w = kMainSkinTwips.width();
    QLinearGradient paper(0, kNavBottom, 0, kStatusTop);
    paper.setColorAt(0, kPaper);
    paper.setColorAt(1, QColor(234, 242, 239));
    // Covers only the page area; the bands above and below paint their own backgrounds.
    p.fillRect(QRectF(0, kNavBottom, w, kStatusTop - kNavBottom), paper);
}

// The status strip; Picture3 lies at Left 120, Top 7920, Width 11655, Height 255.
void statusStrip(TwipsCanvas& canvas) {
    QPainter& p = canvas.painter();
    const double w = kMainSkinTwips.width(), h = kMainSkinTwips.height();
    QLinearGradient strip(0, kStatusTop, 0, h);
    strip.setColorAt(0, kMint);
    strip.setColorAt(1, QColor(208, 230, 222));
    p.fillRect(QRectF(0, kStatusTop, w, h - kStatusTop), strip);
    p.fillRect(QRectF(0, kStatusTop, w, 15), kMintLine);
    p.setPen(QPen(QColor(255, 255, 255, 160), 12));
    p.setBrush(QColor(255, 255, 255, 90));
    // Same rectangle as Picture3. The fill is mostly transparent, so the strip's gradient shows
    // through.
    p.drawRoundedRect(QRectF(120, 7920, 11655, 255), 90, 90);
}

}  // namespace

// builtinSkins recolours this picture by turning hues from 120 to 210 degrees. A colour chosen
// here within that range changes with the skin, as kIncome does at about 156; one outside it, such
// as kGold, stays the same in every skin.
QImage mainSkin(const QSize& pixels) {
    TwipsCanvas canvas(pixels, kMainSkinTwips);
    body(canvas);
    titleStrip(canvas);
    hotSpots(canvas);
    navigationBar(canvas);
    statusStrip(canvas);
    return canvas.finish();
}

}  // namespace assets
