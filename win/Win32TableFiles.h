#pragma once

// The table files below the working directory, opened by wide paths so that a folder of any name
// (Cyrillic ones among them) works whatever the system's code page; shown with Windows' backslashes.

#include "core/tables/TableFiles.h"

namespace tarvel::win {

class Win32TableFiles final : public TableFiles {
public:
    Entry Find(std::string_view relativePath) const override;
    std::FILE *Open(std::string_view relativePath) const override;
    std::string Shown(std::string_view relativePath) const override;
    std::string ShownWorkingDirectory() const override;
};

} // namespace tarvel::win
