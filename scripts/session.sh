# Sourced by run.sh and test.sh: installs what is missing, builds, and joins the prefix's Wine
# session (scripts/wine-up.sh), whose private X display the programs get; USE_DISPLAY=1 keeps
# the caller's display instead (the session's desktop then lives there too). The session is
# left when the calling script exits, and ends a few seconds later once nobody else uses it.
cd "$(dirname "${BASH_SOURCE[0]}")/.."
./scripts/install-deps.sh
./scripts/build.sh
source scripts/env.sh
source scripts/wine-up.sh
trap wine_down EXIT
if [ "${USE_DISPLAY:-0}" = 1 ] && [ -n "${DISPLAY:-}" ]; then
  wine_up --own-display
else
  unset DISPLAY
  wine_up
fi
