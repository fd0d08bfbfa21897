#pragma once
// The floating cell editor of a grid page: one text box laid exactly over the grid's current
// cell. A grid click places it, Esc drops the typed text, Enter writes it and walks to the
// next cell; a key typed at the grid while the editor is shown and enabled goes into it.
// Pages with date or amount columns give the columns that open the calendar or the
// calculator and how to open and unload those dialogs (the dialogs live above this layer).
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <set>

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

    // Runs when Enter has stored the text and moved to (row, col), before the editor takes
    // that cell's text: a page's own step on leaving a cell.
    void setEnterMoved(std::function<void(int row, int col)> step) { enterMoved_ = std::move(step); }
    // Runs on arriving at a column by Enter (the page's Enter hooks).
    void setEnterHooks(std::function<void(int col)> hooks) { enterHooks_ = std::move(hooks); }
    // Whether Enter gives the editor the focus on arriving at a column; by default when the
    // editor is enabled.
    void setFocusAfterEnter(std::function<bool(int col)> rule) { focusAfterEnter_ = std::move(rule); }
    // Columns whose value the page works out: the editor is disabled over them, whatever
    // else happens.
    void setLockedColumns(std::set<int> columns) { locked_ = std::move(columns); }
    // Whether any change of the editor's text enables it again (off a locked column), so
    // that a number handed back on an amount column makes it usable.
    void setEnabledByTextChange(bool on);

    // Whether a grid click places the editor (on by default); a page whose grid at times only
    // lists turns it off and calls gridClick itself when the grid edits.
    void setFollowsGridClicks(bool follows) { followsGridClicks_ = follows; }

    // Lays the editor over (row, col), shown or hidden as it was; placeOver also gives it
    // that cell's text.
    void moveOver(int row, int col);
    void placeOver(int row, int col);
    void hide();

    // The grid's click: placed over the current cell and shown, the column hooks, then focused
    // when enabled.
    void gridClick();
    // A click inside the editor: the column hooks again, without unloading the calendar.
    void editorClick();
    void escape();
    void enter();

    // The main window's background click: a shown editor's text goes into the grid's current
    // cell and the editor is hidden.
    void commit();
    // A dialog's hand-back: the editor's text, then the grid's current cell. An editor that
    // the new text enabled takes the keyboard, so that Enter can go on from there.
    void receive(const QString& text);

signals:
    // The editor wrote its text into (row, col): Enter, the background click, a hand-back.
    void cellWritten(int row, int col);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runColumnHooks(int col, bool unloadCalendarElsewhere);
    bool locked(int col) const { return locked_.count(col) != 0; }
    void writeCell(const QString& text);

    platform::FlexGrid* grid_;
    QLineEdit* box_;
    ColumnDialogs dialogs_;
    std::function<void(int, int)> enterMoved_;
    std::function<void(int)> enterHooks_;
    std::function<bool(int)> focusAfterEnter_;
    bool followsGridClicks_ = true;
    std::set<int> locked_;
    bool enabledByTextChange_ = false;
};

}  // namespace shell
