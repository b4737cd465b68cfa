#!/usr/bin/env bash
# Installs with apt whatever the build, the tests and the stand-in host need and this machine
# lacks: the 32-bit mingw-w64 toolchain, Wine (32-bit), Xvfb, fonts, nlohmann-json, GoogleTest,
# Boost's header-only libraries (the report's Student's t quantiles).
# Two set-up runs at once (run.sh and test.sh, say) take turns: the second waits for the
# first under a lock and then finds nothing missing; apt itself waits for its own locks
# while another program (an automatic update) holds them.
set -euo pipefail
packages=(g++-mingw-w64-i686 mingw-w64-i686-dev wine wine32:i386 xvfb xauth fonts-wine
          fonts-liberation nlohmann-json3-dev libboost-dev googletest cmake make)
# Package lists named as arguments add theirs (one a line, # starts a comment).
for list in "$@"; do packages+=($(sed 's/#.*//' "$list")); done
missing=()
find_missing() {
  missing=()
  local p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
}
find_missing
[ ${#missing[@]} -eq 0 ] && exit 0
exec {deps_lock}>>/tmp/abscalib-install-deps.lock
flock -x "$deps_lock"
find_missing
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
apt_wait=(-o DPkg::Lock::Timeout=600)
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
# apt-get update does not wait for the lock of the package lists: try again a while.
for attempt in $(seq 1 60); do
  "${sudo_cmd[@]}" apt-get "${apt_wait[@]}" update -q </dev/null >&2 && break
  [ "$attempt" -eq 60 ] && exit 1
  echo "apt-get update failed; trying again in 10 s (another package manager may hold its lock)" >&2
  sleep 10
done
"${sudo_cmd[@]}" apt-get "${apt_wait[@]}" install -y -q --no-install-recommends "${missing[@]}" </dev/null >&2
