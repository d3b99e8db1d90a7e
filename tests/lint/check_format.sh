#!/usr/bin/env bash
# Every C++ source of the tree is as the committed .clang-format writes it.
#   check_format.sh CLANG_FORMAT SOURCE_DIR
set -euo pipefail
clang_format=$1
cd "$2"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files '*.cpp' '*.h')
else
    files=$(find app bench core tests tools ui web -name '*.cpp' -o -name '*.h')
fi
# shellcheck disable=SC2086
"$clang_format" --dry-run --Werror $files
echo "$(echo "$files" | wc -l) files formatted"
