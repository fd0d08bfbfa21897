#pragma once
// Index bytes of text in Jet 4's default sort order ("General legacy", LCID 1033 version 0).
#include <string_view>

#include "store/jet/value.h"

namespace jet::detail {

// The ascending key bytes of a Text/Memo value, without the column's flag byte: inline codes,
// 0x01, extra and unprintable codes, 0x00. Covers U+0001..U+00FF and the CJK characters of
// this program's table names; any other character is an Error of kind Refused, since a
// guessed code would put the entry out of order for every reader that searches the index.
Bytes generalLegacyTextKey(std::string_view utf8);

}  // namespace jet::detail
