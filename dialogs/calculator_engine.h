#pragma once
// The calculator's keys as a state machine: left to right with no precedence, each
// operator key completing the operation already pending (held at single precision),
// "=" completing it at double precision. No widgets here; the form shows what it says.
#include <QString>
#include <variant>

namespace dialogs {

enum class CalcOp { None = 0, Add = 1, Subtract = 2, Multiply = 3, Divide = 4, Power = 5, Root = 6 };

enum class KeyOutcome {
    Ignored,         // the key changed nothing ("=" with nothing pending, a key on a pending root)
    Shown,           // the display shows the key's effect
    DivisionByZero,  // the divisor read 0: the calculator is clear again; the form warns
    Failed,          // no real result (root or fractional power of a negative, overflow):
                     // the display says why and the calculator is clear again
};

class CalculatorEngine {
public:
    CalculatorEngine() { clear(); }

    void digitKey(int index);  // 0..9, 10 the decimal point
    KeyOutcome operatorKey(CalcOp op);
    KeyOutcome equalsKey();
    void clear();

    const QString& display() const { return display_; }

private:
    using Operand = std::variant<QString, double>;  // typed text, or a held result

    double accValue() const;
    bool accEmpty() const;
    KeyOutcome fail(const QString& reason);

    Operand acc_;
    QString operand2_;
    CalcOp pending_ = CalcOp::None;
    QString expr_;
    qsizetype firstLen_ = 0;
    QString display_;
};

}  // namespace dialogs
