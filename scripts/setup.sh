#!/usr/bin/env bash
# Shared set-up for ./run and ./test: installs the Debian packages the build
# needs when they are missing, configures and builds incrementally.
#   setup.sh BUILD_DIR [cmake options...]
# FW_BUILD_TARGETS (space-separated) builds only those targets.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$1"; shift

# The desktop program also needs Qt's platform plug-ins, Qt's own Chinese
# texts and a font that shows Chinese; the fuzzing needs clang's libFuzzer;
# the tests start a throwaway PostgreSQL server and reach it through Qt's driver.
# The translations are built with Qt's Linguist tools; the installed files
# are checked (desktop entry) and made (icons from the SVG, the Debian
# package with its library dependencies) with Debian's own tools.
packages=(cmake ninja-build g++ qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libgl-dev
          qt6-qpa-plugins qt6-translations-l10n fonts-wqy-microhei
          clang libclang-rt-dev postgresql libqt6sql6-psql
          qt6-tools-dev qt6-l10n-tools desktop-file-utils librsvg2-bin dpkg-dev file)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq >&2
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >&2
fi
targets=()
for t in ${FW_BUILD_TARGETS:-}; do
  targets+=(--target "$t")
done
cmake --build "$build" "${targets[@]}" >&2
