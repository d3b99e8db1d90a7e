#include "web/EmbeddedTableFiles.h"

#include <algorithm>
#include <stdio.h> // fmemopen, POSIX

namespace tarvel::web {

const EmbeddedFile *EmbeddedTableFiles::Named(std::string_view relativePath) const
{
    const auto found = std::find_if(files_.begin(), files_.end(),
                                    [relativePath](const EmbeddedFile &file) { return file.path == relativePath; });
    return found == files_.end() ? nullptr : &*found;
}

TableFiles::Entry EmbeddedTableFiles::Find(std::string_view relativePath) const
{
    if (Named(relativePath))
        return Entry::RegularFile;
    const bool folder = std::any_of(files_.begin(), files_.end(), [relativePath](const EmbeddedFile &file) {
        return file.path.size() > relativePath.size() && file.path.starts_with(relativePath) &&
               file.path[relativePath.size()] == '/';
    });
    return folder ? Entry::Other : Entry::Missing;
}

std::FILE *EmbeddedTableFiles::Open(std::string_view relativePath) const
{
    const EmbeddedFile *file = Named(relativePath);
    if (!file)
        return nullptr;
    // Opened for reading only: the bytes are never written.
    static char nothing = 0;
    void *bytes = file->bytes.empty() ? &nothing : const_cast<char *>(file->bytes.data());
    return fmemopen(bytes, file->bytes.size(), "rb");
}

} // namespace tarvel::web
