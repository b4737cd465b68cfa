#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under Wine on a private X display.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
source scripts/env.sh
source scripts/wine-up.sh
source scripts/xvfb.sh
trap 'wine_down; xvfb_down' EXIT
xvfb_up
wine_up
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)" --timeout 600 "$@" </dev/null
