# Sourced by the batch tests: the project's scripts ($root), a work folder ($work) removed at
# the end, a prefix of its own in it on which no Wine session runs yet (its sessions linger
# 1 s), and $display, an X display other than the one that session starts for itself (the
# caller's, or a private Xvfb). A function batch_before_cleanup, when defined, runs first at
# the end.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/env.sh"
source "$root/scripts/xvfb.sh"
source "$root/scripts/fresh-prefix.sh"
work=$(mktemp -d)
fresh_prefix_up "$work" 1 || exit 1
batch_cleanup() {
  declare -F batch_before_cleanup >/dev/null && batch_before_cleanup
  # The session ends a second after its last user; the prefix goes once it has.
  fresh_prefix_down
  rm -rf "$work"
}
trap batch_cleanup EXIT
[ -n "${DISPLAY:-}" ] || xvfb_up || exit 1
display=$DISPLAY

# together NAME COUNT: starts COUNT runs of the caller's `start_run NAME I` at once, odd ones
# without a display and even ones with $display, each with its standard output and error in
# $work/NAME-I.out and .err; then, in turn, calls `check_run NAME I STATUS MODE` (MODE says
# "without" or "with" a display) with each run's exit status.
together() {
  local name=$1 count=$2 i pids=()
  for i in $(seq 1 "$count"); do
    if [ $((i % 2)) -eq 0 ]; then
      DISPLAY=$display start_run "$name" "$i" </dev/null >"$work/$name-$i.out" 2>"$work/$name-$i.err" &
    else
      (unset DISPLAY; start_run "$name" "$i") </dev/null >"$work/$name-$i.out" 2>"$work/$name-$i.err" &
    fi
    pids+=($!)
  done
  for i in $(seq 1 "$count"); do
    wait "${pids[$((i - 1))]}"
    local status=$? mode=without
    [ $((i % 2)) -eq 0 ] && mode=with
    check_run "$name" "$i" "$status" "$mode"
  done
}
