#!/usr/bin/env bash
# bin/calibhost as a supervisor meets it: many runs writing one output at once (each must
# succeed, the output is one whole result and no temporary file stays), and runs stopped with
# kill -TERM and kill -KILL through the process id the caller holds (the run ends at once
# and leaves neither output nor temporary file, also later; the temporary file seen is named
# to fit the 255 bytes a name may have). A failure is shown with what the run printed.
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
# The runs write to names of the longest 255 bytes a file system takes (ASCII, and Cyrillic
# of two bytes a letter), so that the temporary name beside each is cut to fit.
ascii=$(printf 'a%.0s' $(seq 1 250)).json
cyrillic=$(printf 'я%.0s' $(seq 1 125)).json
bytes() { LC_ALL=C; echo "${#1}"; }
# The temporary name seen beside the output NAME: the longest start of NAME in whole
# characters that leaves room for the suffix (.<process>-<n>.tmp) within 255 bytes.
check_temporary_name() {
  local name=$1 seen=$2 suffix stem rest next
  suffix=$(printf '%s' "$seen" | grep -o '\.[0-9a-f]*-[0-9a-f]*\.tmp$')
  stem=${seen%"$suffix"}
  rest=${name#"$stem"}
  next=${rest:0:1}
  [ -n "$suffix" ] && [ "$stem$rest" = "$name" ] && [ "$(bytes "$seen")" -le 255 ] &&
    { [ -z "$rest" ] || [ $(($(bytes "$seen") + $(bytes "$next"))) -gt 255 ]; } ||
    fail "the temporary name beside a name of $(bytes "$name") bytes is $(bytes "$seen") bytes long: $seen"
}
for signal in TERM KILL; do
  name=$ascii
  [ "$signal" = KILL ] && name=$cyrillic
  out=$work/$name
  # Named as a user in the folder names it.
  (cd "$work" && exec "$root/bin/calibhost" calibrate big.json --channel 0 -o "$name" </dev/null 2>"$work/$signal.err") &
  pid=$!
  # Stopped while it writes: its temporary file holds bytes. (Not at the first sight of the
  # file: the system makes a file and marks it for deletion in two steps, and a run killed
  # between them leaves the empty file, a moment no program on Wine can close.)
  temporaries="$work/${name:0:40}*.tmp"
  seen=
  for i in $(seq 1 3000); do
    for f in $(compgen -G "$temporaries"); do [ -s "$f" ] && seen=$f && break; done
    [ -n "$seen" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
  done
  [ -n "$seen" ] || fail "kill -$signal: no temporary file was seen while the run wrote"
  kill -"$signal" "$pid"
  wait "$pid"
  status=$?
  [ "$status" -ge 128 ] || fail "kill -$signal: the run ended with exit status $status, not by the signal" "$work/$signal.err"
  [ -n "$seen" ] && check_temporary_name "$name" "$(basename "$seen")"
  # The system deletes the temporary file once it has closed the killed run's handles, which
  # on a busy machine may come a while after the process has gone: it is awaited (a minute at
  # most), not looked for once.
  for i in $(seq 1 600); do
    leftover=$(compgen -G "$temporaries")
    [ -z "$leftover" ] && break
    sleep 0.1
  done
  [ -z "$leftover" ] || fail "kill -$signal: the temporary file stayed: $leftover ($(stat -c %s "$leftover" 2>/dev/null) bytes)"
  sleep 3  # a program that survived its wrapper would write its output meanwhile
  [ ! -e "$out" ] || fail "kill -$signal: the output was written after the kill"
  leftover=$(compgen -G "$temporaries")
  [ -z "$leftover" ] || fail "kill -$signal: a temporary file came back after the kill: $leftover"
done
echo "$failures failures"
[ "$failures" -eq 0 ]
