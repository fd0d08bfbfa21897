#pragma once
// One open engine database per file, shared by every data control and batch on it.
#include <string>

#include "store/jet/database.h"

namespace store {

// The database a connection string names, opened on first use and kept open.
jet::Database& sharedDatabase(const std::string& connectionString);

// Closes every shared database. Recordsets opened before can still be read but no longer
// write (their writes throw jet::Error, Refused); refresh them. Used before a restore
// replaces data.dll; the next use opens the new file.
void closeAllDatabases();

}  // namespace store
