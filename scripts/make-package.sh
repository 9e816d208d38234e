#!/usr/bin/env bash
# Builds the Debian package of Cellstore: a release build in build/package,
# then cpack. Prints the path of the .deb it wrote.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/package
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCELLSTORE_BUILD_TESTS=OFF -DCELLSTORE_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target cellstore cellstore_man_page -- -j"${CELLSTORE_JOBS:-2}" >&2
(cd "$build" && cpack -G DEB >&2)
ls -t "$PWD/$build"/cellstore_*.deb | head -1
