#pragma once
// Every failure of the engine is a jet::Error with a message a user can read.
#include <stdexcept>
#include <string>

namespace jet {

class Error : public std::runtime_error {
public:
    enum class Kind {
        NotADatabase,        // wrong magic, foreign file, header guard at 00 00
        UnsupportedVersion,  // Jet 3, ACE
        Corrupt,             // a pointer, offset or length out of range; a loop
        NotFound,            // no such table or column
        Conversion,          // a value that does not fit its column
        Refused,             // a write the engine will not do (for example an index it cannot keep)
        Io,                  // the operating system said no
        Busy,                // another program kept the file locked longer than the engine waits
    };
    Error(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

}  // namespace jet
