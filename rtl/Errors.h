// Error types of the run-time layer.  Every error the program reports to the
// user is an Exception carrying the exact text shown in the message box.
#pragma once

#include <exception>
#include <string>

namespace tolvane {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

// A field's text that is not a number in the locale's form.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Arithmetic errors: a result beyond the range of its type, or an
// operation with no meaningful result (a huge value converted to an integer).
class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

// A formula refused by the expression component.
class EExpressError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace tolvane
