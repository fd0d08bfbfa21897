#pragma once
// Form3, the bulk-delete dialog (设置-删除): kinds of records to delete, a date box fed by the
// calendar, and 开始删除, which deletes per ticked kind the records dated on or before the
// date (the savings accounts: all of them). Each kind's deletes are one atomic batch.
#include <QWidget>
#include <functional>

#include "store/data_control.h"

class QLabel;
class QLineEdit;

namespace platform {
class CheckBox;
}

namespace shell {

class Form3 : public QWidget {
    Q_OBJECT
public:
    // `unticked` runs from the unload: it unticks Check3 of the settings page.
    explicit Form3(std::function<void()> unticked);

    void Form_Load();
    void Check1_Click(int index);
    void Check2_Click();
    void Text1_Click();
    void Command1_Click();

    store::DataControl& Adodc1() { return adodc1_; }

protected:
    void closeEvent(QCloseEvent* event) override;  // Form_Unload

private:
    void enableDateBox();

    std::function<void()> unticked_;
    platform::CheckBox* check1_[6] = {};
    platform::CheckBox* check2_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    store::DataControl adodc1_;
};

// The open dialog, or null.
Form3* bulkDeleteForm();
// Shows the dialog, loading it when it is not open.
Form3* showBulkDelete(std::function<void()> unticked);
// Closes the dialog when it is open (ClosePageDialogs).
void unloadBulkDelete();

// The message shown for each dated kind when the date box holds text that is no date.
inline constexpr const char* kNoDateMessage = "删除日期不是有效的日期，请用日历选择日期！";

}  // namespace shell
