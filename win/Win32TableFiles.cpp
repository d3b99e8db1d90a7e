#include "win/Win32TableFiles.h"

#include "win/Utf.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace tarvel::win {
namespace {

std::wstring WindowsPath(std::string_view relativePath)
{
    std::wstring path = Wide(relativePath);
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

} // namespace

TableFiles::Entry Win32TableFiles::Find(std::string_view relativePath) const
{
    const DWORD attributes = GetFileAttributesW(WindowsPath(relativePath).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Entry::Missing : Entry::Unknown;
    }
    return attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE) ? Entry::Other : Entry::RegularFile;
}

std::FILE *Win32TableFiles::Open(std::string_view relativePath) const
{
    return _wfopen(WindowsPath(relativePath).c_str(), L"rb");
}

std::string Win32TableFiles::Shown(std::string_view relativePath) const { return Utf8(WindowsPath(relativePath)); }

std::string Win32TableFiles::ShownWorkingDirectory() const
{
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(size, L'\0');
    folder.resize(GetCurrentDirectoryW(size, folder.data()));
    return Utf8(folder);
}

} // namespace tarvel::win
