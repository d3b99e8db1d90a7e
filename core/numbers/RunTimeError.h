#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvel {

// The one kind of failure the program knows: a table that cannot be loaded or an arithmetic fault.
// The window's handlers (FormHandlers) hand it to the front-end's report, which ends the program.
class RunTimeError : public std::runtime_error {
public:
    explicit RunTimeError(const std::string &message) : std::runtime_error(message) {}
};

// The text of the error report with which a run-time error ends the program.
std::string RunTimeErrorReport(std::string_view message);

// Built without C++ exceptions (the page's core, which runs in engines whose WebAssembly has none), a
// run-time error goes to StopOnRunTimeError (FormHandlers.cpp), which hands it to the report of the
// handler that met it and does not come back.
[[noreturn]] void StopOnRunTimeError(const char *message);

// Where the core fails: throws `error`, or stops with its message where there are no exceptions.
template <typename Error> [[noreturn]] void Raise(const Error &error)
{
#if defined(__cpp_exceptions)
    throw error;
#else
    StopOnRunTimeError(error.what());
#endif
}

} // namespace tarvel
