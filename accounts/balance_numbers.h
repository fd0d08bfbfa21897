#pragma once
// The arithmetic behind the balance columns of the borrow/lend and savings pages: what number
// a cell's text stands for, and the text a worked-out balance is written as.
#include <QString>
#include <optional>

namespace accounts {

// The number at the start of a cell's text. Blanks, tabs and line feeds are skipped wherever
// they are; then an optional sign, digits with at most one point, and an optional exponent
// (E or e, an optional sign, digits) are read as far as they go. A comma ends the number
// ("1,000" is 1, "1 000" is 1000); a text with no number at its start is 0. Too large a
// number reads as an infinity of its sign, too small a one as 0.
double cellNumber(const QString& text);

// A result as the balance cells show it: rounded to 15 significant digits, trailing zeros
// dropped, no digit before the point when the whole part is 0, one leading blank for zero
// and positive results and a minus sign otherwise (" 1150", " .5", "-20.25"). From 1E+15 up,
// and below 0.0001, the exponent form: the digits with one before the point, "E", the
// exponent's sign and at least two digits (" 1.5E+15", "-1E-05"). Nothing for a result
// beyond the range of double precision.
std::optional<QString> numberText(double result);

// The balance of a borrow/lend row: its amount less what has been repaid.
std::optional<QString> loanBalanceText(const QString& amount, const QString& repaid);

}  // namespace accounts
