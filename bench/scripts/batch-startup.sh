#!/usr/bin/env bash
# batch-startup: 100 `bin/calibhost calibrate` runs one after another without a display, on a
# prefix where no Wine session runs yet (the first run starts it), against 100 runs with a
# display on the warm session. Prints the times and "ratio batch-startup VALUE goal <= 1.5".
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$ROOT/scripts/env.sh"
source "$ROOT/scripts/xvfb.sh"
source "$ROOT/scripts/fresh-prefix.sh"
runs=100
work=$(mktemp -d)
# A prefix of its own, so that no session runs on it at the start.
fresh_prefix_up "$work" 2
cleanup() {
  fresh_prefix_down
  rm -rf "$work"
}
trap cleanup EXIT

# Seconds taken by the runs, one after another.
series() {
  local i start end
  start=$(date +%s%N)
  for i in $(seq 1 $runs); do
    "$ROOT/bin/calibhost" calibrate "$ROOT/examples/method.json" --channel 1 </dev/null >/dev/null
  done
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000000 ))"
}

cold=$(unset DISPLAY; series)
xvfb_up
warm=$(series)
awk -v c="$cold" -v w="$warm" -v n="$runs" 'BEGIN {
  printf "batch-startup %d calibrate runs without a display, the first starting Wine: %.2f s, %.1f ms per run\n", n, c / 1000, c / n
  printf "batch-startup %d calibrate runs with a display on the warm session: %.2f s, %.1f ms per run\n", n, w / 1000, w / n
  printf "ratio batch-startup %.2f goal <= 1.5\n", c / w
}'
