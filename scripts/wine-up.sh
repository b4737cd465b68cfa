# Sourced: the project's Wine prefix and the one Wine session that every script and run on it
# shares (scripts/wine-session.sh): made on first use, kept while anyone uses it and
# WINE_SESSION_LINGER seconds (default 5) longer, so that a batch of runs starts Wine once.
# wine_up joins the session, starting it if there is none (one starter at a time, under a
# lock, which also covers making the prefix), and exports DISPLAY as the session's display
# unless one is set. wine_down leaves it; so does the end of the calling process. Nobody
# stops a server that others use: the session stops itself once it has no users.
WINE_SESSION_FD=
wine_up() {
  local dir="$WINEPREFIX.session" lock i pid display
  mkdir -p "$dir" || return 1
  [ -n "$WINE_SESSION_FD" ] || exec {WINE_SESSION_FD}>>"$dir/users"
  exec {lock}>>"$dir/start.lock"
  flock -x "$lock"
  if ! wine_session_state "$dir"; then
    rm -f "$dir/state" "$dir/failed"
    setsid -f "$(dirname "${BASH_SOURCE[0]}")/wine-session.sh" "$dir" "${WINE_SESSION_LINGER:-5}" \
      {lock}>&- {WINE_SESSION_FD}>&- </dev/null >/dev/null 2>&1
    for i in $(seq 1 6000); do
      wine_session_state "$dir" && break
      if [ -f "$dir/failed" ]; then
        echo "Wine session: $(cat "$dir/failed")" >&2
        exec {lock}>&-
        return 1
      fi
      sleep 0.05
    done
    if ! wine_session_state "$dir"; then
      echo "Wine session: $WINEPREFIX did not start within 5 minutes" >&2
      exec {lock}>&-
      return 1
    fi
  fi
  flock -s "$WINE_SESSION_FD"
  exec {lock}>&-
  [ -n "${DISPLAY:-}" ] || export DISPLAY=":$WINE_SESSION_DISPLAY"
  return 0
}
wine_down() {
  [ -n "$WINE_SESSION_FD" ] && exec {WINE_SESSION_FD}>&-
  WINE_SESSION_FD=
  return 0
}
# Reads the state of a running session into WINE_SESSION_DISPLAY; fails when there is none.
wine_session_state() {
  local pid display
  [ -f "$1/state" ] && read -r pid display <"$1/state" && [ -n "$display" ] && kill -0 "$pid" 2>/dev/null || return 1
  WINE_SESSION_DISPLAY=$display
}
