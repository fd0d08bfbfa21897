#pragma once
// The floating cell editor of a grid page: one text box laid exactly over the grid's current
// cell. A grid click places it, Esc drops the typed text, Enter writes it and walks to the
// next cell. Pages with date or amount columns give the columns that open the calendar or
// the calculator and how to open and unload those dialogs (the dialogs live above this layer).
#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QLineEdit;
class QWidget;

namespace platform {
class FlexGrid;
}

namespace shell {

struct ColumnDialogs {
    std::map<int, int> calendarColumns;    // grid column -> DatePickTarget code
    std::map<int, int> calculatorColumns;  // grid column -> CalcTarget code
    std::function<void(int code)> openCalendar;
    std::function<void(int code)> openCalculator;  // also disables the editor
    std::function<void()> unloadCalendar;
    std::function<void()> unloadCalculator;

    bool usesCalendar() const { return !calendarColumns.empty(); }
    bool usesCalculator() const { return !calculatorColumns.empty(); }
    // Unloads the dialogs this page opens.
    void closeOwn() const;
};

class FloatingCellEditor : public QObject {
    Q_OBJECT
public:
    // The editor is a child of the grid's parent (the page frame), hidden at rest.
    FloatingCellEditor(platform::FlexGrid* grid, const QString& name, ColumnDialogs dialogs);

    QLineEdit* box() const { return box_; }
    platform::FlexGrid* grid() const { return grid_; }
    const ColumnDialogs& dialogs() const { return dialogs_; }
    bool isShown() const;

    // Runs on arriving at a column by Enter (the page's Enter hooks).
    void setEnterHooks(std::function<void(int col)> hooks) { enterHooks_ = std::move(hooks); }
    // Whether Enter gives the editor the focus on arriving at a column; by default when the
    // editor is enabled.
    void setFocusAfterEnter(std::function<bool(int col)> rule) { focusAfterEnter_ = std::move(rule); }

    // Whether a grid click places the editor (on by default); a page whose grid at times only
    // lists turns it off and calls gridClick itself when the grid edits.
    void setFollowsGridClicks(bool follows) { followsGridClicks_ = follows; }

    // Lays the editor over (row, col), shown or hidden as it was; placeOver also gives it
    // that cell's text.
    void moveOver(int row, int col);
    void placeOver(int row, int col);
    void hide();

    // The grid's click: placed over the current cell, shown, focused, then the column hooks.
    void gridClick();
    // A click inside the editor: the column hooks again, without unloading the calendar.
    void editorClick();
    void escape();
    void enter();

    // The main window's background click: a shown editor's text goes into the grid's current
    // cell and the editor is hidden.
    void commit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runColumnHooks(int col, bool unloadCalendarElsewhere);

    platform::FlexGrid* grid_;
    QLineEdit* box_;
    ColumnDialogs dialogs_;
    std::function<void(int)> enterHooks_;
    std::function<bool(int)> focusAfterEnter_;
    bool followsGridClicks_ = true;
};

}  // namespace shell
