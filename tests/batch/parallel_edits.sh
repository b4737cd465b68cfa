#!/usr/bin/env bash
# parallel_edits.sh N: N runs of `bin/calibhost edit --script` started together on one prefix,
# run i adding i levels to channel 0 of the example and dumping the dialog; odd runs without a
# display, even ones with DISPLAY naming an X server other than the session's. First while no
# Wine session runs on the prefix (they start it together), then once more on the running
# session. The runs take turns on the session's display, so each must exit 0 with exactly its
# own edit: its dump shows 3 + i rows, its output holds 3 + i levels in each of the three
# components of channel 0 and the 3 levels of channel 1 that are not methane (the dialog's
# calculation pools the methane of both channels), and the result is OK.
set -uo pipefail
count=${1:?usage: parallel_edits.sh RUNS}
source "$(dirname "${BASH_SOURCE[0]}")/fresh_session.sh"

for i in $(seq 1 "$count"); do
  for _ in $(seq 1 "$i"); do echo add-level; done >"$work/script-$i.txt"
  printf 'dump\nok\n' >>"$work/script-$i.txt"
done

# How often a pattern occurs in a file.
occurrences() { grep -o "$1" "$2" 2>/dev/null | wc -l; }

failures=0
start_run() {
  "$root/bin/calibhost" edit "$root/examples/method.json" --channel 0 --script "$work/script-$2.txt" -o "$work/$1-$2.json"
}
check_run() {
  local name=$1 i=$2 status=$3 mode=$4 rows levels result
  rows=$(occurrences '\["[0-9]*","\(Да\|Нет\)"' "$work/$name-$i.out")
  # the levels of the records, not those the audit trail after them keeps of the edit
  sed '/^  "auditTrail": /,$d' "$work/$name-$i.json" >"$work/$name-$i.records" 2>/dev/null
  levels=$(occurrences '"used"' "$work/$name-$i.records")
  result=$(occurrences '^  "result": 1,$' "$work/$name-$i.json")
  if [ $status -ne 0 ] || [ "$rows" -ne $((3 + i)) ] || [ "$levels" -ne $((3 * (3 + i) + 3)) ] || [ "$result" -ne 1 ]; then
    echo "$name run $i ($mode a display): exit $status, $rows rows dumped (want $((3 + i))), $levels levels written (want $((3 * (3 + i) + 3))), result OK: $result"
    sed 's/^/  stderr: /' "$work/$name-$i.err"
    failures=$((failures + 1))
  fi
}

together cold "$count"
[ -f "$WINEPREFIX.session/state" ] || echo "note: the session ended before the second round"
together warm "$count"
echo "$failures of $((2 * count)) runs failed"
[ "$failures" -eq 0 ]
