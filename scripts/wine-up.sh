# Sourced: makes the project's Wine prefix on first use and keeps one wineserver running, so
# that no helper service started by Wine holds a caller's pipes open. Every stream is
# redirected. wine_down stops the server.
wine_up() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
  fi
  wineserver -p </dev/null >/dev/null 2>&1 || true
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}
wine_down() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
}
