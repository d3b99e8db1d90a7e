#pragma once

// TableFiles over the tables built into the page, which has no file system: "txt" is their folder and
// each file is its bytes, read as a file through fmemopen. Paths are shown as they are asked for, below
// "/", as the page's former file system showed them.

#include "core/tables/TableFiles.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace tarvel::web {

struct EmbeddedFile {
    std::string_view path; // "txt/plotnost.txt"
    std::string_view bytes;
};

// The tables the page carries, written for each page at build time (tools/embed_tables.py).
extern const std::span<const EmbeddedFile> PageTables;

class EmbeddedTableFiles final : public TableFiles {
public:
    explicit EmbeddedTableFiles(std::span<const EmbeddedFile> files) : files_(files) {}

    Entry Find(std::string_view relativePath) const override;
    std::FILE *Open(std::string_view relativePath) const override;
    std::string Shown(std::string_view relativePath) const override { return std::string(relativePath); }
    std::string ShownWorkingDirectory() const override { return "/"; }

private:
    const EmbeddedFile *Named(std::string_view relativePath) const;

    std::span<const EmbeddedFile> files_;
};

} // namespace tarvel::web
