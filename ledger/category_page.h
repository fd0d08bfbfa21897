#pragma once
// The category page (Frame3): the majors of srflb or zcflb in ms3 and the sub-categories with
// their quick codes of the major opened by a click in ms4. Deletes act on the grids; each
// grid's 保存 rewrites its part of the table as one atomic batch, checking no cell and
// writing no 区别.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "shell/frame_page.h"

namespace platform {
class CommandButton;
class FlexGrid;
class Frame;
class OptionButton;
}  // namespace platform

namespace shell {
class FloatingCellEditor;
class Form2;
}  // namespace shell

namespace store {
class DataControl;
class Recordset;
}  // namespace store

namespace ledger {

class CategoryPage : public QObject, public shell::FramePage {
    Q_OBJECT
public:
    enum class Kind { Income, Expense };

    explicit CategoryPage(shell::Form2& form);

    // The page has no navigation label; it is shown by choosing a kind.
    void open(int16_t) override {}

    // Option3_Click (收入分类) and Option4_Click (支出分类), and the way in from other pages.
    void chooseKind(Kind kind);
    void ms3_Click();
    void Command7_Click();   // 增加 of the majors
    void Command8_Click();   // 删除 of the majors
    void Command9_Click();   // 保存 of the majors
    void Command10_Click();  // 增加 of the sub-categories
    void Command11_Click();  // 删除 of the sub-categories
    void Command12_Click();  // 保存 of the sub-categories

    Kind kind() const { return kind_; }
    const QString& openMajor() const { return openMajor_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct KindTexts;
    const KindTexts& texts() const;
    void setSubCategorySideEnabled(bool enabled);
    void layOutGrid(platform::FlexGrid* grid, const QStringList& headers);
    void loadMajors();
    void loadSubCategories();
    void tx3_Enter();
    void tx4_Enter();
    // Saves drop an empty last row when the grid has more than one data row.
    void dropEmptyLastRow(platform::FlexGrid* grid, int lastCol);
    bool rowHasContent(platform::FlexGrid* grid, int row, int lastCol) const;
    // Runs a save's writes over data_'s recordset as one atomic batch and tells the user how
    // it went; false when it failed (the table is then as it was).
    bool saveInOneBatch(const std::function<void(store::Recordset&)>& write);

    shell::Form2& form_;
    store::DataControl& data_;
    platform::Frame* frame_;
    platform::OptionButton* option3_;
    platform::OptionButton* option4_;
    platform::FlexGrid* ms3_;
    platform::FlexGrid* ms4_;
    shell::FloatingCellEditor* tx3_;
    shell::FloatingCellEditor* tx4_;
    platform::CommandButton* command10_;
    platform::CommandButton* command11_;
    platform::CommandButton* command12_;

    Kind kind_ = Kind::Expense;
    QString openMajor_;
};

}  // namespace ledger
