#!/usr/bin/env bash
# quantify-uncertainty: `calibhost quantify --uncertainty` of an assay of 10^4 peaks on a method
# of 100 components (10 levels each, both models, calibrated first so that every peak gets its
# figures), against the same `quantify` without the option, runs taking turns; medians of 9
# runs each. Also prints the median with --standards (a mixture per run), and, for a sense of
# what the peaks cost beyond starting the program, the median of `quantify` of one peak. Run
# by bench/run, which starts the Wine server.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$ROOT/scripts/env.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

awk 'BEGIN {
  printf "{\"channels\":[{\"id\":0,\"components\":["
  for (i = 0; i < 100; i++) {
    if (i) printf ","
    printf "{\"name\":\"Компонент %03d\",\"model\":%d,\"levels\":[", i, i % 2
    for (j = 0; j < 10; j++) {
      if (j) printf ","
      area = (j + 1) * (900 + (i * 7) % 200) * (1 + ((i * 31 + j * 17) % 21 - 10) / 1000)
      printf "{\"used\":true,\"runId\":%d,\"area\":%.1f,\"amount\":%.2f}", 1000 + j, area, (j + 1) * 0.5
    }
    printf "]}"
  }
  printf "]}]}\n"
}' >raw.json
awk 'BEGIN {
  printf "{\"channels\":[{\"peaks\":["
  for (p = 0; p < 10000; p++) {
    if (p) printf ","
    printf "{\"name\":\"Компонент %03d\",\"valueA\":1,\"area\":%.1f,\"valueB\":1}", p % 100, 500 + (p * 37) % 9000
  }
  printf "]}]}\n"
}' >assay.json
echo '{"channels":[{"peaks":[{"name":"Компонент 000","valueA":1,"area":900,"valueB":1}]}]}' >one.json
awk 'BEGIN {
  printf "{\"mixtures\":["
  for (j = 0; j < 10; j++) {
    if (j) printf ","
    printf "{\"id\":\"mixture %d\",\"expires\":\"2030-12-31\",\"runs\":[%d],\"components\":{", j, 1000 + j
    for (i = 0; i < 100; i++) {
      if (i) printf ","
      printf "\"Компонент %03d\":{\"value\":%.2f,\"U\":%.4f}", i, (j + 1) * 0.5, (j + 1) * 0.01
    }
    printf "}}"
  }
  printf "]}\n"
}' >standards.json

host() { wine "$OUT_DIR/calibhost.exe" "$@" </dev/null; }
host calibrate raw.json --channel 0 -o method.json

# run ARGS...: milliseconds of one quantify run; fails when quantify fails.
run() {
  local start end
  start=$(date +%s%N)
  local assay=${ASSAY:-assay.json}
  if ! host quantify method.json "$assay" --channel 0 -o out.json "$@" 2>err.txt; then
    echo "quantify-uncertainty: quantify $* failed:" >&2
    head -c 2000 err.txt >&2
    return 1
  fi
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

run >/dev/null  # once to warm the caches
plain=() uncertain=() standards=() one=()
for i in $(seq 1 9); do
  one+=("$(ASSAY=one.json run --uncertainty)")
  plain+=("$(run)")
  uncertain+=("$(run --uncertainty)")
  standards+=("$(run --uncertainty --standards standards.json)")
done
grep -q '"uncertainty"' out.json || { echo "quantify-uncertainty: no uncertainty member written" >&2; exit 1; }
if grep -q '"reason": "' out.json; then echo "quantify-uncertainty: a peak got no figures" >&2; exit 1; fi
p=$(printf '%s\n' "${plain[@]}" | median)
u=$(printf '%s\n' "${uncertain[@]}" | median)
s=$(printf '%s\n' "${standards[@]}" | median)
o=$(printf '%s\n' "${one[@]}" | median)
echo "quantify-uncertainty: 10^4 peaks, 100 components: quantify $p ms, --uncertainty $u ms, with --standards $s ms;" \
  "one peak with --uncertainty $o ms (medians of 9)"
awk -v p="$p" -v u="$u" -v o="$o" 'BEGIN {
  printf "quantify-uncertainty: beyond the one-peak run: quantify %d ms, --uncertainty %d ms\n", p - o, u - o }'
awk -v p="$p" -v u="$u" 'BEGIN { printf "ratio quantify-uncertainty %.2f goal <= 1.5\n", u / p }'
