// Form2, the main window: HoverFeedback, the hand cursor over clickable controls, the red
// navigation label and the grey page button under the pointer, and the resets done by the
// container under the pointer.
#include <QAbstractButton>

#include "platform/controls.h"
#include "shell/main_window.h"
#include "shell/nav_table.h"

namespace shell {

namespace {

const QColor kRed(255, 0, 0);
const QColor kGrey(224, 224, 224);
const QColor kWhite(255, 255, 255);

// Both ends are included: the prefix Command with 1 and 3 gives Command1, Command2 and Command3. A
// start above the end gives an empty list.
QStringList numbered(const QString& prefix, int from, int to) {
    QStringList names;
    for (int i = from; i <= to; ++i) names << prefix + QString::number(i);
    return names;
}

// Each container resets its own page buttons.
struct ButtonReset {
    const char* container;
    int from, to;
};
// Together the ranges cover the same buttons that wireHoverFeedback turns grey, 1 to 6 and 13 to
// 30. A button added there but not here would stay grey after the pointer leaves it. Object names
// are matched by case, so the spelling must be the frame's own.
constexpr ButtonReset kResets[] = {
    {"Frame6", 1, 3},    {"Frame2", 4, 6},    {"Frame7", 13, 15},  {"Frame8", 16, 18},
    {"frame9", 19, 21},  {"Frame10", 22, 24}, {"Frame1", 25, 25},  {"Frame17", 26, 28},
    {"Frame18", 29, 29}, {"Frame20", 30, 30},
};

}  // namespace

// Runs once and finds controls by name. A name that is not found is skipped, so a control created
// later gets no feedback.
void Form2::wireHoverFeedback() {
    auto onMove = [this](QWidget* control, auto&& effect) {
        // The control is also the receiver, so the connection ends with it; the effect is copied
        // into the handler because it must outlive this call.
        connect(platform::mouse(control), &platform::MouseEvents::MouseMove, control,
                [control, effect](const platform::MouseArgs&) { effect(control); });
    };
    auto hand = [](QWidget* control) { platform::showHandCursor(control); };

    QStringList cursorOnly{QStringLiteral("Image3"), QStringLiteral("Image4"), QStringLiteral("Image5"),
                           QStringLiteral("Image7"), QStringLiteral("Label20")};
    for (int n : {1, 2, 3, 4, 5, 7, 8, 10}) cursorOnly << QStringLiteral("Check%1").arg(n);
    cursorOnly << QStringLiteral("Option1") << QStringLiteral("Option2") << numbered(QStringLiteral("Option"), 5, 16);
    for (const QString& name : cursorOnly)
        if (auto* control = findChild<QWidget*>(name)) onMove(control, hand);

    for (const QString& name : numbered(QStringLiteral("Command"), 1, 6) + numbered(QStringLiteral("Command"), 13, 30))
        if (auto* button = findChild<platform::CommandButton*>(name))
            onMove(button, [](QWidget* control) {
                static_cast<platform::CommandButton*>(control)->setBackColor(kGrey);
                platform::showHandCursor(control);
            });

    for (const auto& entry : kNavTable)
        if (auto* label = findChild<QWidget*>(QString::fromUtf8(entry.label.data(), int(entry.label.size()))))
            onMove(label, [](QWidget* control) {
                // Undone by paintNavigationLabels when the pointer moves over the window or a page
                // is opened.
                platform::setForeColor(control, kRed);
                platform::showHandCursor(control);
            });

    for (const auto& reset : kResets) {
        auto* container = findChild<QWidget*>(QString::fromLatin1(reset.container));
        if (!container) continue;
        // The buttons are looked up once and held as plain pointers, so they must live as long as
        // their container can receive mouse moves.
        QList<platform::CommandButton*> buttons;
        for (const QString& name : numbered(QStringLiteral("Command"), reset.from, reset.to))
            if (auto* button = findChild<platform::CommandButton*>(name)) buttons << button;
        if (buttons.isEmpty()) continue;
        // Only buttons in the hover grey are touched, so one with another colour keeps it and
        // repeated moves do not set white again.
        onMove(container, [buttons](QWidget*) {
            for (auto* button : buttons)
                if (button->backColor() == kGrey) button->setBackColor(kWhite);
        });
    }
}

}  // namespace shell
