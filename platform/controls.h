#pragma once
// The forms' controls on Qt widgets. Each takes its parent and its objectName (the control's
// name in the forms, "Label2(1)" for a member of a control array). Mouse events of any of them
// (and of windows and frames): platform::mouse(widget), see mouse_events.h. Signals carry the
// forms' event names (Click, DblClick, MouseMove...).
#include <QCheckBox>
#include <QColor>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "platform/mouse_events.h"

namespace platform {

// The system hand cursor shown while the pointer moves over a clickable control.
QCursor handCursor();
// Shows the hand cursor while the pointer is over `control` (called from its move handler);
// elsewhere the ordinary arrow shows.
void showHandCursor(QWidget* control);

// Text colour of a label, check box, option button or frame caption.
void setForeColor(QWidget* control, const QColor& color);
QColor foreColor(const QWidget* control);

// Background colour of a window, frame or picture box (opaque fill; a frame fills what its
// line encloses).
void setBackColor(QWidget* control, const QColor& color);

// A window's or container's picture: drawn at its natural size from the top left corner over
// the background colour, under the child controls. A null pixmap removes it.
void setBackgroundPicture(QWidget* control, const QPixmap& picture);

// Label: transparent by default (the picture behind shows through), word-wrapped text at the
// top left, as the forms draw labels. A label that shows less than one line of its font (the
// CJK faces have a taller line than the faces the windows were laid out for; a container may
// cut the label off) centres its line vertically, so the characters are not cut at the bottom.
class Label : public QLabel {
    Q_OBJECT
public:
    Label(QWidget* parent, const QString& name, const QString& caption = QString());
    void setTransparent(bool transparent);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitLineToHeight();
};

// Sets a one-line label's text in `font` or, when the text is wider than the label, in the
// largest smaller size of that font that shows it whole.
void setTextShrunkToFit(QLabel* label, const QString& text, const QFont& font);

// Image: a picture control. Without a picture it is an invisible clickable area. Stretch
// scales the picture to the control's size; otherwise it shows at natural size.
class Image : public QLabel {
    Q_OBJECT
public:
    Image(QWidget* parent, const QString& name);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    void setStretch(bool stretch);

private:
    QPixmap picture_;
};

// Picture box: a container with a background colour and an optional picture.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, const QString& name);
    void setPicture(const QPixmap& picture) { setBackgroundPicture(this, picture); }
};

// Frame: a container with a caption on its border; child positions count from its top left.
// It draws flat in its back colour (a thin line round it, the caption whole at the top left),
// so controls of the same back colour sit on it without a visible patch.
class Frame : public QGroupBox {
    Q_OBJECT
public:
    Frame(QWidget* parent, const QString& name, const QString& caption = QString());
    // Where the caption is drawn, in the frame's pixels; empty without a caption.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend void setBackColor(QWidget* control, const QColor& color);
    bool filled_ = false;
};

// Graphical command button: its background colour shows (white at rest). Its caption has
// the whole width but a pixel on each side, as narrow buttons of four characters need.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(QWidget* parent, const QString& name, const QString& caption = QString());
    void setBackColor(const QColor& color);
    QColor backColor() const { return backColor_; }

private:
    QColor backColor_;
};

// Check box whose Click runs whenever its value changes, by the user or by code; setting the
// value it already has runs nothing. Its back colour (setBackColor) fills the whole box.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    CheckBox(QWidget* parent, const QString& name, const QString& caption = QString());
    int value() const { return isChecked() ? 1 : 0; }
    void setValue(int value) { setChecked(value != 0); }

signals:
    void Click();
};

// Option button: Click runs when it becomes the selected one of its container, by the user or
// by code. Selecting the one already selected runs nothing. Its back colour fills the box.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    OptionButton(QWidget* parent, const QString& name, const QString& caption = QString());
    bool value() const { return isChecked(); }
    void setValue(bool selected) { setChecked(selected); }

signals:
    void Click();
};

}  // namespace platform
