#pragma once

// What a Windows user can do when the program finds no txt\ where it starts.

#include <string>

namespace tarvel::win {

// Run from a temporary folder (where Explorer puts an exe opened inside a zip): unpack the archive first.
// Otherwise: txt\ must lie beside tarvel.exe, in the folder the program starts from.
std::string StartFolderAdvice();

} // namespace tarvel::win
