/*
 * Turns key presses into a display text and a running result. Digits extend the first number while
 * expr_ is as long as firstLen_, and otherwise go to operand2_. An operator or "=" works out the
 * pending operation, keeps the result in acc_ and rebuilds expr_ from it. Computed values are
 * checked before they are shown, and a failed one clears the state.
 */
#include "dialogs/calculator_engine.h"

#include "dialogs/number_text.h"

#include <cmath>
#include <limits>

namespace dialogs {
namespace {

const QString kNoRealRoot = QStringLiteral("负数不能开平方");
const QString kNoRealPower = QStringLiteral("负数不能开分数次方");
const QString kOverflow = QStringLiteral("数值溢出");

QString symbolOf(CalcOp op, bool completesPending) {
    switch (op) {
    case CalcOp::Add: return QStringLiteral("+");
    case CalcOp::Subtract: return QStringLiteral("-");
    case CalcOp::Multiply: return QStringLiteral("*");
    case CalcOp::Divide: return QStringLiteral("/");
    case CalcOp::Power: return QStringLiteral("^");
    case CalcOp::Root: return completesPending ? QStringLiteral("sqrt") : QStringLiteral("sqr");
    case CalcOp::None: break;
    }
    return {};
}

// Root uses only a, and None returns a unchanged.
double apply(CalcOp op, double a, double b) {
    switch (op) {
    case CalcOp::Add: return a + b;
    case CalcOp::Subtract: return a - b;
    case CalcOp::Multiply: return a * b;
    case CalcOp::Divide: return a / b;
    case CalcOp::Power: return std::pow(a, b);
    case CalcOp::Root: return std::sqrt(a);
    case CalcOp::None: break;
    }
    return a;
}

// Converting a double beyond float's range is undefined in C++, so such a value becomes infinity
// with its sign, which failureOf reports as overflow; 1e39 is one.
double toSingle(double v) {
    if (std::isfinite(v) && std::fabs(v) > double(std::numeric_limits<float>::max()))
        return std::copysign(std::numeric_limits<double>::infinity(), v);
    return double(float(v));
}

// Why a computed value is no result, or empty when it is one.
QString failureOf(CalcOp op, double result) {
    if (std::isnan(result)) return op == CalcOp::Root ? kNoRealRoot : kNoRealPower;
    if (std::isinf(result)) return kOverflow;
    return {};
}

}  // namespace

void CalculatorEngine::clear() {
    firstLen_ = 0;
    pending_ = CalcOp::None;
    expr_.clear();
    // Empty text, not 0, marks that no first number has been entered; accEmpty relies on it.
    acc_ = QString();
    operand2_.clear();
    display_ = QStringLiteral("0");
}

bool CalculatorEngine::accEmpty() const {
    const auto* text = std::get_if<QString>(&acc_);
    return text && text->isEmpty();
}

double CalculatorEngine::accValue() const {
    if (const auto* value = std::get_if<double>(&acc_)) return *value;
    return readTypedNumber(std::get<QString>(acc_));
}

KeyOutcome CalculatorEngine::fail(const QString& reason) {
    clear();
    // Set after clear(), which would put "0" over the reason.
    display_ = reason;
    return KeyOutcome::Failed;
}

void CalculatorEngine::digitKey(int index) {
    const QChar c = index == 10 ? QChar(u'.') : QChar(u'0' + index);
    // Keys 1, 2, +, 3: after "12" both lengths are 2; "+" makes expr_ three long, so 3 goes to
    // operand2_ and the display reads "12+3".
    if (expr_.size() == firstLen_) {
        expr_ += c;
        acc_ = expr_;
        display_ = expr_;
        firstLen_ = expr_.size();
    } else {
        operand2_ += c;
        display_ = expr_ + operand2_;
    }
}

KeyOutcome CalculatorEngine::operatorKey(CalcOp op) {
    // Both numbers are present, so the pending operation is completed before the new one is noted:
    // in 2 + 3 * 4 the "*" first makes 5, and "=" then gives 20.
    if (!accEmpty() && !operand2_.isEmpty()) {
        if (pending_ == CalcOp::Root) return KeyOutcome::Ignored;
        const double divisor = readTypedNumber(operand2_);
        // Tested before dividing, so a zero divisor gets its own outcome and is not reported as
        // overflow.
        if (pending_ == CalcOp::Divide && divisor == 0.0) {
            clear();
            return KeyOutcome::DivisionByZero;
        }
        const double result = toSingle(apply(pending_, accValue(), divisor));
        if (const QString why = failureOf(pending_, result); !why.isEmpty()) return fail(why);
        acc_ = result;
        operand2_.clear();
        // expr_ is not empty after the next line, so its length differs from 0 and the next digit
        // starts a second number.
        firstLen_ = 0;
        expr_ = showNumber(result, Precision::Single) + symbolOf(op, true);
    } else if (pending_ == CalcOp::Root) {
        const double root = toSingle(std::sqrt(accValue()));
        if (const QString why = failureOf(CalcOp::Root, root); !why.isEmpty()) return fail(why);
        acc_ = root;
        expr_ = showNumber(root, Precision::Single) + symbolOf(op, false);
    } else {
        // With no second number nothing is computed; the sign is added and op becomes the pending
        // operation.
        expr_ += symbolOf(op, false);
    }
    display_ = expr_;
    pending_ = op;
    return KeyOutcome::Shown;
}

KeyOutcome CalculatorEngine::equalsKey() {
    if (pending_ == CalcOp::None) return KeyOutcome::Ignored;
    const double second = readTypedNumber(operand2_);
    if (pending_ == CalcOp::Divide && second == 0.0) {
        clear();
        return KeyOutcome::DivisionByZero;
    }
    // Unlike operatorKey this skips toSingle, so 1 / 3 keeps its double digits.
    const double result = apply(pending_, accValue(), second);
    if (const QString why = failureOf(pending_, result); !why.isEmpty()) return fail(why);
    acc_ = result;
    display_ = showNumber(result, Precision::Double);
    // The space is for display only, since expr_ is built again without it below.
    if (pending_ == CalcOp::Multiply && !(result < 0)) display_.prepend(u' ');
    operand2_.clear();
    firstLen_ = 0;
    expr_ = showNumber(result, Precision::Double);
    return KeyOutcome::Shown;
}

}  // namespace dialogs
