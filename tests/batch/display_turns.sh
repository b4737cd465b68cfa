#!/usr/bin/env bash
# Turns on the Wine session's display, on a prefix of its own. An interactive edit on a display
# a person could see holds the display (and waits for nobody to answer it); meanwhile a run
# that needs the display and may not wait exits 2 naming the holder, runs that draw only into
# memory go on, and a scripted edit waits; the holder's process killed, the display passes on
# at once. An interactive edit without a visible display is refused at once.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/fresh_session.sh"
holder=
batch_before_cleanup() { [ -n "$holder" ] && kill -9 "$holder" 2>/dev/null; }
# The holder's display: one a person could see (not the session's private one).
visible=$display
host=("$root/bin/calibhost")
method=$root/examples/method.json
failures=0
fail() {
  echo "FAILED: $1"
  [ -f "${2:-}" ] && sed 's/^/  stderr: /' "$2"
  failures=$((failures + 1))
}
printf 'add-level\nadd-level\ndump\nok\n' >"$work/two.txt"

# Refused at once: no display a person can see, and a script without a name.
SECONDS=0
timeout 20 env -u DISPLAY "${host[@]}" edit "$method" --channel 0 </dev/null >/dev/null 2>"$work/none.err"
status=$?
[ $status -eq 2 ] && grep -q "no display a person can see" "$work/none.err" ||
  fail "interactive edit without DISPLAY: exit $status" "$work/none.err"
timeout 20 "${host[@]}" edit "$method" --channel 0 --script "" </dev/null >/dev/null 2>"$work/empty.err"
status=$?
[ $status -eq 2 ] && grep -q -- "--script needs a file name" "$work/empty.err" ||
  fail "edit --script \"\": exit $status" "$work/empty.err"
[ $SECONDS -lt 20 ] || fail "the refusals took $SECONDS s"
# A channel without components shows no dialog: nothing to refuse.
timeout 20 env -u DISPLAY "${host[@]}" edit "$method" --channel 2 </dev/null >"$work/empty-channel.out" \
  2>"$work/empty-channel.err"
status=$?
[ $status -eq 0 ] && grep -q '"result": 0,' "$work/empty-channel.out" ||
  fail "interactive edit of a channel without components: exit $status" "$work/empty-channel.err"

# The holder: an interactive dialog that nobody answers.
env -u ABSCALIB_PRIVATE_DISPLAY DISPLAY="$visible" "${host[@]}" edit "$method" --channel 0 </dev/null \
  >/dev/null 2>"$work/holder.err" &
wrapper=$!

# A run that may not wait: exit 2 naming the holder, once the holder has the display.
named=
SECONDS=0
while [ $SECONDS -lt 30 ]; do
  ABSCALIB_DISPLAY_WAIT=0 "${host[@]}" edit "$method" --channel 0 --script "$work/two.txt" </dev/null \
    >"$work/probe.out" 2>"$work/probe.err"
  status=$?
  grep -q "the display is held by calibhost edit method.json (Windows process [0-9]*) since .*; waited 0 s" \
    "$work/probe.err" && named=1 && break
  sleep 0.2
done
[ -n "$named" ] && [ $status -eq 2 ] && [ ! -s "$work/probe.out" ] ||
  fail "a run that may not wait: exit $status, no holder named" "$work/probe.err"
grep -q "waiting for the display" "$work/probe.err" && fail "a run that may not wait says it waits" "$work/probe.err"
# The holder's process: the program the wrapper started (or the wrapper itself, when it
# handed its process over to the program).
holder=$(pgrep -P "$wrapper" | head -n 1)
[ -n "$holder" ] || holder=$wrapper

