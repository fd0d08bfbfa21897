/*
 * Paints the login window's background: a paper gradient, a curved header with icon, title and
 * window marks, the framed fields, a button face and last a thin border. The positions are fixed
 * twips that match the controls laid on top, so a control that moves needs its mark moved here as
 * well. The steps share one painter, and some leave their pen and brush set, so each step sets its
 * own before it draws.
 */
#include <QLinearGradient>
#include <QPainterPath>

#include "assets/paint_kit.h"
#include "assets/pictures.h"
#include "platform/msgbox.h"

namespace assets {

namespace {

using namespace kit;

constexpr double kHeaderBottom = 1260;

void header(TwipsCanvas& canvas) {
    QPainter& p = canvas.painter();
    const double w = kLoginPictureTwips.width();
    QLinearGradient band(0, 0, w, kHeaderBottom);
    band.setColorAt(0, kTealDark);
    band.setColorAt(0.6, kTeal);
    band.setColorAt(1, kJade);
    QPainterPath shape(QPointF(0, 0));
    shape.lineTo(w, 0);
    shape.lineTo(w, kHeaderBottom - 160);
    // The lower edge runs from y 1100 at the right to 1260 at the left. One control point lies at
    // 1320 and the other at 1080, which bends the edge into a shallow wave.
    shape.cubicTo(w * 0.7, kHeaderBottom + 60, w * 0.35, kHeaderBottom - 180, 0, kHeaderBottom);
    shape.closeSubpath();
    p.fillPath(shape, band);

    drawAppIcon(p, QRectF(300, 300, 600, 600));
    canvas.text(QRectF(1080, 320, 3200, 400), platform::appTitle(), TwipsCanvas::font(15, true, true), Qt::white,
                Qt::AlignLeft | Qt::AlignTop);
    canvas.text(QRectF(1090, 760, 3200, 260), QStringLiteral("个人理财 · 记账 · 日程"), TwipsCanvas::font(8),
                QColor(255, 255, 255, 200), Qt::AlignLeft | Qt::AlignTop);

    // Minimise (Image1: 4320, 0, 375 x 375) and close (Image2: 4680, 0, 495 x 375).
    p.save();
    p.setPen(QPen(Qt::white, 30, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4410, 200), QPointF(4605, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(224, 92, 76, 220));
    // The red pad stays within the close control and ends at 5055, short of the picture's right
    // edge at 5100. The cross is centred on it: 4725 + 330 / 2 = 4890.
    p.drawRoundedRect(QRectF(4725, 60, 330, 255), 70, 70);
    p.setPen(QPen(Qt::white, 28, Qt::SolidLine, Qt::RoundCap));
    const QPointF c(4890, 187);
    p.drawLine(c + QPointF(-65, -65), c + QPointF(65, 65));
    p.drawLine(c + QPointF(-65, 65), c + QPointF(65, -65));
    p.restore();
}

// Captions left of the name box (Combo1: 1320, 1560, 3255 x 300) and the password box
// (Text2: 1320, 2160, 3255 x 375), and a field frame behind each box.
void fields(TwipsCanvas& canvas) {
    QPainter& p = canvas.painter();
    const QFont caption = TwipsCanvas::font(10.5, true);
    // Each caption has the top and height of its box, so vertical centring puts both on one line.
    // Its right edge, 1260, stays 30 twips clear of the frame.
    canvas.text(QRectF(240, 1560, 1020, 300), QStringLiteral("用户名"), caption, kInk, Qt::AlignRight | Qt::AlignVCenter);
    canvas.text(QRectF(240, 2160, 1020, 375), QStringLiteral("密　码"), caption, kInk, Qt::AlignRight | Qt::AlignVCenter);
    p.setPen(QPen(kMintLine, 15));
    p.setBrush(Qt::white);
    // Both frames reach 30 twips past their box on every side, so the outline stays visible around
    // the control: 1320 - 30 = 1290 and 3255 + 60 = 3315.
    p.drawRoundedRect(QRectF(1290, 1530, 3315, 360), 45, 45);
    p.drawRoundedRect(QRectF(1290, 2130, 3315, 435), 45, 45);
}

// A button face behind the login label (Label1 at 3600, 3420, 1335 x 375).
void loginButton(TwipsCanvas& canvas) {
    QPainter& p = canvas.painter();
    p.setPen(QPen(kTeal, 18));
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(QRectF(3690, 3400, 900, 400), 200, 200);
}

}  // namespace

QImage loginPicture(const QSize& pixels) {
    TwipsCanvas canvas(pixels, kLoginPictureTwips);
    QPainter& p = canvas.painter();
    QLinearGradient paper(0, 0, 0, kLoginPictureTwips.height());
    paper.setColorAt(0, kPaper);
    paper.setColorAt(1, kMint);
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(kLoginPictureTwips)), paper);
    header(canvas);
    fields(canvas);
    loginButton(canvas);
    p.setPen(QPen(kMintLine, 15));
    // Needed because loginButton leaves a white brush set, with which drawRect would fill the
    // whole picture and hide everything drawn so far.
    p.setBrush(Qt::NoBrush);
    // Insetting by about half the 15-twip pen keeps the stroke inside the picture; with the
    // outline on the edge itself, half of it would be cut off.
    p.drawRect(QRectF(QPointF(7, 7), QSizeF(kLoginPictureTwips) - QSizeF(15, 15)));
    return canvas.finish();
}

}  // namespace assets
