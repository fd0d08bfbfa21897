#pragma once
// The codes by which a field tells the calendar or the calculator where its value goes.
// Each code names, by objectName, the window, the containers from the outermost in, the
// control that receives the value (also the anchor the dialog is placed under) and, for
// the grid editors, the grid whose current cell takes the value too. The controls are
// looked up when a dialog opens or hands back, so a page only has to carry the names.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace platform {
class FlexGrid;
}

namespace dialogs {

// Program-wide: the code of the calendar's and the calculator's last caller.
inline qint16 DatePickTarget = 0;
inline qint16 CalcTarget = 0;

struct TargetCode {
    int code = 0;
    QString window;
    QStringList containers;  // outermost first
    QString control;         // receives the value; the dialog is placed under it
    QString grid;            // empty when no grid cell takes the value
    bool belowControl = true;  // the control's Height is added to the offset
    int offsetTwips = 0;
};

const TargetCode* calendarTarget(int code);    // codes 1..8, else null
const TargetCode* calculatorTarget(int code);  // codes 1..4, else null

struct ResolvedTarget {
    QWidget* window = nullptr;
    QList<QWidget*> containers;  // outermost first
    QWidget* control = nullptr;
    platform::FlexGrid* grid = nullptr;  // null when the code names none
};

// Finds the named widgets among the open windows; none when one of them does not exist.
std::optional<ResolvedTarget> resolveTarget(const TargetCode& target);

// Screen position, in twips, for a dialog's top left corner: the control's Left and Top
// plus those of each container and the window's, plus the code's offset on the Top.
QPoint placementTwips(const TargetCode& target, const ResolvedTarget& resolved);

// Writes `text` into the code's control and, for a grid code, copies the control's text
// into the grid's current cell. False when the controls are not there.
bool handBack(const TargetCode& target, const QString& text);

}  // namespace dialogs