# An edit reads and checks its files, its script and the channel first, and takes its turn
# only to show the dialog: a bad script line, a missing script file and a channel without
# components never wait (the wait is 600 s here).
printf 'dump\nfrobnicate\n' >"$work/bad.txt"
for case in "bad-line:0:$work/bad.txt:2" "missing-script:0:$work/missing.txt:2" "no-components:2:$work/two.txt:0"; do
  IFS=: read -r what channel script want <<<"$case"
  SECONDS=0
  timeout 60 "${host[@]}" edit "$method" --channel "$channel" --script "$script" </dev/null >/dev/null \
    2>"$work/$what.err"
  status=$?
  [ $status -eq "$want" ] && [ $SECONDS -lt 20 ] && ! grep -q "waiting for the display" "$work/$what.err" ||
    fail "edit with $what while the display is held: exit $status after $SECONDS s" "$work/$what.err"
done

# A bounded wait: told on standard error, then exit 2 naming the holder.
SECONDS=0
ABSCALIB_DISPLAY_WAIT=2 "${host[@]}" edit "$method" --channel 0 --script "$work/two.txt" -o "$work/bounded.json" \
  </dev/null >"$work/bounded.out" 2>"$work/bounded.err"
status=$?
took=$SECONDS
[ $status -eq 2 ] && [ $took -ge 2 ] && [ $took -lt 10 ] && [ ! -e "$work/bounded.json" ] &&
  grep -q "waiting for the display, held by calibhost edit method.json" "$work/bounded.err" &&
  grep -q "held by calibhost edit method.json (Windows process [0-9]*) since .*; waited 2 s" "$work/bounded.err" ||
  fail "a wait of 2 s: exit $status after $took s" "$work/bounded.err"

# Runs that draw only into memory never wait.
ABSCALIB_DISPLAY_WAIT=0 "${host[@]}" calibrate "$method" --channel 0 -o "$work/calibrated.json" </dev/null \
  2>"$work/calibrate.err" || fail "calibrate while the display is held: exit $?" "$work/calibrate.err"
ABSCALIB_DISPLAY_WAIT=0 "${host[@]}" quantify "$method" "$root/examples/assay.json" --channel 1 -o "$work/assay.json" \
  </dev/null 2>"$work/quantify.err" || fail "quantify while the display is held: exit $?" "$work/quantify.err"
ABSCALIB_DISPLAY_WAIT=0 "${host[@]}" report "$method" --channel 0 -o "$work/report.html" </dev/null \
  2>"$work/report.err" || fail "report while the display is held: exit $?" "$work/report.err"
# The plug-in's warning for an old host is a window on the display: it waits its turn.
ABSCALIB_DISPLAY_WAIT=0 "${host[@]}" --host-version 4.23.11.0 info </dev/null >/dev/null 2>"$work/warning.err"
status=$?
[ $status -eq 2 ] && grep -q "held by calibhost edit method.json" "$work/warning.err" ||
  fail "the old-host warning while the display is held: exit $status" "$work/warning.err"

# A scripted edit waits; the holder killed by its process id, it goes on at once.
"${host[@]}" edit "$method" --channel 0 --script "$work/two.txt" -o "$work/waited.json" </dev/null \
  >"$work/waited.out" 2>"$work/waited.err" &
waiter=$!
for _ in $(seq 1 100); do
  grep -q "waiting for the display, held by calibhost edit method.json" "$work/waited.err" && break
  sleep 0.1
done
grep -q "waiting for the display" "$work/waited.err" || fail "the scripted edit did not wait" "$work/waited.err"
[ -n "$holder" ] && kill -9 "$holder"
SECONDS=0
wait "$waiter"
status=$?
took=$SECONDS
rows=$(grep -o '\["[0-9]*","\(Да\|Нет\)"' "$work/waited.out" | wc -l)
[ $status -eq 0 ] && [ "$rows" -eq 5 ] || fail "the waiting edit: exit $status, $rows rows dumped (want 5)" "$work/waited.err"
[ $took -lt 15 ] || fail "the waiting edit went on $took s after the holder was killed"
wait "$wrapper" 2>/dev/null
holder=
echo "$failures failures"
[ "$failures" -eq 0 ]
