#!/usr/bin/env bash
# Configures (once) and builds everything into build/. Two builds into one build tree at once
# take turns (a lock in the tree) instead of writing the same files together.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
mkdir -p "$BUILD_DIR"
exec {build_lock}>>"$BUILD_DIR/.build.lock"
flock -x "$build_lock"
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw32.cmake" \
        -DCMAKE_BUILD_TYPE=Release {build_lock}>&- >&2
fi
cmake --build "$BUILD_DIR" -j"$(nproc)" {build_lock}>&- >&2
