#!/usr/bin/env bash
# read-method: the stand-in host's peak memory for `calibrate` of a method of 10^6 levels,
# per byte of the file, and that a method of 4 x 10^6 levels calibrates. The levels are
# compact (about 58 bytes each in the file, 64 bytes as records), all in one component, the
# hardest case for the growing level array. The peak is the Windows process's own peak working
# set (under Wine the resident high-water mark of the process), which calibhost prints when
# CALIBHOST_PEAK_MEMORY is set. Run by bench/run, which starts the Wine server.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$ROOT/scripts/env.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# generate LEVELS FILE: channel 0 with one least-squares component of LEVELS levels.
generate() {
  awk -v n="$1" 'BEGIN {
    printf "{\"channels\":[{\"id\":0,\"components\":[{\"name\":\"Метан\",\"model\":1,\"levels\":["
    for (i = 0; i < n; i++) {
      if (i) printf ","
      printf "{\"used\":true,\"runId\":%d,\"area\":%.1f,\"amount\":%.2f}", 1000000 + i, 1500 + (i % 977) * 3.7, 2.5 + (i % 13) * 0.25
    }
    printf "]}]}]}\n"
  }' >"$2"
}

# measure LEVELS: prints "levels bytes seconds peak"; fails when calibrate fails.
measure() {
  generate "$1" method.json
  local bytes start end status peak
  bytes=$(stat -c %s method.json)
  start=$(date +%s%N)
  status=0
  CALIBHOST_PEAK_MEMORY=1 wine "$OUT_DIR/calibhost.exe" calibrate method.json --channel 0 -o out.json \
    2>err.txt </dev/null || status=$?
  end=$(date +%s%N)
  if [ "$status" -ne 0 ]; then
    echo "read-method: calibrate of $1 levels failed with exit status $status:" >&2
    head -c 2000 err.txt >&2
    return 1
  fi
  peak=$(sed -n 's/.*peak working set \([0-9]*\) bytes.*/\1/p' err.txt)
  echo "$1 $bytes $(( (end - start) / 1000000 )) $peak"
  rm -f out.json
}

# report LEVELS BYTES MILLISECONDS PEAK
report() {
  awk -v n="$1" -v bytes="$2" -v ms="$3" -v peak="$4" 'BEGIN {
    printf "read-method: %d levels, file %.1f MB, %.2f s, peak %.1f MB (%.2f per file byte)\n",
      n, bytes / 1048576, ms / 1000, peak / 1048576, peak / bytes }'
}

one=$(measure 1000000)
report $one
four=$(measure 4000000)
report $four
awk -v bytes="$(echo "$one" | cut -d' ' -f2)" -v peak="$(echo "$one" | cut -d' ' -f4)" \
  'BEGIN { printf "ratio read-method %.2f goal <= 2.5\n", peak / bytes }'
