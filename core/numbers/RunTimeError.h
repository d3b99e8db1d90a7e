#pragma once

#include <stdexcept>
#include <string>

namespace tarvel {

// The one kind of failure the program knows: a table that cannot be loaded or an arithmetic fault.
// Nothing in the core catches it; the window reports it and ends the program.
class RunTimeError : public std::runtime_error {
public:
    explicit RunTimeError(const std::string &message) : std::runtime_error(message) {}
};

// Built without C++ exceptions (the page's core, which runs in engines whose WebAssembly has none), a
// run-time error goes to the front-end's StopOnRunTimeError, which reports it and does not come back.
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
