#!/usr/bin/env bash
# The shared Wine session of one prefix, started by wine_up (scripts/wine-up.sh) in its own
# process session, with every stream on /dev/null: an X display for Wine's desktop (a private
# Xvfb, or the display DISPLAY names when wine_up was asked for one), the prefix made on first
# use, one wineserver, and Wine's services and desktop started here, so that none of them
# holds a caller's pipes open. The session lives while any script or run holds the users lock
# (shared), and LINGER seconds more; then it stops its own server and display. Wine picks the
# display driver of a session once, when its desktop starts, so the desktop always gets an X
# display, also when the run that starts the session needs none.
#
# Files in DIR: users (the users' lock), start.lock (held while a session starts or stops),
# state ("PID DISPLAY KIND" once ready, KIND "private" for the session's own Xvfb, which
# nobody sees, or "own" for the display it was given), failed (a message, when the start failed).
set -uo pipefail
dir=$1
linger=$2
display=${3:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xvfb.sh"
server=

stop() {
  rm -f "$dir/state" "$dir/keeper"
  if [ -n "$server" ] && kill -0 "$server" 2>/dev/null; then
    wineserver -k
    wait "$server"
  fi
  xvfb_down
}

fail() {
  echo "$1" >"$dir/failed.tmp" && mv "$dir/failed.tmp" "$dir/failed"
  stop
  exit 1
}

trap 'stop; exit 1' TERM INT HUP

kind=own
if [ -n "$display" ]; then
  export DISPLAY=$display
else
  kind=private
  xvfb_up || fail "could not start Xvfb for the Wine session"
fi
# A server that is still ending (or one that a plain wine command started) goes first.
timeout 30 wineserver -w || fail "a Wine server not started by this project's scripts runs on $WINEPREFIX; stop it with: WINEPREFIX=$WINEPREFIX wineserver -k"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  # wineserver -w waits until the new prefix is complete; a program started at once after
  # wineboot -i may find it half made.
  wineboot -i || fail "could not make the Wine prefix $WINEPREFIX"
  timeout 300 wineserver -w || fail "making the Wine prefix $WINEPREFIX did not finish"
fi
wineserver -f -p &
server=$!
# Wine closes its desktop, and its desktop process ends, a second after the last process
# that uses it; the next program that needs the desktop would start it anew, handing it its
# own streams. A command interpreter that reads from a pipe this script holds open keeps the
# desktop, started here, for the whole session.
rm -f "$dir/keeper" && mkfifo "$dir/keeper" || fail "could not make $dir/keeper"
wine cmd <"$dir/keeper" &
exec {keeper}>"$dir/keeper"
wine cmd /c exit {keeper}>&- || fail "could not start Wine's services in $WINEPREFIX"
kill -0 "$server" 2>/dev/null || fail "the wineserver of $WINEPREFIX ended at once"
echo "$$ $DISPLAY $kind" >"$dir/state.tmp" && mv "$dir/state.tmp" "$dir/state"

# Every half second: is any user left? After LINGER seconds without one, stop, unless a
# user arrived meanwhile (checked again under the start lock, which joining users hold
# while they check the session and register).
idle=0
while kill -0 "$server" 2>/dev/null; do
  sleep 0.5
  # Wine's desktop cannot live without its display.
  [ -z "$XVFB_PID" ] || kill -0 "$XVFB_PID" 2>/dev/null || break
  if ! flock -n -x "$dir/users" true; then
    idle=0
    continue
  fi
  idle=$((idle + 1))
  [ "$idle" -lt $((linger * 2)) ] && continue
  exec {lock}>>"$dir/start.lock"
  flock -x "$lock"
  if flock -n -x "$dir/users" true; then
    stop
    exit 0
  fi
  exec {lock}>&-
  idle=0
done
# The server ended by itself (killed from outside), or the display did: the other goes too.
stop
