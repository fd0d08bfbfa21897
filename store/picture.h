#pragma once
// Picture blobs: a byte count N in a number field and the bytes in a long-binary field, of
// which only the first N count.
#include <string>
#include <string_view>

namespace store {

class Recordset;

// Reads N from sizeField (as a single-precision number, rounded), the first N bytes of
// blobField of the current record, and writes them as applicationPath(fileName), replacing
// any file of that name completely. Returns the file's path.
std::string extractPicture(const Recordset& records, std::string_view sizeField,
                           std::string_view blobField, std::string_view fileName);

}  // namespace store
