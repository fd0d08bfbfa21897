#pragma once
// The calculator Form9: display Text1, digit keys Command1(0..10), operator keys
// Command2(0..5), "=" Command3 and "清零" Command4. Each "=" hands the number it shows on
// (numberConfirmed); the calculator stays open.
#include <QWidget>
#include <array>

#include "dialogs/calculator_engine.h"

class QLineEdit;

namespace platform {
class CommandButton;
}

namespace dialogs {

class Form9 : public QWidget {
    Q_OBJECT
public:
    Form9();  // the form's load: the clear state

    QLineEdit* display() const { return display_; }

    void Command1_Click(int index);
    void Command2_Click(int index);
    void Command3_Click();
    void Command4_Click();

signals:
    void numberConfirmed(const QString& numberText);
    void unloading();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    platform::CommandButton* addKey(const QString& name, const QString& caption, int left, int top, int width);
    void afterKey(KeyOutcome outcome);
    void resetHover();

    CalculatorEngine engine_;
    QLineEdit* display_ = nullptr;
    QList<platform::CommandButton*> keys_;
};

}  // namespace dialogs
