# Sourced by scripts that time or test how runs start a Wine session: fresh_prefix_up DIR
# LINGER exports WINEPREFIX as a copy of the build's prefix in DIR, on which no session runs
# yet (its files linked, but the registry files and the time stamp, which Wine writes,
# copied), with sessions that linger LINGER seconds after their last user.
# fresh_prefix_down waits for the session to end and stops the private display.
fresh_prefix_up() {
  local dir=$1 f
  export WINEPREFIX=$dir/prefix WINE_SESSION_LINGER=$2
  cp -al "$BUILD_DIR/wineprefix" "$WINEPREFIX" || return 1
  for f in "$WINEPREFIX"/*.reg "$WINEPREFIX"/.update-timestamp; do
    [ -f "$f" ] && cp --remove-destination "$BUILD_DIR/wineprefix/$(basename "$f")" "$f"
  done
  return 0
}
fresh_prefix_down() {
  local i
  for i in $(seq 1 100); do
    [ -f "$WINEPREFIX.session/state" ] || break
    sleep 0.1
  done
  timeout 10 wineserver -w || true
  xvfb_down
}
