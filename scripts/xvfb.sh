# Sourced: xvfb_up starts a private Xvfb display and exports DISPLAY; xvfb_down stops it.
# The X server picks a free display number itself (-displayfd) and writes it once it accepts
# clients, so two scripts starting at once cannot pick the same one. The screen is large
# (4096 x 4096): a dialog script may make the dialog as large as the display, and no larger.
XVFB_PID=
xvfb_up() {
  local file i
  file=$(mktemp) || return 1
  Xvfb -displayfd 3 -screen 0 4096x4096x24 -nolisten tcp 3>"$file" </dev/null >/dev/null 2>&1 &
  XVFB_PID=$!
  for i in $(seq 1 200); do
    if [ -s "$file" ]; then
      export DISPLAY=":$(tr -d '[:space:]' <"$file")"
      rm -f "$file"
      return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$file"
  kill "$XVFB_PID" 2>/dev/null
  XVFB_PID=
  echo "could not start Xvfb" >&2
  return 1
}
xvfb_down() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  XVFB_PID=
  return 0
}
