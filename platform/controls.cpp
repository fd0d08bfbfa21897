/*
 * Gives Qt widgets the look and event behaviour the forms expect. Colours go through the palette,
 * except on command buttons, which use a style sheet, and frames, which paint their own fill, line
 * and caption. Background pictures are drawn by an event filter attached to the widget. Labels
 * refit their text whenever they are resized, shown or given another font. Check boxes and option
 * buttons turn Qt's toggled signal into Click, so changes made by code count as well.
 */
#include "platform/controls.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace platform {

namespace {

// Draws a container's picture under its children, at natural size from the top left.
class BackgroundPicture : public QObject {
public:
    // The target is the parent, so the filter is deleted with it and needs no other owner.
    BackgroundPicture(QWidget* target, const QPixmap& picture) : QObject(target), picture_(picture) {
        setObjectName(QStringLiteral("platform_picture"));
        target->installEventFilter(this);
    }
    void setPicture(const QPixmap& picture) { picture_ = picture; }

protected:
    // The filter runs before the widget handles its own paint event, so whatever the widget draws
    // lands on top of the picture. It must return false: true would swallow the event, and every
    // other event of the widget with it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Paint && !picture_.isNull()) {
            QPainter painter(static_cast<QWidget*>(watched));
            painter.drawPixmap(0, 0, picture_);
        }
        return false;
    }

private:
    QPixmap picture_;
};

}  // namespace

QCursor handCursor() { return QCursor(Qt::PointingHandCursor); }

void showHandCursor(QWidget* control) {
    // Called on each mouse move, so the cursor is set only when it has to change.
    if (control->cursor().shape() != Qt::PointingHandCursor) control->setCursor(handCursor());
}

// Widget kinds take their text colour from different palette roles, so all three are set alike;
// foreColor can then read any one of them.
void setForeColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    control->setPalette(palette);
}

QColor foreColor(const QWidget* control) { return control->palette().color(QPalette::WindowText); }

void setBackColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, color);
    control->setPalette(palette);
    // A Frame must not fill its whole rectangle, as that would colour the strip above its line
    // beside the caption. It gets a flag that its paintEvent reads.
    if (auto* frame = qobject_cast<Frame*>(control))
        frame->filled_ = true;  // it fills itself, inside its line only
    else
        control->setAutoFillBackground(true);
}

void setBackgroundPicture(QWidget* control, const QPixmap& picture) {
    // Only direct children are searched; otherwise the picture of a nested container could be
    // found and replaced. BackgroundPicture has no Q_OBJECT, so the search tells it from other
    // children by name alone, and no other child may use that name.
    auto* existing = control->findChild<BackgroundPicture*>(QStringLiteral("platform_picture"),
                                                             Qt::FindDirectChildrenOnly);
    if (existing)
        existing->setPicture(picture);
    else
        new BackgroundPicture(control, picture);
    control->update();
}

Label::Label(QWidget* parent, const QString& name, const QString& caption) : QLabel(caption, parent) {
    setObjectName(name);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setTransparent(true);
}

void Label::setTransparent(bool transparent) { setAutoFillBackground(!transparent); }

void Label::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fitLineToHeight();
}

// The label's place and its parent's height can change without resizing the label, so the fit is
// worked out again on showing.
void Label::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    fitLineToHeight();
}

void Label::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) fitLineToHeight();
}

void Label::fitLineToHeight() {
    // The height that shows: a container lower than the label cuts it off.
    int shown = height();
    // A label 30 high at y 100 in a parent 115 high shows 15 pixels. With a font line of 18 it is
    // centred, and a bottom margin of 15 limits the centring to the part that shows. A label
    // wholly below the parent's edge gives 0, not a negative height.
    if (parentWidget()) shown = std::clamp(parentWidget()->height() - y(), 0, shown);
    const bool centre = shown < fontMetrics().height();
    const int cutOff = centre ? height() - shown : 0;
    if (contentsMargins().bottom() != cutOff) setContentsMargins(0, 0, 0, cutOff);
    // Only the horizontal part of the alignment survives; a vertical alignment set by a caller is
    // replaced here at the next fit.
    const Qt::Alignment wanted = (alignment() & Qt::AlignHorizontal_Mask) | (centre ? Qt::AlignVCenter : Qt::AlignTop);
    if (wanted != alignment()) setAlignment(wanted);
}

