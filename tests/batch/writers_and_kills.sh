#!/usr/bin/env bash
# bin/calibhost as a supervisor meets it: many runs writing one output at once (each must
# succeed, the output is one whole result and no temporary file stays), and runs stopped with
# kill -TERM and kill -KILL through the process id the caller holds (the run ends at once
# and leaves neither output nor temporary file, also later). A failure is shown with what
# the run printed.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/env.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "$1"
  [ -f "${2:-}" ] && sed 's/^/  stderr: /' "$2"
  failures=$((failures + 1))
}

"$root/bin/calibhost" quantify "$root/examples/method.json" "$root/examples/assay.json" --channel 1 \
  >"$work/reference.json" </dev/null || fail "the reference run failed"
for round in $(seq 1 8); do
  pids=()
  for i in $(seq 1 12); do
    "$root/bin/calibhost" quantify "$root/examples/method.json" "$root/examples/assay.json" --channel 1 \
      -o "$work/OUT.json" </dev/null 2>"$work/$round-$i.err" &
    pids+=($!)
  done
  for i in $(seq 1 12); do
    wait "${pids[$((i - 1))]}" || fail "round $round, run $i: exit status $?" "$work/$round-$i.err"
  done
  cmp -s "$work/OUT.json" "$work/reference.json" || fail "round $round: OUT.json is not the whole result"
done
leftover=$(ls "$work" | grep '\.tmp$')
[ -z "$leftover" ] || fail "temporary files left behind: $leftover"

# A method of 1.5 million levels: reading it and writing the result take seconds.
awk 'BEGIN {
  printf "{\"channels\":[{\"id\":0,\"components\":[{\"name\":\"x\",\"levels\":["
  for (i = 0; i < 1500000; i++) printf "%s{\"used\":true,\"area\":%d,\"amount\":%d}", i ? "," : "", i + 1, 2 * i + 2
  printf "]}]}]}\n"
}' >"$work/big.json"
for signal in TERM KILL; do
  out=$work/killed-$signal.json
  "$root/bin/calibhost" calibrate "$work/big.json" --channel 0 -o "$out" </dev/null 2>"$work/$signal.err" &
  pid=$!
  # Stopped while it writes: its temporary file exists.
  for i in $(seq 1 3000); do
    compgen -G "$out.*.tmp" >/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
  done
  compgen -G "$out.*.tmp" >/dev/null || fail "kill -$signal: no temporary file was seen while the run wrote"
  kill -"$signal" "$pid"
  wait "$pid"
  status=$?
  [ "$status" -ge 128 ] || fail "kill -$signal: the run ended with exit status $status, not by the signal" "$work/$signal.err"
  sleep 3  # a program that survived its wrapper would write its output meanwhile
  [ ! -e "$out" ] || fail "kill -$signal: the output was written after the kill"
  leftover=$(compgen -G "$out.*.tmp")
  [ -z "$leftover" ] || fail "kill -$signal: the temporary file stayed: $leftover"
done
echo "$failures failures"
[ "$failures" -eq 0 ]
