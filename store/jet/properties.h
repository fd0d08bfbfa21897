#pragma once
// A table's property blob (the catalog's LvProp, "MR2\0" then chunks): a list of property
// names, then one block of properties for the table and one per column. Access keeps a
// column's Required setting there, not in the table definition.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace jet::detail {

// The names of the columns whose Required property is Yes. An empty blob has none; a blob
// whose lengths leave it is an Error(Corrupt).
std::vector<std::string> requiredColumns(std::span<const uint8_t> blob);

}  // namespace jet::detail
