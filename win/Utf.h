#pragma once

// UTF-8, which the core speaks, and UTF-16, which Windows speaks.

#include <string>
#include <string_view>

namespace tarvel::win {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

} // namespace tarvel::win
