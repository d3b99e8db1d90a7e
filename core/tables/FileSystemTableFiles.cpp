#include "core/tables/FileSystemTableFiles.h"

#include "core/tables/ReferenceTables.h"

#include <system_error>

namespace tarvel {

std::filesystem::path FileSystemTableFiles::PathOf(std::string_view relativePath) const
{
    return workingDirectory_ / relativePath; // an empty directory adds nothing
}

TableFiles::Entry FileSystemTableFiles::Find(std::string_view relativePath) const
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(PathOf(relativePath), error);
    if (status.type() == std::filesystem::file_type::not_found)
        return Entry::Missing;
    if (error)
        return Entry::Unknown;
    return status.type() == std::filesystem::file_type::regular ? Entry::RegularFile : Entry::Other;
}

std::FILE *FileSystemTableFiles::Open(std::string_view relativePath) const
{
    return std::fopen(PathOf(relativePath).string().c_str(), "rb");
}

std::string FileSystemTableFiles::Shown(std::string_view relativePath) const
{
    return PathOf(relativePath).generic_string();
}

std::string FileSystemTableFiles::ShownWorkingDirectory() const
{
    std::error_code error;
    std::filesystem::path where = workingDirectory_.empty() ? std::filesystem::current_path(error) : workingDirectory_;
    return std::filesystem::absolute(where, error).lexically_normal().generic_string();
}

void LoadReferenceTables(ReferenceTables &tables, std::string_view decimalSeparator,
                         const std::filesystem::path &workingDirectory)
{
    LoadReferenceTables(tables, decimalSeparator, FileSystemTableFiles(workingDirectory));
}

} // namespace tarvel
