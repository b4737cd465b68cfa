#!/usr/bin/env bash
# Twelve runs of `bin/calibhost quantify -o` started together on one prefix, half of them with
# a display and half without: first while no Wine session runs on the prefix (they start it
# together), then once more on the running session. Every run must exit 0 and write the full
# result, the same for all; a run that fails is shown with what it printed.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/fresh_session.sh"

failures=0
reference=
start_run() {
  "$root/bin/calibhost" quantify "$root/examples/method.json" "$root/examples/assay.json" --channel 1 -o "$work/$1-$2.json"
}
check_run() {
  local name=$1 i=$2 status=$3 mode=$4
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
}

together cold 12
[ -f "$WINEPREFIX.session/state" ] || echo "note: the session ended before the second round"
together warm 12
echo "$failures of 24 runs failed"
[ "$failures" -eq 0 ]
