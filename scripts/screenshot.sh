#!/usr/bin/env bash
# scripts/screenshot.sh [OUT.png]
# Makes the README's pictures again: builds, imports the example package
# into a temporary application folder and has the desktop program save its
# window offscreen (default: docs/main-window.png); then plans a folder
# import and a tree export there and saves the import dialog, the export
# dialog (both pages each), the file-exists dialog, the database settings
# dialog and the connection string dialog (both engines) beside it
# (import-file.png, import-folder.png, export-one.png, export-tree.png,
# file-exists.png, setdb.png, connstr-file.png, connstr-server.png).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/docs/main-window.png}")"
docs="$(dirname "$out")"
"$root/scripts/setup.sh" "$root/build" >/dev/null 2>&1 || "$root/scripts/setup.sh" "$root/build"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
cli="$root/build/src/cli/ferrowind-cli"
mkpackage="$root/build/tools/mkpackage/ferrowind-mkpackage"
gui="$root/build/src/gui/ferrowind"
"$cli" --home "$home" import "$root/examples/shop-tb4.csv" >/dev/null
"$cli" --home "$home" category add "T恤" --parent 1 >/dev/null
"$cli" --home "$home" category add "冬装" >/dev/null
mkdir -p "$docs"
QT_QPA_PLATFORM=offscreen "$gui" --home "$home" --screenshot "$out" 2>/dev/null

# The dialogs, with plans to show: a folder of packages (the import dialog
# scans it itself, and recognises each file), the example's category and its sub-category planned for
# export.
src="$home/货源"
"$mkpackage" tb4 5 "$src/夏装.csv" --seed 2 >/dev/null
"$mkpackage" tb4 3 "$src/夏装_子目录/T恤.csv" --seed 3 >/dev/null
"$mkpackage" tb5 4 "$src/夏装_子目录/衬衫.csv" --seed 4 >/dev/null
# A Paipai package among them: the Taobao dialog's plan shows it cannot take it.
"$mkpackage" pp 2 "$src/拍拍货.csv" --seed 5 >/dev/null
"$cli" --home "$home" import "$src/夏装_子目录/T恤.csv" --into 2 --no-pictures >/dev/null
"$cli" --home "$home" export-tree "$home/导出" --format taobao4 --categories 1 --suffix _子 --plan-only >/dev/null
# settings.ini is GB18030, like the files the program writes.
mkdir -p "$home/settings"
printf '%s\r\n' \
  "[IMPORT]" "ImFileName=$src/夏装.csv" "ImImageDir=$src/夏装" "ImDirName=$src" "ImDir_SubSufDef=_子目录" \
  "[EXPORT]" "ExFilePath=$home/导出/" "ExFileName=夏装-拍拍.csv" "ExFormat=2" "ExDirName=$home/导出" \
  "ExDir_SubSufDef=_子" "ExDir_Type=0" \
  | iconv -f UTF-8 -t GB18030 > "$home/settings/settings.ini"
QT_QPA_PLATFORM=offscreen "$gui" --home "$home" --screenshot-dialogs "$docs" 2>/dev/null
echo "$out"
for f in import-file import-folder export-one export-tree file-exists setdb connstr-file connstr-server; do echo "$docs/$f.png"; done
