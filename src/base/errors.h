#pragma once

#include <stdexcept>
#include <string>

namespace KIVO {

/// Text or bytes that do not have the form they should: JSON, a URI, Base64, a date, a version, a ZIP archive.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A file or folder that cannot be read or written.
class IOException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ArgumentException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(const std::string& parameterName)
        : ArgumentException("The argument '" + parameterName + "' must not be null") {}
};

class NotImplementedException : public std::logic_error {
public:
    explicit NotImplementedException(const std::string& message = "") : std::logic_error(message) {}
};

}  // namespace KIVO
