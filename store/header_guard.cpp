/*
 * Overwrites two bytes near the start of the database file with a 16-bit value and leaves the rest
 * as it was. The file must already exist, since it is opened without O_CREAT.
 */
#include "store/header_guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "store/jet/error.h"
#include "store/paths.h"

namespace store {

void writeHeaderGuard(const std::string& databaseFile, int value) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(value & 0xFF),
                                    static_cast<unsigned char>((value >> 8) & 0xFF)};
    // O_WRONLY without O_TRUNC or O_EXCL: the engine may hold the file open meanwhile.
    int fd = ::open(databaseFile.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        throw jet::Error(jet::Error::Kind::Io,
                         "cannot open " + databaseFile + ": " + std::strerror(errno));
    }
    // pwrite takes the offset itself, so byte 0 is skipped; a value of 1 is stored as 01 00.
    const ssize_t written = ::pwrite(fd, bytes, sizeof bytes, 1);
    // Saved at once, because close may change errno before the message is built.
    const int writeError = errno;
    ::close(fd);
    if (written != static_cast<ssize_t>(sizeof bytes)) {
        throw jet::Error(jet::Error::Kind::Io, "cannot write the header guard of " + databaseFile +
                                                   ": " + std::strerror(writeError));
    }
}

void writeHeaderGuard(int value) { writeHeaderGuard(databasePath(), value); }

}  // namespace store
