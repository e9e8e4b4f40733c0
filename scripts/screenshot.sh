#!/usr/bin/env bash
# scripts/screenshot.sh [OUT.png]
# Makes the README's picture of the main window again: builds, imports the
# example package into a temporary application folder and has the desktop
# program save its window offscreen (default: docs/main-window.png).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/docs/main-window.png}")"
"$root/scripts/setup.sh" "$root/build" >/dev/null 2>&1 || "$root/scripts/setup.sh" "$root/build"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
cli="$root/build/src/cli/ferrowind-cli"
"$cli" --home "$home" import "$root/examples/shop-tb4.csv" >/dev/null
"$cli" --home "$home" category add "T恤" --parent 1 >/dev/null
"$cli" --home "$home" category add "冬装" >/dev/null
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM=offscreen "$root/build/src/gui/ferrowind" --home "$home" --screenshot "$out" 2>/dev/null
echo "$out"
