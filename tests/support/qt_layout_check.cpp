#include "support/qt_layout_check.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "platform/controls.h"

namespace qhtest {

namespace {

// What of a control must show, in its own pixels: `whole` must not be cut by any edge, `text`
// must lie under no other control; `overflow` says when its text does not fit its room.
struct Needs {
    QRect whole;
    QRect text;
    QString overflow;
};

QString tooWide(int textWidth, int roomWidth) {
    return textWidth > roomWidth ? QStringLiteral("text %1 px wide in %2 px").arg(textWidth).arg(roomWidth) : QString();
}

// A block of text placed in `room` as the control aligns it, less the leading above and below
// its lines: the CJK faces' line is a good deal taller than their characters.
QRect placedText(const QWidget* control, const QRect& room, Qt::Alignment alignment, const QSize& size) {
    const QRect placed = QStyle::alignedRect(control->layoutDirection(), alignment, size, room);
    const int leading = std::max(0, (control->fontMetrics().height() - QFontInfo(control->font()).pixelSize()) / 2);
    return placed.adjusted(0, leading, 0, -leading);
}

Needs labelNeeds(const QLabel* label) {
    if (label->text().isEmpty()) return {};
    const QFontMetrics metrics = label->fontMetrics();
    const QRect room = label->contentsRect();
    const QString text = QString(label->text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QSize size = label->wordWrap()
                           ? metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text).size()
                           : metrics.size(0, text);
    const QRect shown = placedText(label, room, label->alignment(), size);
    return {shown, shown, tooWide(size.width(), room.width())};
}

Needs buttonNeeds(const QAbstractButton* button) {
    if (button->text().isEmpty()) return {button->rect(), button->rect(), {}};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool box = qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button);
    const bool check = qobject_cast<const QCheckBox*>(button);
    const QRect room = button->style()->subElementRect(
        box ? (check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents) : QStyle::SE_PushButtonContents,
        &option, button);
    const QFontMetrics metrics = button->fontMetrics();
    const int width = metrics.horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
    const QRect text = placedText(button, room, box ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter,
                                  QSize(std::min(width, room.width()), metrics.height()));
    if (!box) return {button->rect(), text, tooWide(width, room.width())};
    const QRect mark = button->style()->subElementRect(
        check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, button);
    return {text | mark, text | mark, tooWide(width, room.width())};
}

Needs needsOf(const QWidget* control) {
    if (qobject_cast<const platform::Image*>(control)) return {};
    if (auto* label = qobject_cast<const QLabel*>(control)) return labelNeeds(label);
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return buttonNeeds(button);
    if (auto* frame = qobject_cast<const platform::Frame*>(control)) {
        const QRect caption = frame->captionRect();
        return {frame->rect(), caption, tooWide(caption.right() + 1, frame->width())};
    }
    // A grid has editors laid over its cells on purpose; it must only show whole.
    if (qobject_cast<const QAbstractItemView*>(control)) return {control->rect(), {}, {}};
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control) ||
        qobject_cast<const QProgressBar*>(control) || qobject_cast<const QAbstractScrollArea*>(control))
        return {control->rect(), control->rect(), {}};
    return {};  // a container: its controls answer for themselves
}

// Where a control stacked above others hides them: a label by its text, a picture control by
// its picture, a container only where it fills its background.
QRect coverOf(const QWidget* control) {
    if (auto* image = qobject_cast<const platform::Image*>(control))
        return image->picture().isNull() ? QRect() : control->rect();
    if (qobject_cast<const QLabel*>(control) && !control->autoFillBackground()) return labelNeeds(static_cast<const QLabel*>(control)).text;
    if (auto* frame = qobject_cast<const platform::Frame*>(control))
        return frame->autoFillBackground() ? control->rect() : frame->captionRect();
    if (control->metaObject() == &QWidget::staticMetaObject || qobject_cast<const platform::PictureBox*>(control))
        return control->autoFillBackground() ? control->rect() : QRect();
    return control->rect();
}

bool isControl(const QWidget* widget) {
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(QStringLiteral("qt_")) && widget->isVisible() && !widget->isWindow();
}

QString nameOf(const QWidget* control) {
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(control)) text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(control)) text = button->text();
    else if (auto* box = qobject_cast<const QGroupBox*>(control)) text = box->title();
    text = text.simplified();
    return text.isEmpty() ? control->objectName() : QStringLiteral("%1 \"%2\"").arg(control->objectName(), text.left(16));
}

QRect inWindow(const QWidget* widget, const QRect& rect, const QWidget* window) {
    return rect.translated(widget == window ? QPoint() : widget->mapTo(window, QPoint()));
}

// The first of the control, its containers and the window whose edge cuts `needed`.
const QWidget* cutter(const QWidget* control, const QRect& needed, const QWidget* window) {
    for (const QWidget* w = control; w; w = w == window ? nullptr : w->parentWidget())
        if (!inWindow(w, w->rect(), window).contains(needed)) return w;
    return nullptr;
}

// A visible control stacked above `control` or one of its containers that hides part of `needed`.
const QWidget* coverer(const QWidget* control, const QRect& needed, const QWidget* window) {
    for (const QWidget* child = control; child != window; child = child->parentWidget()) {
        const QObjectList& siblings = child->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(child) + 1; i < siblings.size(); ++i) {
            auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (!above || above->isWindow() || !above->isVisible()) continue;
            if (inWindow(above, coverOf(above), window).intersects(needed)) return above;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> layoutFaults(const QWidget* window) {
    QStringList faults;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (!isControl(control)) continue;
        const Needs needs = needsOf(control);
        if (!needs.overflow.isEmpty()) faults << nameOf(control) + QStringLiteral(": ") + needs.overflow;
        if (!needs.whole.isEmpty())
            if (const QWidget* edge = cutter(control, inWindow(control, needs.whole, window), window))
                faults << nameOf(control) + QStringLiteral(": cut by the edge of ") +
                              (edge == control ? QStringLiteral("itself") : nameOf(edge));
        if (!needs.text.isEmpty())
            if (const QWidget* above = coverer(control, inWindow(control, needs.text, window), window))
                faults << nameOf(control) + QStringLiteral(": under ") + nameOf(above);
    }
    std::vector<std::string> lines;
    for (const QString& fault : faults) lines.push_back(fault.toStdString());
    return lines;
}

}  // namespace qhtest
