/*
 * Paints the desktop page's background in twips: a paper gradient, two month cards with the same
 * five rows, a schedule card and a closing line of text. The picture holds only captions, dots and
 * rules; the figures come from labels laid over it, so the coordinates here have to follow those
 * labels. One canvas passes through the helpers, and each paints over what is already there, which
 * is why the gradient comes first.
 */
#include <QLinearGradient>

#include "assets/paint_kit.h"
#include "assets/pictures.h"

namespace assets {

namespace {

using namespace kit;

// The figures' rows: the labels stand at these Tops, 255 high, at Left 2280 (previous
// month) and 6000 (current month).
struct Figure {
    double top;
    // UTF-8 bytes, turned into a QString only when the row is drawn.
    const char* caption;
    QColor color;
};
const Figure kFigures[] = {{1200, "收入", kIncome},
                           {2160, "支出", kExpense},
                           {3120, "预算", kBudget},
                           {4080, "借入", kBorrow},
                           {4920, "借出", kLend}};

void monthCard(TwipsCanvas& canvas, double left, const QString& title, const QString& subtitle) {
    QPainter& p = canvas.painter();
    const QRectF card(left, 300, 3500, 5220);
    canvas.card(card, Qt::white);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kTeal);
    p.drawRoundedRect(QRectF(left + 240, 470, 60, 320), 30, 30);
    p.restore();
    canvas.text(QRectF(left + 400, 420, 2000, 420), title, TwipsCanvas::font(12, true), kInk);
    canvas.text(QRectF(left + 1900, 420, 1400, 420), subtitle, TwipsCanvas::font(8), kInkSoft,
                Qt::AlignRight | Qt::AlignVCenter);
    // Gives the Left of the figure labels on this card: 360 + 1920 = 2280 for the previous month,
    // 4080 + 1920 = 6000 for the current one. The test against 3000 tells the two cards apart.
    const double figureLeft = left + (left < 3000 ? 2280 - 360 : 6000 - 4080);
    for (const Figure& f : kFigures) {
        // Caption beside the figure's label, a coloured dot before it.
        const double mid = f.top + 127;
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(f.color);
        p.drawEllipse(QPointF(left + 330, mid), 75, 75);
        p.restore();
        // The box is 1360 wide and ends 80 twips before the figure's label. Its middle, top +
        // 127.5, lines up with the dot.
        canvas.text(QRectF(left + 480, f.top - 60, figureLeft - left - 560, 375), QString::fromUtf8(f.caption),
                    TwipsCanvas::font(10.5, true), kInkSoft);
        p.save();
        p.setPen(QPen(QColor(f.color.red(), f.color.green(), f.color.blue(), 60), 14));
        // The rule runs 75 twips below the 255-high label, so the figure's text does not touch it.
        p.drawLine(QPointF(figureLeft - 60, f.top + 330), QPointF(card.right() - 200, f.top + 330));
        p.restore();
    }
}

void scheduleCard(TwipsCanvas& canvas) {
    QPainter& p = canvas.painter();
    // Label36 (today's schedule) lies at 8160, 1680, 2775 x 3855.
    const QRectF card(7860, 300, 3380, 5460);
    canvas.card(card, Qt::white);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawRoundedRect(QRectF(8100, 470, 60, 320), 30, 30);
    p.restore();
    canvas.text(QRectF(8260, 420, 2800, 420), QStringLiteral("今日日程"), TwipsCanvas::font(12, true), kInk);
    canvas.text(QRectF(8260, 900, 2800, 420), QStringLiteral("到点提醒，不误每件小事"), TwipsCanvas::font(8),
                kInkSoft);
    p.save();
    p.setPen(QPen(kMintLine, 12, Qt::DashLine));
    p.setBrush(QColor(246, 250, 249));
    // The dashed frame leaves 80 twips around the label on each side: 8160 - 80 = 8080 and 2775 +
    // 160 = 2935.
    p.drawRoundedRect(QRectF(8080, 1600, 2935, 4015), 80, 80);
    p.restore();
}

}  // namespace

QImage desktopPicture(const QSize& pixels) {
    TwipsCanvas canvas(pixels, kDesktopPictureTwips);
    QPainter& p = canvas.painter();
    QLinearGradient paper(0, 0, kDesktopPictureTwips.width(), kDesktopPictureTwips.height());
    paper.setColorAt(0, kPaper);
    paper.setColorAt(1, QColor(228, 240, 235));
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(kDesktopPictureTwips)), paper);
    monthCard(canvas, 360, QStringLiteral("上月概况"), QStringLiteral("上个月的收支与往来"));
    monthCard(canvas, 4080, QStringLiteral("本月概况"), QStringLiteral("本月至今"));
    scheduleCard(canvas);
    canvas.text(QRectF(360, 5700, 7220, 360), QStringLiteral("晴禾理财小助手 · 每一笔收支，都清清楚楚"),
                TwipsCanvas::font(8.5), kInkSoft, Qt::AlignLeft | Qt::AlignVCenter);
    return canvas.finish();
}

}  // namespace assets
