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

} // namespace tarvel
