#!/usr/bin/env bash
# Fails when a C++ file differs from the repository's clang-format style.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' | grep -v '^build')
((${#files[@]})) || exit 0
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/cellstore-format.log; then
  head -40 /tmp/cellstore-format.log >&2
  echo "Formatting differs: run clang-format -i on the files above." >&2
  exit 1
fi
