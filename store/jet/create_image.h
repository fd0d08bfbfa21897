#pragma once
// The complete page images of a new Jet 4.0 file: the system part laid out as the Jet
// engine lays it out (pages 0..13, then the catalog's data), then per user table its TDEF
// and its usage-map page(s). No index on user tables; they start empty.
#include <vector>

#include "store/jet/database.h"

namespace jet::detail {

// Throws Error(Refused) for an unusable spec (bad or duplicate names, a table name whose
// index sort code is unknown, lengths out of range). Nothing is written anywhere.
std::vector<Bytes> buildNewDatabaseImage(const std::vector<TableSpec>& tables, double now);

}  // namespace jet::detail
