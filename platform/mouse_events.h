#pragma once
// Mouse events of any control or window, reported the way the forms expect them: press,
// move, release with the button, the shift keys and the position in twips relative to the
// control; click and double click. A window or container reports only what happens over its
// own surface, not over its child controls (moves over a child count only when no child is
// under the pointer; a press on the surface keeps reporting moves until its release).
#include <QObject>
#include <QPointF>

class QWidget;

namespace platform {

// Buttons and shift keys as bit sets: left 1, right 2, middle 4; Shift 1, Ctrl 2, Alt 4.
struct MouseArgs {
    int button = 0;  // the button that changed (press/release) or the buttons held (move)
    int shift = 0;
    double x = 0;  // twips, relative to the control
    double y = 0;
};

class MouseEvents : public QObject {
    Q_OBJECT
public:
    explicit MouseEvents(QWidget* target);
    QWidget* target() const;

signals:
    void Click();
    void DblClick();
    void MouseDown(const platform::MouseArgs& args);
    void MouseMove(const platform::MouseArgs& args);
    void MouseUp(const platform::MouseArgs& args);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool overOwnSurface(const QPointF& pos) const;

    bool pressedOnSurface_ = false;
    bool doubleClicked_ = false;
};

// The reporter of this widget, made (and mouse tracking switched on) at the first call.
MouseEvents* mouse(QWidget* widget);

}  // namespace platform
