#!/usr/bin/env bash
# Twelve runs of `bin/calibhost quantify -o` started together on one prefix, half of them with
# a display and half without: first while no Wine session runs on the prefix (they start it
# together), then once more on the running session. Every run must exit 0 and write the full
# result, the same for all; a run that fails is shown with what it printed.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/fresh_session.sh"

failures=0
reference=
round() {
  local name=$1 i pids=()
  for i in $(seq 1 12); do
    if [ $((i % 2)) -eq 0 ]; then
      DISPLAY=$display "$root/bin/calibhost" quantify "$root/examples/method.json" "$root/examples/assay.json" \
        --channel 1 -o "$work/$name-$i.json" </dev/null >"$work/$name-$i.out" 2>"$work/$name-$i.err" &
    else
      env -u DISPLAY "$root/bin/calibhost" quantify "$root/examples/method.json" "$root/examples/assay.json" \
        --channel 1 -o "$work/$name-$i.json" </dev/null >"$work/$name-$i.out" 2>"$work/$name-$i.err" &
    fi
    pids+=($!)
  done
  for i in $(seq 1 12); do
    wait "${pids[$((i - 1))]}"
    local status=$? mode=without
    [ $((i % 2)) -eq 0 ] && mode=with
    local output=$work/$name-$i.json
    if [ -z "$reference" ] && [ -s "$output" ] && grep -q '"peaks"' "$output"; then reference=$output; fi
    if [ $status -ne 0 ] || [ ! -s "$output" ] || ! grep -q '"result": 0' "$output" ||
       ! cmp -s "$output" "$reference"; then
      local size=missing
      [ -f "$output" ] && size="$(wc -c <"$output") bytes"
      echo "$name run $i ($mode a display): exit $status, output $size"
      sed 's/^/  stderr: /' "$work/$name-$i.err"
      failures=$((failures + 1))
    fi
  done
}

round cold
[ -f "$WINEPREFIX.session/state" ] || echo "note: the session ended before the second round"
round warm
echo "$failures of 24 runs failed"
[ "$failures" -eq 0 ]
