#pragma once
// Failures are exceptions carrying one message text; commands let them reach the
// application's error handler, which shows the text.
#include <stdexcept>
#include <string>

namespace dw {

// Plain error: the base of every failure the program raises on purpose.
class EDwError : public std::runtime_error {
public:
    explicit EDwError(const std::string& msg) : std::runtime_error(msg) {}
};

// Bad index into one of the owned lists.
class EListError : public EDwError {
public:
    using EDwError::EDwError;
};

// A text that is not a valid number.
class EConvertError : public EDwError {
public:
    using EDwError::EDwError;
};

// The platform's input/output error (open, read, write, seek, close).
class EInOutError : public EDwError {
public:
    using EDwError::EDwError;
};

// A virtual operation called on a class that does not supply it.
class EAbstractError : public EDwError {
public:
    EAbstractError() : EDwError("Abstract Error") {}
    using EDwError::EDwError;
};

} // namespace dw
