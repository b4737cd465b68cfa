# Sourced: the project's Wine prefix and the one Wine session that every script and run on it
# shares (scripts/wine-session.sh): made on first use, kept while anyone uses it and
# WINE_SESSION_LINGER seconds (default 5) longer, so that a batch of runs starts Wine once.
# Nobody stops a server that others use: the session stops itself once it has no users.
#
# wine_up joins the session, starting it if there is none (one starter at a time, under a
# lock, which also covers making the prefix), and exports DISPLAY as the session's display
# unless one is set. Wine's desktop lives on the session's display, a private Xvfb;
# `wine_up --own-display` asks for a session whose desktop is on the caller's DISPLAY
# instead (windows that bypass the window manager misbehave on a display other than the
# desktop's), waiting up to a minute for a session on another display to end.
# wine_down leaves the session; so does the end of the calling process.
WINE_SESSION_FD=
wine_up() {
  local dir="$WINEPREFIX.session" wish= lock i
  [ "${1:-}" = --own-display ] && wish=${DISPLAY:-}
  mkdir -p "$dir" || return 1
  [ -n "$WINE_SESSION_FD" ] || exec {WINE_SESSION_FD}>>"$dir/users"
  for i in $(seq 1 120); do
    exec {lock}>>"$dir/start.lock"
    flock -x "$lock"
    if ! wine_session_state "$dir" || [ -z "$wish" ] || [ "$WINE_SESSION_DISPLAY" = "$wish" ] || [ "$i" -eq 120 ]; then
      break
    fi
    exec {lock}>&-
    [ "$i" -eq 1 ] && echo "Wine session: waiting for the session on display $WINE_SESSION_DISPLAY to end (one on $wish is asked for)" >&2
    sleep 0.5
  done
  if ! wine_session_state "$dir"; then
    rm -f "$dir/state" "$dir/failed"
    setsid -f "$(dirname "${BASH_SOURCE[0]}")/wine-session.sh" "$dir" "${WINE_SESSION_LINGER:-5}" "$wish" \
      {lock}>&- {WINE_SESSION_FD}>&- </dev/null >/dev/null 2>&1
    for i in $(seq 1 6000); do
      wine_session_state "$dir" && break
      [ -f "$dir/failed" ] && break
      sleep 0.05
    done
    if ! wine_session_state "$dir"; then
      if [ -f "$dir/failed" ]; then
        echo "Wine session: $(cat "$dir/failed")" >&2
      else
        echo "Wine session: $WINEPREFIX did not start within 5 minutes" >&2
      fi
      exec {lock}>&-
      return 1
    fi
  elif [ -n "$wish" ] && [ "$WINE_SESSION_DISPLAY" != "$wish" ]; then
    echo "Wine session: a session on display $WINE_SESSION_DISPLAY is still in use; $wish was asked for" >&2
    exec {lock}>&-
    return 1
  fi
  flock -s "$WINE_SESSION_FD"
  exec {lock}>&-
  if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=$WINE_SESSION_DISPLAY
    # The programs learn that nobody sees this display (an interactive dialog refuses it).
    [ "$WINE_SESSION_KIND" = private ] && export ABSCALIB_PRIVATE_DISPLAY=$DISPLAY
  fi
  return 0
}
wine_down() {
  [ -n "$WINE_SESSION_FD" ] && exec {WINE_SESSION_FD}>&-
  WINE_SESSION_FD=
  return 0
}
# Reads the state of a running session into WINE_SESSION_DISPLAY and WINE_SESSION_KIND
# (private or own); fails when there is none.
wine_session_state() {
  local pid display kind
  [ -f "$1/state" ] && read -r pid display kind <"$1/state" && [ -n "$display" ] && kill -0 "$pid" 2>/dev/null || return 1
  WINE_SESSION_DISPLAY=$display
  WINE_SESSION_KIND=$kind
}
