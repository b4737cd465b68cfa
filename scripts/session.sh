# Sourced by run.sh and test.sh: installs what is missing, builds, and joins the prefix's Wine
# session (scripts/wine-up.sh); the programs get a private X display unless USE_DISPLAY=1
# keeps the caller's. The display stops and the session is left when the calling script
# exits (the session itself ends a few seconds later, once nobody else uses it).
cd "$(dirname "${BASH_SOURCE[0]}")/.."
./scripts/install-deps.sh
./scripts/build.sh
source scripts/env.sh
source scripts/wine-up.sh
source scripts/xvfb.sh
trap 'wine_down; xvfb_down' EXIT
if [ "${USE_DISPLAY:-0}" != 1 ] || [ -z "${DISPLAY:-}" ]; then
  xvfb_up
fi
wine_up
