#pragma once
// Shared drawing for the built-in pictures: the colour scheme and a painter that works in
// twips on an image of any pixel size.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>

namespace assets::kit {

// A calm teal-and-jade scheme with a warm gold accent.
inline const QColor kTealDark{18, 84, 92};
inline const QColor kTeal{28, 118, 122};
inline const QColor kJade{56, 158, 130};
inline const QColor kMint{226, 241, 236};
inline const QColor kMintLine{176, 212, 200};
inline const QColor kPaper{246, 249, 248};
inline const QColor kInk{38, 52, 58};
inline const QColor kInkSoft{96, 114, 120};
inline const QColor kGold{232, 178, 72};
inline const QColor kIncome{46, 150, 108};
inline const QColor kExpense{214, 96, 77};
inline const QColor kBudget{62, 120, 190};
inline const QColor kBorrow{150, 104, 190};
inline const QColor kLend{222, 150, 48};

// An image of `pixels` whose painter draws in twips of a picture `twips` large.
class TwipsCanvas {
public:
    TwipsCanvas(const QSize& pixels, const QSize& twips);
    QPainter& painter() { return painter_; }
    QImage finish();

    // A sans (or serif) SC font `points` large, in the canvas's twips.
    static QFont font(double points, bool bold = false, bool serif = false);

    void text(const QRectF& twips, const QString& text, const QFont& font, const QColor& color,
              int flags = Qt::AlignLeft | Qt::AlignVCenter);
    // A rounded card with a soft shadow.
    void card(const QRectF& twips, const QColor& fill, double radius = 120);

private:
    QImage image_;
    QPainter painter_;
};

// The application icon drawn into `square` (twips of the canvas, or pixels of an image).
void drawAppIcon(QPainter& painter, const QRectF& square);

}  // namespace assets::kit
