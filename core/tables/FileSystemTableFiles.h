#pragma once

// TableFiles over std::filesystem, below a given working directory (the process's own when empty).

#include "core/tables/TableFiles.h"

#include <filesystem>
#include <utility>

namespace tarvel {

class FileSystemTableFiles final : public TableFiles {
public:
    explicit FileSystemTableFiles(std::filesystem::path workingDirectory)
        : workingDirectory_(std::move(workingDirectory))
    {
    }

    Entry Find(std::string_view relativePath) const override;
    std::FILE *Open(std::string_view relativePath) const override;
    std::string Shown(std::string_view relativePath) const override;
    std::string ShownWorkingDirectory() const override;

private:
    std::filesystem::path PathOf(std::string_view relativePath) const;

    std::filesystem::path workingDirectory_;
};

} // namespace tarvel
