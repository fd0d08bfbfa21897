#pragma once
// Table definitions for tables of a new file: column numbers, var slots and fixed offsets
// assigned in column order, as Jet assigns them.
#include <vector>

#include "store/jet/tdef.h"

namespace jet::detail {

inline constexpr uint8_t kUserTable = 0x4E, kSystemTable = 0x53;

// Checks the spec (names of 1..64 characters, unique columns, lengths in range) and lays the
// columns out; an unusable spec is an Error of kind Refused. Usage maps and pages are
// left for the caller. Text and Memo columns of user tables allow compressed Unicode.
TableDef newTableDef(const TableSpec& spec, uint8_t tableType);

// Names compare as Jet compares them: without regard to (ASCII) letter case.
bool sameName(const std::string& a, const std::string& b);

}  // namespace jet::detail
