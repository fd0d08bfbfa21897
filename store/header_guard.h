#pragma once
// The database header guard: a 16-bit little-endian value at file offsets 1 and 2 of
// data.dll, 1 while the program runs and 0 after an orderly exit.
#include <string>

namespace store {

// Writes value (0 or 1) as two bytes, low byte first, at offsets 1 and 2, through a file
// handle of its own: the file is neither truncated nor locked, so the engine may hold it
// open. Throws jet::Error (Io) when the file cannot be written.
void writeHeaderGuard(const std::string& databaseFile, int value);
void writeHeaderGuard(int value);  // on databasePath()

}  // namespace store
