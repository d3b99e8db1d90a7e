#pragma once

// The files the table loader reads, as the platform reaches them: a relative path such as
// "txt/plotnost.txt" (always with '/') below the working directory. The loader's rules (which files,
// which lines, every message) stay in LoadReferenceTables; an implementation only finds, opens and names.
// FileSystemTableFiles is the standard library's; the Windows program has its own over wide paths,
// as std::filesystem would double its size there.

#include <cstdio>
#include <string>
#include <string_view>

namespace tarvel {

class TableFiles {
public:
    enum class Entry {
        Missing,     // nothing there
        RegularFile, // a file that can be read to its end
        Other,       // a folder, a FIFO, a device: never opened
        Unknown,     // the platform could not tell: the loader tries to open it
    };

    virtual ~TableFiles() = default;
    virtual Entry Find(std::string_view relativePath) const = 0;
    // Opened for reading in binary mode; nullptr when it cannot be opened.
    virtual std::FILE *Open(std::string_view relativePath) const = 0;
    // The path as the user reads it in a message.
    virtual std::string Shown(std::string_view relativePath) const = 0;
    // The working directory itself, absolute, as the user reads it.
    virtual std::string ShownWorkingDirectory() const = 0;
};

} // namespace tarvel
