/*
 * Watches one widget through an event filter and turns its Qt mouse events into signals carrying
 * button bits, shift bits and a position in twips. Each reporter is a child of its widget, and
 * mouse() finds it again by object name, so a widget asked for twice gets one reporter. A press on
 * the widget's own surface sets pressedOnSurface_, which decides whether later moves and the
 * release are reported.
 */
#include "platform/mouse_events.h"

#include <QMouseEvent>
#include <QWidget>

#include "platform/twips.h"

namespace platform {

namespace {

int buttonBits(Qt::MouseButtons buttons) {
    int bits = 0;
    if (buttons & Qt::LeftButton) bits |= 1;
    if (buttons & Qt::RightButton) bits |= 2;
    if (buttons & Qt::MiddleButton) bits |= 4;
    return bits;
}

int shiftBits(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= 1;
    if (modifiers & Qt::ControlModifier) bits |= 2;
    if (modifiers & Qt::AltModifier) bits |= 4;
    return bits;
}

MouseArgs argsOf(const QMouseEvent* e, Qt::MouseButtons buttons) {
    const QPointF twips = pixelsToTwips(e->position());
    return {buttonBits(buttons), shiftBits(e->modifiers()), twips.x(), twips.y()};
}

}  // namespace

MouseEvents::MouseEvents(QWidget* target) : QObject(target) {
    setObjectName(QStringLiteral("platform_mouse"));
    target->setMouseTracking(true);
    // The filter sees events before the widget does; eventFilter() returns false throughout, so
    // the widget still handles them itself.
    target->installEventFilter(this);
}

QWidget* MouseEvents::target() const { return static_cast<QWidget*>(parent()); }

// An event that a child control ignored reaches its parent too; the parent reports it only
// when no child control lies under the pointer.
bool MouseEvents::overOwnSurface(const QPointF& pos) const {
    return target()->childAt(pos.toPoint()) == nullptr;
}

bool MouseEvents::eventFilter(QObject* watched, QEvent* event) {
    if (watched != target()) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!overOwnSurface(e->position())) break;
        pressedOnSurface_ = true;
        doubleClicked_ = false;
        emit MouseDown(argsOf(e, e->button()));
        break;
    }
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!overOwnSurface(e->position())) break;
        pressedOnSurface_ = true;
        doubleClicked_ = true;
        emit MouseDown(argsOf(e, e->button()));
        emit DblClick();
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const bool held = e->buttons() != Qt::NoButton;
        // With a button held, the place of the press decides, so a drag that leaves the surface
        // goes on reporting; with none held, the pointer must be over the surface.
        if (held ? pressedOnSurface_ : overOwnSurface(e->position()))
            emit MouseMove(argsOf(e, e->buttons()));
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!pressedOnSurface_) break;
        // With two buttons down, the first release leaves this true, so the second release is
        // reported too.
        pressedOnSurface_ = e->buttons() != Qt::NoButton;
        emit MouseUp(argsOf(e, e->button()));
        const bool inside = target()->rect().contains(e->position().toPoint());
        // Qt sends press, release, double click, release. A left double click thus gives
        // MouseDown, MouseUp, Click, MouseDown, DblClick, MouseUp: the flag keeps the last release
        // from adding a second Click.
        if (e->button() == Qt::LeftButton && inside && !doubleClicked_) emit Click();
        if (!pressedOnSurface_) doubleClicked_ = false;
        break;
    }
    default:
        break;
    }
    return false;
}

MouseEvents* mouse(QWidget* widget) {
    if (auto* existing = widget->findChild<MouseEvents*>(QStringLiteral("platform_mouse"), Qt::FindDirectChildrenOnly))
        return existing;
    return new MouseEvents(widget);
}

}  // namespace platform
