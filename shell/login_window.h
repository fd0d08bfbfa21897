#pragma once
// Form5, the login window: the window the program opens first.
#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "store/data_control.h"

class QComboBox;
class QLineEdit;

namespace platform {
class CheckBox;
class Image;
class Label;
}  // namespace platform

namespace shell {

class Form2;

class Form5 : public QWidget {
    Q_OBJECT
public:
    // Stands in the password box for a remembered login's stored password.
    static const QString PasswordMask;

    explicit Form5(QWidget* parent = nullptr);
    ~Form5() override;

    void Form_Load();
    void Label1_Click();  // the login
    void Combo1_Click();
    void Label3_Click();
    void Image1_Click();
    void Image2_Click();

    // The main window that a good login loaded (it outlives this window).
    Form2* mainWindow() const { return mainWindow_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Check { Good, Wrong };
    // The user looked up and the password checked (a failure told by its message box);
    // true for a good login, whose writes are then made.
    bool logIn(const QString& name);
    // The main window loaded; this window closes when the load completes.
    void openMainWindow();
    Check checkPassword(store::Recordset& user);
    void keepHashedForm();
    void rememberLogin(const std::string& storedPassword);
    void wrongPassword();
    void unknownUser();
    void closeAndEnd();

    QComboBox* combo1_;
    QLineEdit* text2_;
    platform::CheckBox* check1_;
    platform::Label* label3_;
    platform::Label* label1_;
    platform::Image* image1_;
    platform::Image* image2_;
    store::DataControl adodc1_;

    int16_t passwordStrikes_ = 0;
    int16_t userStrikes_ = 0;
    int16_t rememberToggle_ = 0;
    Form2* mainWindow_ = nullptr;
};

}  // namespace shell
