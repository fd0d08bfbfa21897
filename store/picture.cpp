/*
 * Copies a picture from the current record into a file in the application folder. The size field
 * is turned into a byte count, which limits how much of the blob is read and written.
 */
#include "store/picture.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "store/jet/error.h"
#include "store/paths.h"
#include "store/recordset.h"

namespace store {

namespace {

size_t byteCount(const jet::Value& size) {
    double n = 0;
    if (auto i = size.get<int64_t>()) n = static_cast<double>(*i);
    else if (auto f = size.get<float>()) n = *f;
    else if (auto d = size.get<double>()) n = *d;
    else if (auto c = size.get<jet::Currency>()) n = c->units / 10000.0;
    else if (!size.isNull()) throw jet::Error(jet::Error::Kind::Conversion, "a picture's size field holds no number");
    // The size is read as a single-precision number, as it is stored.
    const double rounded = std::nearbyint(static_cast<double>(static_cast<float>(n)));
    // Null, a negative size and a NaN all give 0. A single holds 24 significant bits, so 16777217
    // has already become 16777216 here.
    return rounded > 0 ? static_cast<size_t>(rounded) : 0;
}

}  // namespace

std::string extractPicture(const Recordset& records, std::string_view sizeField, std::string_view blobField,
                           std::string_view fileName) {
    const size_t n = byteCount(records.value(sizeField));
    // Read before the file is opened, so a failed read leaves an existing file as it was.
    const jet::Bytes bytes = records.getChunk(blobField, n);
    const std::string path = applicationPath(fileName);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out what is still buffered, so the test has to follow it to notice a full
    // disk.
    out.close();
    if (!out) throw jet::Error(jet::Error::Kind::Io, "cannot write " + path + ": " + std::strerror(errno));
    return path;
}

}  // namespace store
