// Writes the control table as the page embeds it, at build time, under Node: the page lays its window out
// from this while its WebAssembly is still being compiled.
//   node tarvel_print_control_table.js OUTPUT.json

#include "web/ControlTableJson.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: tarvel_print_control_table OUTPUT.json\n", stderr);
        return 2;
    }
    std::FILE *out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const std::string json = tarvel::web::ControlTableJson();
    const bool written = std::fwrite(json.data(), 1, json.size(), out) == json.size();
    return std::fclose(out) == 0 && written ? 0 : 1;
}
