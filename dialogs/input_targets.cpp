/*
 * Keeps two fixed tables from codes to objectNames and turns an entry into live widgets on demand.
 * A caller gets an entry from calendarTarget or calculatorTarget, resolves it with resolveTarget,
 * and passes both to placementTwips to place a dialog. handBack resolves the entry again for
 * itself, so no widget pointer has to outlive the moment between opening a dialog and returning
 * its value.
 */
#include "dialogs/input_targets.h"

#include "platform/flexgrid.h"
#include "platform/twips.h"
#include "shell/floating_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>
#include <array>

namespace dialogs {
namespace {

// Leaves the grid name empty, so resolveTarget looks for no grid and handBack writes to the
// control alone.
TargetCode boxCode(int code, const QString& window, const QStringList& containers,
                   const QString& control, bool belowControl, int offset) {
    return {code, window, containers, control, QString(), belowControl, offset};
}

// Editor and grid are both searched for inside the one frame of Form2 named here.
TargetCode editorCode(int code, const QString& frame, const QString& editor, const QString& grid,
                      bool belowControl = true, int offset = 0) {
    return {code, QStringLiteral("Form2"), {frame}, editor, grid, belowControl, offset};
}

const std::array<TargetCode, 8>& calendarTable() {
    // Static, so the entry pointers that lookUp returns stay valid for the rest of the program.
    static const std::array<TargetCode, 8> table = {
        boxCode(1, "Form2", {"Frame15", "Frame1"}, "Text1", true, 20),
        boxCode(2, "Form2", {"Frame15", "Frame1"}, "Text2", true, 20),
        editorCode(3, "Frame2", "tx2", "ms2"),
        editorCode(4, "Frame6", "tx1", "ms1"),
        editorCode(5, "Frame10", "tx9", "ms8", false, 300),
        boxCode(6, "Form2", {"Frame17", "Frame18"}, "Text4", false, 500),
        editorCode(7, "Frame8", "tx6", "ms6"),
        boxCode(8, "Form3", {"Frame1"}, "Text1", true, 400),
    };
    return table;
}

// Numbered apart from the calendar's codes: 3 means tx7 in frame9 here but tx2 in Frame2 there.
// Object names match by exact letter case, so "frame9" has to stay spelled as the widget is.
const std::array<TargetCode, 4>& calculatorTable() {
    static const std::array<TargetCode, 4> table = {
        editorCode(1, "Frame2", "tx2", "ms2"),
        editorCode(2, "Frame6", "tx1", "ms1"),
        editorCode(3, "frame9", "tx7", "ms7"),
        editorCode(4, "Frame8", "tx6", "ms6"),
    };
    return table;
}

template <std::size_t N>
const TargetCode* lookUp(const std::array<TargetCode, N>& table, int code) {
    for (const TargetCode& target : table)
        if (target.code == code) return &target;
    return nullptr;
}

// A window that is closing may linger until it is deleted; the shown one wins.
QWidget* findWindow(const QString& name) {
    QWidget* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != name) continue;
        if (window->isVisible()) return window;
        // The first hidden match is only a fallback; the search goes on in case a visible window
        // has the same name.
        if (!found) found = window;
    }
    return found;
}

}  // namespace

const TargetCode* calendarTarget(int code) { return lookUp(calendarTable(), code); }
const TargetCode* calculatorTarget(int code) { return lookUp(calculatorTable(), code); }

std::optional<ResolvedTarget> resolveTarget(const TargetCode& target) {
    ResolvedTarget resolved;
    resolved.window = findWindow(target.window);
    if (!resolved.window) return std::nullopt;
    QWidget* inner = resolved.window;
    // Each name is searched for inside the container found before it, which keeps apart equal
    // names such as Frame1 in Form2 and in Form3.
    for (const QString& name : target.containers) {
        inner = inner->findChild<QWidget*>(name);
        if (!inner) return std::nullopt;
        resolved.containers.append(inner);
    }
    resolved.control = inner->findChild<QWidget*>(target.control);
    if (!resolved.control) return std::nullopt;
    if (!target.grid.isEmpty()) {
        resolved.grid = inner->findChild<platform::FlexGrid*>(target.grid);
        // A named grid that is missing fails the whole lookup, so a null grid in a result means
        // that the code names none.
        if (!resolved.grid) return std::nullopt;
    }
    return resolved;
}

// For code 1 with the control's Top 240, the window's 1000, containers at 500 and 100 and a
// control Height of 300, the top is 240 + 1000 + 500 + 100 + 20 + 300 = 2160.
QPoint placementTwips(const TargetCode& target, const ResolvedTarget& resolved) {
    int left = platform::leftTwips(resolved.control) + platform::leftTwips(resolved.window);
    int top = platform::topTwips(resolved.control) + platform::topTwips(resolved.window);
    for (const QWidget* container : resolved.containers) {
        left += platform::leftTwips(container);
        top += platform::topTwips(container);
    }
    top += target.offsetTwips;
    if (target.belowControl) top += platform::heightTwips(resolved.control);
    return {left, top};
}

bool handBack(const TargetCode& target, const QString& text) {
    const auto resolved = resolveTarget(target);
    if (!resolved) return false;
    // A grid page's editor takes the value itself, so that its page sees the cell written.
    if (resolved->grid)
        for (auto* editor : resolved->grid->findChildren<shell::FloatingCellEditor*>(Qt::FindDirectChildrenOnly))
            if (editor->box() == resolved->control) {
                editor->receive(text);
                return true;
            }
    resolved->control->setProperty("text", text);
    // The text is read back from the control, so the grid cell gets what the control holds after
    // the write. This point is reached for a grid code only when no floating editor of the grid
    // owns the control.
    if (resolved->grid) resolved->grid->setText(resolved->control->property("text").toString());
    return true;
}

}  // namespace dialogs
