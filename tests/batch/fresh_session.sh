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
