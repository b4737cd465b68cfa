#!/usr/bin/env bash
# Installs with apt whatever the build, the tests and the stand-in host need and this machine
# lacks: the 32-bit mingw-w64 toolchain, Wine (32-bit), Xvfb, fonts, nlohmann-json, GoogleTest.
set -euo pipefail
packages=(g++-mingw-w64-i686 mingw-w64-i686-dev wine wine32:i386 xvfb xauth fonts-wine
          fonts-liberation nlohmann-json3-dev googletest cmake make)
# Package lists named as arguments add theirs (one a line, # starts a comment).
for list in "$@"; do packages+=($(sed 's/#.*//' "$list")); done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
"${sudo_cmd[@]}" apt-get update -q </dev/null >&2
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null >&2
