#pragma once
// Number texts of the calculator: reading what was typed on its keys, and showing a
// result at the precision it is held in.
#include <QString>
#include <optional>

namespace dialogs {

// Digits with at most one decimal point, read up to the first character that does not
// fit ("1.2.3" reads 1.2); a text with no digit reads 0. Too many digits read as infinity.
double readTypedNumber(const QString& typed);

enum class Precision { Single = 7, Double = 15 };  // significant digits shown

// Plain decimal text ("0.25", "-2", "0.333333333333333"); exponent form ("1.5E+20",
// "1E-05") once the plain text would need more digits than the precision holds.
QString showNumber(double value, Precision precision);

// The text to hand a shown number on with: the shortest text that reads back as the
// value of `shown` (one number, an optional leading blank allowed); none when `shown` is
// no number ("5+3", "1.2.3", a message).
std::optional<QString> numberTextToDeliver(const QString& shown);

}  // namespace dialogs
