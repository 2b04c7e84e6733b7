#pragma once

#include <stdexcept>
#include <string>

namespace quorrin {

// Every failure the operator sees is an Error carrying the system's own message
// (UTF-8). The window shows it in the error box; the command-line tool prints it.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that a conversion cannot read: "'%s' is not a valid integer value",
// "'%s' is not a valid time", "'%s' is not a valid floating point value".
class ConvertError : public Error {
public:
    using Error::Error;
};

} // namespace quorrin
