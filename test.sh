#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under Wine on a private X display.
set -euo pipefail
source "$(dirname "$0")/scripts/session.sh"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)" --timeout 120 "$@" </dev/null