void setTextShrunkToFit(QLabel* label, const QString& text, const QFont& font) {
    const qreal room = label->contentsRect().width();
    QFont fitted = font;
    const qreal wide = QFontMetricsF(font).horizontalAdvance(text);
    // Text 120 wide in a room of 80 takes a 12 point font to 8, then down by quarter points until
    // it fits or reaches 1 point. A label without width keeps the full size. The font must be
    // sized in points, since pointSizeF() is -1 for a pixel size.
    if (wide > room && room > 0) {
        // Glyph widths do not scale exactly with the size: start from the ratio, then step down.
        fitted.setPointSizeF(font.pointSizeF() * room / wide);
        while (fitted.pointSizeF() > 1 && QFontMetricsF(fitted).horizontalAdvance(text) > room)
            fitted.setPointSizeF(fitted.pointSizeF() - 0.25);
    }
    label->setFont(fitted);
    label->setText(text);
}

Image::Image(QWidget* parent, const QString& name) : QLabel(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Image::setPicture(const QPixmap& picture) {
    picture_ = picture;
    setPixmap(picture);
}

void Image::setStretch(bool stretch) { setScaledContents(stretch); }

PictureBox::PictureBox(QWidget* parent, const QString& name) : QWidget(parent) { setObjectName(name); }

Frame::Frame(QWidget* parent, const QString& name, const QString& caption) : QGroupBox(caption, parent) {
    setObjectName(name);
}

namespace {
constexpr int kCaptionIndent = 6;  // pixels from the left edge to the caption
constexpr int kCaptionGap = 2;     // pixels of line left out on each side of the caption
}  // namespace

QRect Frame::captionRect() const {
    if (title().isEmpty()) return {};
    const QFontMetrics metrics = fontMetrics();
    // A caption 60 wide and 16 high occupies x 8 to 67. paintEvent widens this by 2 on each side
    // for the gap and puts the line at y 8.
    return {kCaptionIndent + kCaptionGap, 0, metrics.horizontalAdvance(title()), metrics.height()};
}

void Frame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect caption = captionRect();
    // The line runs through the middle of the caption's line, as the forms draw frames.
    const int top = caption.isEmpty() ? 0 : caption.height() / 2;
    const QRect captionGap = caption.adjusted(-kCaptionGap, 0, kCaptionGap, 0);
    // The back colour fills what the line encloses and the caption's own ground; beside the
    // caption, above the line, the container shows (no band across the top).
    if (filled_) {
        painter.fillRect(QRect(0, top, width(), height() - top), palette().color(QPalette::Window));
        painter.fillRect(captionGap, palette().color(QPalette::Window));
    }
    // The gap is cut out of the clip region, so the border can be drawn as one rectangle without
    // crossing the caption.
    QRegion line(rect());
    if (!caption.isEmpty()) line -= captionGap;
    painter.setClipRegion(line);
    painter.setPen(palette().color(QPalette::Window).darker(135));
    // A one pixel pen covers a pixel more than the rectangle's width and height, hence the - 1
    // that keeps the right and bottom edges inside the widget.
    painter.drawRect(QRect(0, top, width() - 1, height() - 1 - top));
    if (caption.isEmpty()) return;
    // The caption lies in the part just clipped away and would not appear otherwise.
    painter.setClipping(false);
    style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, palette(),
                          isEnabled(), title(), foregroundRole());
}

CommandButton::CommandButton(QWidget* parent, const QString& name, const QString& caption)
    : QPushButton(caption, parent) {
    setObjectName(name);
    setBackColor(QColor(255, 255, 255));
}

void CommandButton::setBackColor(const QColor& color) {
    // Avoids setting the style sheet again for the same colour. backColor_ starts as an invalid
    // colour, so the constructor's white still gets through.
    if (color == backColor_) return;
    backColor_ = color;
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #9aa5b1;"
                                 " border-radius: 3px; padding: 2px 1px; }"
                                 "QPushButton:pressed { background-color: %2; }"
                                 "QPushButton:disabled { color: #9aa5b1; }")
                      .arg(color.name(), color.darker(115).name()));
}

CheckBox::CheckBox(QWidget* parent, const QString& name, const QString& caption) : QCheckBox(caption, parent) {
    setObjectName(name);
    setBackgroundRole(QPalette::Window);  // buttons fill with the Button colour, not the back colour
    connect(this, &QCheckBox::toggled, this, &CheckBox::Click);
}

OptionButton::OptionButton(QWidget* parent, const QString& name, const QString& caption)
    : QRadioButton(caption, parent) {
    setObjectName(name);
    setBackgroundRole(QPalette::Window);
    // toggled is also sent by the button that loses the selection, with on false; passing that on
    // would run a Click for the wrong button.
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on) emit Click();
    });
}

}  // namespace platform
